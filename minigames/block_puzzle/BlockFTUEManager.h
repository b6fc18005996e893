#pragma once
#include <cstdint>
#include <optional>

#include "foundation/SingletonClass.h"
#include "minigames/block_puzzle/FTUEData.h"
#include "platform/core/Ref.h"

namespace MiniGame::Block {

class UIMiniGameBlockFTUECommon;

// The block puzzle's own tutorial: scripted boards and pieces before the first game, once per install.
class FTUEManager : public SingletonClass<FTUEManager> {
public:
    bool isFinishFTUECommon = false;
    std::int32_t commonStep = -1;
    platform::Ref<UIMiniGameBlockFTUECommon> uiCommon;
    std::optional<FTUECommonData> commonData;
    bool isCommonFTUE = false;

    void StartCommon();
    void NextStepCommon();
    void FinishCommon();
    // The tutorial's window closed from outside: the overlay goes, nothing is stored.
    void AbortCommon();
    bool CheckFTUECommonPlaceBlock(int x, int y) const;
    bool IsInCommonFTUE() const { return isCommonFTUE; }

private:
    friend class SingletonClass<FTUEManager>;
    FTUEManager();
};

}  // namespace MiniGame::Block
