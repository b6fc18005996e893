#pragma once
#include <cstdint>

// The state of the simulated server as its window shows it; the value indexes the state icons.
enum class ServerState : std::int32_t { Starting = 0, Success = 1, Error = 2, UserIssue = 3 };
