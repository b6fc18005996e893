#pragma once
#include "foundation/UI.h"
#include "platform/ui/Label.h"

// A speech bubble whose arrow tip sits at the node's origin.
class Hint : public UI {
public:
    platform::Label* text = nullptr;
    TEMPLATE_FIELDS;
};
