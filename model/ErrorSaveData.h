#pragma once
#include "model/RTErrorData.h"
#include "platform/core/Ref.h"

class ErrorControl;

// One open server error as saved in "data_server.json": its kind and its window's position.
struct ErrorSaveData {
    int id = 0;  // the error kind, 1 to ConfigGlobal::totalErrors
    // The window's local position inside the desk panel.
    float x = 0;
    float y = 0;
    // The open window of this entry; not saved, and empty after loading until the window is reopened.
    platform::Ref<ErrorControl> errorControl;

    ErrorSaveData() = default;
    explicit ErrorSaveData(const RTErrorData& rtErrorData)
        : id(rtErrorData.id), x(rtErrorData.x), y(rtErrorData.y) {}
};
