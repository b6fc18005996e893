#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

// The app version the setup wizard was completed at, and the running one, with their version codes.
class DataServerVersion : public platform::Component {
public:
    // The version stored under "Version" when the wizard was completed, else the running version.
    std::string setupVersion;
    int setupVersionCode = 0;
    std::string currentVersion;
    int currentVersionCode = 0;
    // The wizard was never completed on this device (no "Version" key).
    bool needSetup = false;

    // Reads the setup version and computes both codes and needSetup.
    void Init();

    // Splits at every "." (empty pieces kept) and parses each piece as a decimal int (0 when it does not
    // parse). With at least two pieces, versionCode becomes first * 100 + second; otherwise it is unchanged.
    static std::vector<int> SplitVersionNum(std::string_view strVersion, int& versionCode);
};
