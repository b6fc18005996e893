/*
 * Reads the bubble's text label from its template and reports a failure without one.
 */
#include "desk/Hint.h"

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void Hint::Fields(V& v) {
    v("text", text);
    v.FailIf(!text, "a hint needs its text label");
}

DEFINE_TEMPLATE_FIELDS(Hint);

REGISTER_COMPONENT(Hint, Hint) {}
