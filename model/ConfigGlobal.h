#pragma once
#include "platform/core/Component.h"

// The designer-set tuning of the server's errors, on the main scene.
class ConfigGlobal : public platform::Component {
public:
    static inline ConfigGlobal* Instance = nullptr;

    // The number of server error kinds; their ids are 1 to totalErrors.
    int totalErrors = 0;
    // The server crashes when the score of its open errors becomes strictly greater than this.
    int blueScreenScore = 0;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnDestroy() override;
};
