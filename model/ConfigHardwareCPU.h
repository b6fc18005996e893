#pragma once
#include <cstdint>
#include <string>

#include "foundation/ConfigObject.h"

// One row of the CPU table "Configs/hardware_cpu.csv"; the columns are these fields, in this order.
class ConfigHardwareCPU : public ConfigObject {
public:
    std::int32_t id = 0;
    std::string company;
    std::string brand;
    // 1: sold by performance rating, and `frequency` is the rating; otherwise `frequency` is in MHz.
    std::int32_t pr = 0;
    std::int32_t frequency = 0;
    // The sprite atlas "SpriteAtlas/" + atlas, and the processor's picture in it.
    std::string atlas;
    std::string sprite;

protected:
    std::vector<FieldRef> Fields() override;
};
