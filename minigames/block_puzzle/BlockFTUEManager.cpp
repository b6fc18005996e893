/*
 * Runs a scripted tutorial on the puzzle's real board and offer area. StartCommon loads the script
 * and enters step 0; each further NextStepCommon lays out the next step, and running past the last
 * one leads to FinishCommon, which hands over to a normal round. The current step also names the
 * one cell that CheckFTUECommonPlaceBlock accepts.
 */
#include "minigames/block_puzzle/BlockFTUEManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/UIManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/UIMiniGameBlockFTUECommon.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

namespace MiniGame::Block {
namespace {
constexpr const char* kFinishedKey = "FTUE:MiniGameBlock:Common";
constexpr const char* kOlderKey = "FTUE:Common";

GameLogic* CurrentLogic() {
    return Game::Instance ? Game::Instance->gameLogic.Get() : nullptr;
}
}  // namespace

FTUEManager::FTUEManager() {
    // The older key is turned into the current one before the current one is read, so an install
    // that has only the older key counts as finished.
    if (platform::Prefs::HasKey(kOlderKey)) {
        platform::Prefs::DeleteKey(kOlderKey);
        platform::Prefs::SetInt(kFinishedKey, 1);
    }
    isFinishFTUECommon = platform::Prefs::HasKey(kFinishedKey);
}

void FTUEManager::StartCommon() {
    // Must be set before NextStepCommon: without a script that call goes straight to FinishCommon,
    // which returns at once unless this flag is set.
    isCommonFTUE = true;
    // NextStepCommon adds one first, so -1 leads to step 0.
    commonStep = -1;
    uiCommon = UIManager::Instance().ShowUI<UIMiniGameBlockFTUECommon>();
    std::vector<std::string> why;
    commonData = FTUECommonData::Load(why);
    if (!commonData) {
        // Without a usable script the tutorial has nothing to teach: it finishes at once.
        platform::Log::Error(
            fmt::format("Block tutorial: Config/FTUE/Common is unusable ({})", fmt::join(why, "; ")));
    }
    NextStepCommon();
}

void FTUEManager::NextStepCommon() {
    commonStep += 1;
    // With three steps, the call that raises commonStep to 3 finishes the tutorial.
    if (!commonData || commonStep >= static_cast<int>(commonData->steps.size())) {
        FinishCommon();
        return;
    }
    const FTUECommonStepData& step = commonData->steps[commonStep];
    if (UIMiniGameBlockFTUECommon* ui = uiCommon.Get()) ui->Init(step.hint);
    if (GameLogic* logic = CurrentLogic()) {
        logic->blockArea->SetAreaFTUE(step.initGameArea);
        logic->refreshArea->SetBlockSetFTUE(step.blockSet);
    }
}

void FTUEManager::FinishCommon() {
    if (!isCommonFTUE) return;
    // Cleared before NextRound, so that code asking IsInCommonFTUE while the new round is set up
    // already gets false.
    isCommonFTUE = false;
    isFinishFTUECommon = true;
    if (UIMiniGameBlockFTUECommon* ui = uiCommon.Get()) ui->GetNode()->Destroy();
    uiCommon = {};
    commonData.reset();
    platform::Prefs::SetInt(kFinishedKey, 1);
    if (GameLogic* logic = CurrentLogic()) {
        logic->blockArea->Reset();
        logic->NextRound();
    }
}

void FTUEManager::AbortCommon() {
    if (!isCommonFTUE) return;
    isCommonFTUE = false;
    if (UIMiniGameBlockFTUECommon* ui = uiCommon.Get()) ui->GetNode()->Destroy();
    uiCommon = {};
    commonData.reset();
    commonStep = -1;
}

bool FTUEManager::CheckFTUECommonPlaceBlock(int x, int y) const {
    if (!commonData || commonStep < 0 || commonStep >= static_cast<int>(commonData->steps.size()))
        return false;
    const FTUEPositionData& p = commonData->steps[commonStep].placePosition;
    return p.x == x && p.y == y;
}

}  // namespace MiniGame::Block
