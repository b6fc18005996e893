#pragma once
#include "platform/core/Component.h"

// Owns timed routines that must live for the whole run; it has nothing else.
class RoutineHost : public platform::Component {};
