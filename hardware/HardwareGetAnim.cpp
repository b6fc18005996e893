/*
 * Plays the timed scene in which the new hardware parts hang still, then fly into the My Computer
 * icon and vanish. Start puts the saved processor's picture on its image and launches Play, which
 * calls Fly on each frame of the flight. Fly has AimAtMyComputer work out the targets when there
 * are none yet, then moves and shrinks the items. At the end Play closes the window, unlocks the
 * desktop icons and raises PartsArrived.
 */
#include "hardware/HardwareGetAnim.h"

#include <algorithm>

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "model/ConfigFiles.h"
#include "model/ConfigHardwareCPU.h"
#include "model/Data.h"
#include "desk/GameEvents.h"
#include "platform/app/Engine.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void HardwareGetAnim::Fields(V& v) {
    v("items", items);
    v("cpuImage", cpuImage);
    v("itemAtlas", itemAtlas);
}

DEFINE_TEMPLATE_FIELDS(HardwareGetAnim);

void HardwareGetAnim::Start() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    const Data* data = GameContext::Saved();
    if (!cpuImage || !data || !data->hardware) return;
    if (const auto* row = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(data->hardware->cpu))
        cpuImage->SetSprite(itemAtlas + "/" + row->sprite);
    StartRoutine(Play());
}

void HardwareGetAnim::AimAtMyComputer() {
    platform::Node* icon = DeskView::Current() ? DeskView::Current()->MyComputerIcon() : nullptr;
    // With no icon the targets stay empty, so Fly moves nothing and asks again on the next frame.
    if (!icon) return;
    // Where the icon is, in the layout units that place each item, as the screen is laid out now.
    platform::Engine::Get().Layout();
    const platform::Vec2 target = icon->ScreenRect().Center();
    for (platform::Node* item : items) {
        const platform::Node* parent = item->Parent();
        // Screen distances are divided by the parent's scale: 400 pixels at a scale of 2 are 200
        // layout units. The fallback of 1 avoids dividing by zero.
        const float unit = parent && parent->UnitScale() > 0 ? parent->UnitScale() : 1;
        const platform::Vec2 now = item->ScreenRect().Center();
        const platform::Vec2 p = item->Layout() ? item->Layout()->anchoredPosition : platform::Vec2{};
        targets.push_back({p.x + (target.x - now.x) / unit, p.y + (target.y - now.y) / unit});
    }
}

platform::Routine HardwareGetAnim::Play() {
    // Timed from the frame the parts appeared in, that frame's step included.
    const platform::Time& clock = platform::Engine::Get().GetTime();
    // Backing up by one step makes t equal deltaTime here; with a step of 0.25 the wait below is
    // 2.75 seconds.
    const double start = clock.time - clock.deltaTime;
    co_await platform::WaitSeconds(start + SecondsStill - clock.time);
    // The flight runs every frame: the loop stays live while this routine waits a frame.
    for (;;) {
        const float t = float(clock.time - start);
        if (t > SecondsStill) {
            // The fraction is 0 at 3 seconds, 0.5 at 4 and 1 from 5 on.
            Fly(std::clamp((t - SecondsStill) * 0.5f, 0.0f, 1.0f));
            if ((t - SecondsStill) * 0.5f > 0.5f && canvasGroup) canvasGroup->SetAlpha(0);
        }
        // Tested after Fly, and past 5 seconds, so the items have reached the icon before the loop
        // ends.
        if (t > SecondsToEnd) break;
        co_await platform::WaitFrame{};
    }
    Close();
    if (DeskView* desk = DeskView::Current()) desk->UnlockIcons();
    GameEvents::Raise(GameEvent::PartsArrived);
}

void HardwareGetAnim::Fly(float a) {
    if (targets.empty()) AimAtMyComputer();
    for (size_t i = 0; i < items.size() && i < targets.size(); ++i) {
        platform::Node* item = items[i];
        const platform::Vec2 p = item->Layout() ? item->Layout()->anchoredPosition : platform::Vec2{};
        // Each frame starts from where the last one left the item, so steps compound: scale 1 with
        // a of 0.1, then 0.2, becomes 0.9, then 0.72.
        item->SetAnchoredPosition({p.x + a * (targets[i].x - p.x), p.y + a * (targets[i].y - p.y)});
        const platform::Vec3 s = item->LocalScale();
        item->SetLocalScale({s.x * (1 - a), s.y * (1 - a), s.z});
    }
    MarkDirty();
}

REGISTER_COMPONENT(HardwareGetAnim, HardwareGetAnim) {}
