#pragma once
#include "platform/core/Component.h"

// The base of a list row's controller; knows its own layout rectangle once the row exists.
class UIListItem : public platform::Component {
public:
    // The row's node, which carries its layout rectangle.
    platform::Node* rectTransform = nullptr;

protected:
    // Subclasses that override this call it too.
    void Awake() override { rectTransform = GetNode(); }
};
