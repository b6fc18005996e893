#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

// Owns timed routines that must live for the whole run, and the work their code leaves for the app's
// quit.
class RoutineHost : public platform::Component {
public:
    void AtQuit(std::function<void()> work) { atQuit_.push_back(std::move(work)); }

protected:
    void OnApplicationQuit() override {
        auto work = std::move(atQuit_);
        atQuit_.clear();
        for (auto& w : work) w();
    }

private:
    std::vector<std::function<void()>> atQuit_;
};
