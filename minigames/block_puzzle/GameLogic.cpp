/*
 * Runs a block puzzle game: it starts rounds, applies drops to the board, counts clears and score,
 * and decides when the game is lost. A drop enters through PlaceBlockSet and goes to the tutorial
 * path or to DoPlaceBlockSet, which places, clears, starts the next round once enough pieces were
 * used and then tests for a loss. CheckBlockSetsCanPlaceAnyWhere stores a fit mark on each shown
 * piece; the loss test and the replacement of stuck pieces rely on those marks, so it has to run
 * between a board change and them.
 */
#include "minigames/block_puzzle/GameLogic.h"

#include <algorithm>

#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameSave.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {

template <class V>
void GameLogic::Fields(V& v) {
    v("gameArea", gameArea);
    v("blockArea", blockArea);
    v("refreshArea", refreshArea);
    v("gameScore", gameScore);
    v.FailIf(!gameArea || !blockArea || !refreshArea || !gameScore,
             "GameLogic needs gameArea, blockArea, refreshArea and gameScore");
}

DEFINE_TEMPLATE_FIELDS(GameLogic);

void GameLogic::GameStart(UIMiniGameBlockPuzzle* window) {
    ui = window;
    gameScore->Init(window);
    GameSave::Clear();
    // Init drops the weights of the last game and NextRound selects new ones, so NextRound has to
    // come later.
    if (GameDifficulty::Instance) GameDifficulty::Instance->Init();
    Reset();
    // Reset leaves round at 0, so this comes after it; NextRound then makes the first round 0.
    round = -1;
    NextRound();
}

void GameLogic::GameStartFTUE(UIMiniGameBlockPuzzle* window) {
    ui = window;
    gameScore->Init(window);
    if (GameDifficulty::Instance) GameDifficulty::Instance->Init();
    Reset();
    // Before the tutorial starts, so that FinishCommon's NextRound makes round 0 even when a script
    // without steps finishes at once.
    round = -1;
    FTUEManager::Instance().StartCommon();
}

void GameLogic::Reset() {
    round = 0;
    refreshArea->Reset();
    blockArea->Reset();
}

void GameLogic::NextRound() {
    round += 1;
    if (GameDifficulty::Instance) GameDifficulty::Instance->SetCurrentRound(round);
    roundOpearation = 0;
    refreshArea->NextRound();
    SetADRefreshVisible(!CheckBlockSetsCanPlaceAnyWhere());
}

std::optional<std::vector<Vector2Int>> GameLogic::GetPlacePoints(int x, int y, const BlockSet& piece) const {
    return GameUtil::GetPlacePoints(blockArea->blockPlaced, x, y, piece.data);
}

bool GameLogic::CheckCanPlaceBlockSet(int x, int y, const BlockSet& piece) const {
    return GameUtil::CanPlace(blockArea->blockPlaced, x, y, piece.data);
}

bool GameLogic::CanPlaceBlockSetToAnyWhere(const BlockSet& piece) const {
    return GameUtil::CanPlaceAnywhere(blockArea->blockPlaced, piece.data);
}

bool GameLogic::PlaceBlockSet(int x, int y, BlockSet* piece) {
    if (UIMiniGameBlockPuzzle* w = ui.Get()) w->CheckADReload();
    if (!piece) return false;
    if (FTUEManager::Instance().IsInCommonFTUE()) return PlaceFTUE(x, y, *piece);
    return DoPlaceBlockSet(x, y, piece);
}

// A tutorial drop changes the board and moves the script on, but it adds no score, counts no used
// piece and does not test for a loss.
bool GameLogic::PlaceFTUE(int x, int y, const BlockSet& piece) {
    FTUEManager& ftue = FTUEManager::Instance();
    if (!ftue.CheckFTUECommonPlaceBlock(x, y)) return false;
    auto points = GetPlacePoints(x, y, piece);
    if (!points) return false;  // a script fault; the script check refuses such steps
    for (const Vector2Int& p : *points) blockArea->PlaceBlock(p);
    blockArea->CheckBlockClear();
    ftue.NextStepCommon();
    return true;
}

bool GameLogic::DoPlaceBlockSet(int x, int y, BlockSet* piece) {
    // All cells are worked out before the first is placed, so a refused drop leaves board and
    // score as they were.
    auto points = GetPlacePoints(x, y, *piece);
    if (!points) return false;
    for (const Vector2Int& p : *points) {
        blockArea->PlaceBlock(p);
        gameScore->ChangeScore(1);
    }
    ClearResult result = blockArea->CheckBlockClear();
    // The slot is hidden before a possible NextRound, since hiding it later would hide the
    // refilled piece.
    for (int i = 0; i < 3; ++i)
        if (refreshArea->blockSets[i] == piece) {
            refreshArea->SetSlotShown(i, false);
            break;
        }
    roundOpearation += 1;
    // This comes after the clear, so the new pieces are measured against the cleared board, and
    // before the loss test, because CheckGameFail returns true when no slot is shown.
    if (roundOpearation >= GameConst::RefreshBlockSetCount) NextRound();
    // Clears on three drops in a row give 1, 2 and 3; a drop without a clear sets it back to 0.
    // The chime number stops at 6.
    comboClearCount += 1;
    if (!result.ClearedAnything()) comboClearCount = 0;
    result.comboClearCount = comboClearCount;
    // A clear chimes a step higher for each clear in a row.
    if (result.ClearedAnything())
        platform::Audio::Play("block_clear_" + std::to_string(std::clamp(comboClearCount, 1, 6)));
    gameScore->ChangeScore(result);
    // Renews the fit marks that CheckGameFail reads next; marks from before this drop may no
    // longer match the board.
    const bool allFit = CheckBlockSetsCanPlaceAnyWhere();
    if (CheckGameFail()) {
        GameSave::Clear();
        if (Game::Instance) Game::Instance->GameFailed();
        if (GameDifficulty::Instance) GameDifficulty::Instance->AddTotalPlayCount();
    } else {
        SetADRefreshVisible(!allFit);
    }
    return true;
}

// There is no early return on the first misfit, because the remaining pieces need their marks too.
// Hidden slots are skipped, so with none shown the result is true.
bool GameLogic::CheckBlockSetsCanPlaceAnyWhere() {
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        if (!refreshArea->SlotShown(i)) continue;
        BlockSet* b = refreshArea->blockSets[i];
        const bool fits = CanPlaceBlockSetToAnyWhere(*b);
        b->SetCanPlaceToAnywhere(fits);
        all = all && fits;
    }
    return all;
}

bool GameLogic::CheckGameFail() const {
    for (int i = 0; i < 3; ++i)
        if (refreshArea->SlotShown(i) && refreshArea->blockSets[i]->canPlaceToAnywhere()) return false;
    return true;
}

bool GameLogic::RedrawToFit(BlockSet& piece) {
    GameDifficulty* d = GameDifficulty::Instance;
    if (!d || !d->currrentDifficultyRate) return false;
    platform::Random& rng = d->Rng();
    // Shapes in an order drawn by weight without putting back: the first try is an ordinary draw.
    std::vector<std::int32_t> rest = *d->currrentDifficultyRate;
    long long total = 0;
    for (int w : rest) total += w;
    // Each pass removes the tried shape's weight, so the loop ends. From {2, 0, 3} with total 5, a
    // draw of 3 picks shape 2 and leaves {2, 0, 0} with total 2; the next draw can then only pick
    // shape 0.
    while (total > 0) {
        const int v = rng.Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
        const int i = GameDifficulty::Pick(rest, v);
        if (i < 0 || !d->configs[i]) break;
        total -= rest[i];
        rest[i] = 0;
        // Shuffled so that a shape fitting in several mirrorings does not always take the lowest
        // one.
        int order[4] = {0, 1, 2, 3};
        std::shuffle(std::begin(order), std::end(order), rng.Engine());
        for (int m : order) {
            int w = 0, h = 0;
            if (GameUtil::CanPlaceAnywhere(blockArea->blockPlaced,
                                           BlockSet::Prepare(*d->configs[i], m, w, h))) {
                piece.ApplyConfig(*d->configs[i], m);
                return true;
            }
        }
    }
    return false;
}

void GameLogic::RefreshBlockSetNoWhereToPlace() {
    for (int i = 0; i < 3; ++i) {
        if (!refreshArea->SlotShown(i)) continue;
        BlockSet* b = refreshArea->blockSets[i];
        if (b->canPlaceToAnywhere()) continue;
        if (RedrawToFit(*b)) {
            b->SetCanPlaceToAnywhere(true);
            b->SetDark(false);
        } else {
            // ApplyConfig was never reached: the piece keeps its shape and stays dark.
            platform::Log::Info("no shape of this round fits the board; the piece stays dark");
        }
    }
}

void GameLogic::PlaceBlockEdit(int x, int y) {
    // Tested before indexing, as coordinates off the board would read outside blockPlaced.
    if (!GameUtil::InGameArea(x, y)) return;
    if (blockArea->blockPlaced[x][y])
        blockArea->RemoveBlock(x, y);
    else
        blockArea->PlaceBlock(x, y);
}

void GameLogic::SetADRefreshVisible(bool visible) {
    if (UIMiniGameBlockPuzzle* w = ui.Get()) w->SetADRefreshVisible(visible);
}

REGISTER_COMPONENT(GameLogic, GameLogic) {}

}  // namespace MiniGame::Block
