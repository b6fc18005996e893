#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace MiniGame::Block {

// The block puzzle's designer-set sizes (not the game's global ConfigGlobal).
class ConfigGlobal : public platform::Component {
public:
    static inline ConfigGlobal* Instance = nullptr;
    std::int32_t totalRandSetCount = 0;  // shapes in the catalogue

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace MiniGame::Block
