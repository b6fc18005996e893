#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace MiniGame::Block {

// The block puzzle's designer-set sizes (not the game's global ConfigGlobal).
class ConfigGlobal : public platform::Component {
public:
    static inline ConfigGlobal* Instance = nullptr;
    std::int32_t totalRandSetCount = 0;  // shapes in the catalogue

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace MiniGame::Block
