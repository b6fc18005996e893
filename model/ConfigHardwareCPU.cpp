/*
 * Binds the table's columns to the members by position, so the order matters.
 */
#include "model/ConfigHardwareCPU.h"

std::vector<ConfigObject::FieldRef> ConfigHardwareCPU::Fields() {
    return {&id, &company, &brand, &pr, &frequency, &atlas, &sprite};
}
