#include "platform/retro/Bevel.h"

#include <cmath>

#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"

namespace platform {

namespace {
const std::pair<const char*, BevelStyle> styles[] = {
    {"raised", BevelStyle::Raised},          {"pressed", BevelStyle::Pressed},
    {"sunken", BevelStyle::Sunken},          {"window", BevelStyle::Window},
    {"thin-raised", BevelStyle::ThinRaised}, {"thin-sunken", BevelStyle::ThinSunken},
    {"etched", BevelStyle::Etched},
};
}  // namespace

void Bevel::Read(TemplateReader& r) {
    std::string s;
    r.Get("style", s);
    bool known = s.empty();
    for (auto& [name, value] : styles)
        if (s == name) style = value, known = true;
    if (!known) r.Fail("style is raised, pressed, sunken, window, thin-raised, thin-sunken or etched");
    r.Get("face", face);
    r.Get("raycastTarget", raycastTarget);
}

void Bevel::Write(TemplateWriter& w) const {
    for (auto& [name, value] : styles)
        if (style == value) w.Set("style", std::string(name));
    w.Set("face", face);
    w.Set("raycastTarget", raycastTarget);
}

void Bevel::Draw(DrawContext& ctx) {
    float px = ctx.EdgePixels();
    ctx.renderer.Bevel(ctx.rect, style, face.WithAlpha(ctx.alpha), px);
}

REGISTER_COMPONENT(Bevel, Bevel) {}

}  // namespace platform
