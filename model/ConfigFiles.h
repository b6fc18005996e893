#pragma once
#include "foundation/ConfigFile.h"

// The CSV tables the game loads at start-up.
class ConfigFiles {
public:
    // The CPU table; an empty table (no rows) until Init, or when the packed file could not be read.
    static inline ConfigFile hardwareCPU;

    // Loads "Configs/hardware_cpu.csv". Called once at start-up; a missing file is logged.
    static void Init();
};
