#pragma once

// Names of the first processors' ids in the CPU table; the game passes the ids as plain ints.
enum class ECpu : int {
    Pentium_90MHz = 0,
    AMD_K5_100MHz = 1,
    Cyrix_5x86_100MHz = 2,
};
