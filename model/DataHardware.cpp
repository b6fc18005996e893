/*
 * Mirrors three part ids between memory and the preferences store: read once on construction,
 * written together by Save.
 */
#include "model/DataHardware.h"

#include "platform/services/Prefs.h"

namespace {
constexpr const char* kCpu = "HardwareData_cpu";
constexpr const char* kMainboard = "HardwareData_mainboard";
constexpr const char* kMemory = "HardwareData_memory";
}  // namespace

DataHardware::DataHardware()
    : cpu(platform::Prefs::GetInt(kCpu)),
      mainboard(platform::Prefs::GetInt(kMainboard)),
      memory(platform::Prefs::GetInt(kMemory)),
      received(platform::Prefs::HasKey(kCpu)) {}

void DataHardware::Save() {
    received = true;
    platform::Prefs::SetInt(kCpu, cpu);
    platform::Prefs::SetInt(kMainboard, mainboard);
    platform::Prefs::SetInt(kMemory, memory);
}
