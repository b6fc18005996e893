#pragma once
#include <cstdint>

#include "model/RTErrorData.h"

// One open server error as saved in "data_server.json": its kind and its window's position.
struct ErrorSaveData {
    int id = 0;  // the error kind, 1 to ConfigGlobal::totalErrors
    // The window's local position inside the desk panel.
    float x = 0;
    float y = 0;
    // Tells this entry from the others while the game runs, for whoever pairs entries with their windows;
    // not saved, and 0 after loading until the entry's window is reopened.
    std::uint64_t key = 0;

    ErrorSaveData() = default;
    explicit ErrorSaveData(const RTErrorData& rtErrorData)
        : id(rtErrorData.id), x(rtErrorData.x), y(rtErrorData.y) {}
};
