#pragma once
#include "platform/core/Component.h"

// Marks the node inside which desktop windows are placed.
class DesktopPanel : public platform::Component {
public:
    static inline DesktopPanel* Instance = nullptr;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
