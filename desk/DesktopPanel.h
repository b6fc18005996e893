#pragma once
#include "platform/core/Component.h"

// Marks the node inside which desktop windows are placed, and tells the screen manager so.
class DesktopPanel : public platform::Component {
public:
    static inline DesktopPanel* Instance = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
};
