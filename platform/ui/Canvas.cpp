#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/resources/Template.h"

namespace platform {

void Canvas::SetMatch(float match) {
    if (match == matchWidthOrHeight) return;
    matchWidthOrHeight = match;
    if (GetNode() && GetNode()->GetScene()) GetNode()->GetScene()->MarkDirty();
}

float Canvas::ScaleFactor(Vec2 screen, float density) const {
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float fit = std::exp2(Lerp(logW, logH, matchWidthOrHeight));
    return density > 0 && minDp > 0 ? std::max(fit, minDp * density) : fit;
}

void Canvas::Read(TemplateReader& r) {
    r.Get("referenceResolution", referenceResolution);
    r.Get("match", matchWidthOrHeight);
    r.Get("scaleWithScreen", scaleWithScreen);
    r.Get("minDp", minDp);
    if (!(minDp >= 0 && minDp <= 16)) r.Fail("minDp must be 0 to 16");
}

void Canvas::Write(TemplateWriter& w) const {
    w.Set("referenceResolution", referenceResolution);
    w.Set("match", matchWidthOrHeight);
    w.Set("scaleWithScreen", scaleWithScreen);
    w.Set("minDp", minDp);
}

void Canvas::Describe(nlohmann::json& out) const {
    out["canvasMatch"] = matchWidthOrHeight;
}

REGISTER_COMPONENT(Canvas, Canvas) {}

}  // namespace platform
