#include "desk/Hint.h"

#include "platform/resources/Template.h"

void Hint::Read(platform::TemplateReader& r) {
    r.Ref("text", text);
    if (!text) r.Fail("a hint needs its text label");
}

void Hint::Write(platform::TemplateWriter& w) const {
    w.Ref("text", text);
}

REGISTER_COMPONENT(Hint, Hint) {}
