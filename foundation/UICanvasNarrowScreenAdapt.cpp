/*
 * Compares the screen's shape with the reference's to pick the axis the canvas follows, once in
 * Awake and again from Update when the screen size differs from the one Apply last stored.
 */
#include "foundation/UICanvasNarrowScreenAdapt.h"

#include "platform/app/Engine.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Canvas.h"

float UICanvasNarrowScreenAdapt::MatchFor(platform::Vec2 screen, int standardWidth, int standardHeight) {
    if (screen.y <= 0 || standardHeight == 0) return 0;
    double aspect = double(screen.x) / double(screen.y);
    double reference = double(standardWidth) / double(standardHeight);
    // With the 1280 by 720 reference, 2400 by 1080 gives 2.22 against 1.78 and so 1; 1024 by 768
    // gives 1.33 and so 0, as does an equal shape.
    return aspect > reference ? 1.f : 0.f;
}

template <class V>
void UICanvasNarrowScreenAdapt::Fields(V& v) {
    v("standardWidth", standardWidth);
    v("standardHeight", standardHeight);
}

DEFINE_TEMPLATE_FIELDS(UICanvasNarrowScreenAdapt);

void UICanvasNarrowScreenAdapt::Awake() {
    Apply();
}

// A desktop window can be resized into another shape; the canvas follows it then too.
void UICanvasNarrowScreenAdapt::Update() {
    if (platform::Engine::Get().ScreenSize() != appliedFor_) Apply();
}

void UICanvasNarrowScreenAdapt::Apply() {
    platform::Vec2 screen = platform::Engine::Get().ScreenSize();
    // Stored even when the node has no canvas, so Update does not retry every frame.
    appliedFor_ = screen;
    if (auto* canvas = GetComponent<platform::Canvas>()) {
        canvas->SetReferenceResolution({float(standardWidth), float(standardHeight)});
        canvas->SetMatch(MatchFor(screen, standardWidth, standardHeight));
    }
}

REGISTER_COMPONENT(UICanvasNarrowScreenAdapt, UICanvasNarrowScreenAdapt) {}
