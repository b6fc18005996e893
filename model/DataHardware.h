#pragma once

// The simulated machine's parts, kept in the preferences store.
class DataHardware {
public:
    int cpu = 0;  // the chosen processor's id in the CPU table
    int mainboard = 0;
    int memory = 0;
    // The parts were handed over: the record has been saved on this install.
    bool received = false;

    // Reads "HardwareData_cpu", "HardwareData_mainboard" and "HardwareData_memory" (0 when absent).
    DataHardware();
    // Writes the three values under their keys.
    void Save();
};
