/*
 * Init takes the version stored in Prefs, or the running app's version when there is none, and
 * reduces both texts to integer codes that can be compared. SplitVersionNum cuts a text at its
 * dots, and ParsePiece turns each piece into a number, giving 0 for text it can't read.
 */
#include "model/DataServerVersion.h"

#include <charconv>
#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/services/AppInfo.h"
#include "platform/services/Prefs.h"
#include "services/NewUserStep.h"

namespace {
constexpr const char* kVersion = "Version";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal int with optional surrounding white space and sign; 0 for anything else or out of range.
int ParsePiece(std::string_view piece) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so one leading plus is dropped by hand.
    if (piece.starts_with('+')) piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '+') return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // A parse that stops early is refused too, so "3b" gives 0 and not 3.
    if (ec != std::errc() || end != piece.data() + piece.size()) return 0;
    return value;
}
}  // namespace

void DataServerVersion::Init() {
    NewUserStep::Step(0);
    const bool hasVersion = platform::Prefs::HasKey(kVersion);
    setupVersion = hasVersion ? platform::Prefs::GetString(kVersion) : platform::AppInfo::Version();
    currentVersion = platform::AppInfo::Version();
    SplitVersionNum(setupVersion, setupVersionCode);
    SplitVersionNum(currentVersion, currentVersionCode);
    needSetup = !hasVersion;
}

// For "2.34.1" the result is {2, 34, 1} and the code is 2 * 100 + 34 = 234; the third piece is
// returned but does not affect the code.
std::vector<int> DataServerVersion::SplitVersionNum(std::string_view strVersion, int& versionCode) {
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        size_t dot = strVersion.find('.', start);
        numbers.push_back(
            ParsePiece(strVersion.substr(start, dot == std::string_view::npos ? dot : dot - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Wraps like 32-bit arithmetic for absurd version numbers instead of overflowing.
    if (numbers.size() >= 2) versionCode = int(std::uint32_t(numbers[0]) * 100u + std::uint32_t(numbers[1]));
    return numbers;
}

REGISTER_COMPONENT(DataServerVersion, DataServerVersion) {}
