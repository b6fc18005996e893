#pragma once
#include "foundation/UI.h"
#include "platform/ui/Label.h"

// A speech bubble whose arrow tip sits at the node's origin.
class Hint : public UI {
public:
    platform::Label* text = nullptr;
    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;
};
