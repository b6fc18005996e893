/*
 * Reads a hint from its template and rejects one without a label.
 */
#include "shell/Hint.h"

#include "platform/resources/Template.h"

void Hint::Read(platform::TemplateReader& r) {
    r.Ref("text", text);
    if (!text) r.Fail("a hint needs its text label");
}

REGISTER_COMPONENT(Hint, Hint) {}
