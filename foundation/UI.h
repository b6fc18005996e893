#pragma once
#include "platform/core/Component.h"

// The base of every screen's controller; sits on the root node of its screen template.
// A screen closes by destroying its own node; the manager then forgets it.
class UI : public platform::Component {
public:
    ~UI() override;
    // Sets every button of this screen whose node is active (hidden ones are skipped) to enabled or not.
    void SetAllButtonsEnable(bool enable);
    // The same for any window's node (error windows are not screens).
    static void SetAllButtonsEnable(platform::Node& node, bool enable);
    // Closes the screen at the end of the frame.
    void Close();

protected:
    // Subclasses that override this call it too.
    void OnDestroy() override;
};
