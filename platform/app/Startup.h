#pragma once
#include <functional>
#include <string>

#include "platform/app/LaunchOptions.h"

namespace platform {

// Makes the game's main scene; called once the engine is up.
using GameEntry = std::function<void()>;

// Finds the assets and the data folder (creating it), takes the folder for this run and starts this
// run's log file. Returns false, with one line in `error`, when the data folder can't be made or another
// running game has it.
bool PrepareFolders(const LaunchOptions& options, const std::string& argv0, std::string& error);

}  // namespace platform
