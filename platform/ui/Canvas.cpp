/*
 * Works out how many pixels one layout unit takes on a screen, and marks the canvas dirty when a
 * setter really changes an input of that sum.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

void Canvas::SetMatch(float match) {
    if (match == matchWidthOrHeight) return;
    matchWidthOrHeight = match;
    MarkDirty();
}

void Canvas::SetReferenceResolution(Vec2 reference) {
    if (reference == referenceResolution) return;
    referenceResolution = reference;
    MarkDirty();
}

float Canvas::ScaleFactor(Vec2 screen, float density) const {
    // Keeps zero and negative sizes out of the division and log2; this early 1 also skips the
    // `minDp` floor.
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Mixing logarithms lets opposite ratios cancel: twice the width and half the height at match
    // 0.5 give (1 - 1) / 2 = 0, so scale 1.
    float fit = std::exp2(Lerp(logW, logH, matchWidthOrHeight));
    return density > 0 && minDp > 0 ? std::max(fit, minDp * density) : fit;
}

template <class V>
void Canvas::Fields(V& v) {
    v("referenceResolution", referenceResolution);
    v("match", matchWidthOrHeight);
    v("scaleWithScreen", scaleWithScreen);
    v("minDp", minDp);
    // The negated range test also rejects NaN.
    v.FailIf(!(minDp >= 0 && minDp <= 16), "minDp must be 0 to 16");
}

DEFINE_TEMPLATE_FIELDS(Canvas);

void Canvas::Describe(nlohmann::json& out) const {
    out["canvasMatch"] = matchWidthOrHeight;
}

REGISTER_COMPONENT(Canvas, Canvas) {}

}  // namespace platform
