/*
 * Paints one frame in a chosen style over its node's rectangle, with the style, face colour and
 * touch setting read from the template.
 */
#include "platform/retro/Bevel.h"

#include <cmath>

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"

namespace platform {

namespace {
// The template's names for the styles. A new BevelStyle can be chosen in a template only once it
// has a row here, and the message in Fields lists the same names.
const std::pair<const char*, BevelStyle> styles[] = {
    {"raised", BevelStyle::Raised},          {"pressed", BevelStyle::Pressed},
    {"sunken", BevelStyle::Sunken},          {"window", BevelStyle::Window},
    {"thin-raised", BevelStyle::ThinRaised}, {"thin-sunken", BevelStyle::ThinSunken},
    {"etched", BevelStyle::Etched},
};
}  // namespace

template <class V>
void Bevel::Fields(V& v) {
    v.Choice("style", style, styles,
             "style is raised, pressed, sunken, window, thin-raised, thin-sunken or etched");
    v("face", face);
    v("raycastTarget", raycastTarget);
}

DEFINE_TEMPLATE_FIELDS(Bevel);

void Bevel::Draw(DrawContext& ctx) {
    float px = ctx.EdgePixels();
    ctx.renderer.Bevel(ctx.rect, style, face.WithAlpha(ctx.alpha), px);
}

REGISTER_COMPONENT(Bevel, Bevel) {}

}  // namespace platform
