/*
 * Fills the shared CPU table at start-up; when loading fails, it logs that and leaves a table
 * without rows.
 */
#include "model/ConfigFiles.h"

#include "foundation/ConfigCSV.h"
#include "platform/core/Log.h"

void ConfigFiles::Init() {
    constexpr const char* kPath = "Configs/hardware_cpu.csv";
    if (std::optional<ConfigFile> table = ConfigCSV::Load(kPath)) {
        hardwareCPU = std::move(*table);
    } else {
        platform::Log::Error("Configs/hardware_cpu.csv is missing; the CPU table is empty");
        hardwareCPU = ConfigFile();
    }
}
