#include "minigames/block_puzzle/UIMiniGameBlockFTUECommon.h"

#include <algorithm>

#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"

namespace MiniGame::Block {

template <class V>
void UIMiniGameBlockFTUECommon::Fields(V& v) {
    v("hintText", hintText);
    v("animator", animator);
    v("hintBox", hintBox);
    v("cursor", cursor);
}

DEFINE_TEMPLATE_FIELDS(UIMiniGameBlockFTUECommon);

void UIMiniGameBlockFTUECommon::Init(const std::string& hint) {
    if (hintText) hintText->SetText(hint);
    if (animator) animator->SetTrigger("cursor");
}

void UIMiniGameBlockFTUECommon::OnSkip() {
    FTUEManager::Instance().FinishCommon();
}

void UIMiniGameBlockFTUECommon::LateUpdate() {
    // The window can be dragged about the desk: the hint and the pointer follow it.
    FTUEManager& ftue = FTUEManager::Instance();
    UIMiniGameBlockPuzzle* window = Game::Instance ? Game::Instance->ui.Get() : nullptr;
    if (!window) return;
    // Rectangles are brought up to date for drawing and input only; this frame's are needed now.
    platform::Engine::Get().Layout();
    const float unit = GetNode()->UnitScale();
    if (!window || unit <= 0 || !ftue.commonData || ftue.commonStep < 0 ||
        ftue.commonStep >= static_cast<int>(ftue.commonData->steps.size()))
        return;
    const platform::Rect own = GetNode()->ScreenRect();
    if (cursor) {
        // The lifted piece rides above the finger (two cells and half its height), so the finger lets go
        // that far below the cell the piece's centre must land on: that is where the pointer shows.
        const FTUECommonStepData& step = ftue.commonData->steps[ftue.commonStep];
        const auto& target = step.placePosition;
        int rows = 0;
        for (const auto& line : step.blockSet.line)
            rows += std::find(line.data.begin(), line.data.end(), true) != line.data.end() ? 1 : 0;
        const platform::Vec2 p = window->CellPixel(target.x, target.y);
        const float cell = window->CellPixel(target.x, target.y + 1).y - p.y;
        const platform::Vec2 finger{p.x, p.y + cell * (2 + rows * 0.5f)};
        cursor->SetAnchoredPosition({(finger.x - own.x) / unit, (finger.y - own.y) / unit});
    }
    if (hintBox && hintBox->Layout()) {
        const platform::Rect w = window->GetNode()->ScreenRect();
        const platform::Vec2 size = hintBox->Layout()->sizeDelta;
        const float gap = 12;
        float x = (w.Right() - own.x) / unit + gap;
        if (x + size.x > own.w / unit) x = (w.x - own.x) / unit - gap - size.x;
        if (x < 0) x = (w.x - own.x) / unit + gap;  // no room at either side: over the window's corner
        hintBox->SetAnchoredPosition({x, (w.y - own.y) / unit + 40});
    }
}

REGISTER_COMPONENT(UIMiniGameBlockFTUECommon, UIMiniGameBlockFTUECommon) {
    type.Handler("OnSkip", &UIMiniGameBlockFTUECommon::OnSkip);
}

}  // namespace MiniGame::Block
