/*
 * Draws user numbers from the game's shared generator; Range leaves out 10000.
 */
#include "server/UserIndexSimulate.h"

#include "desk/GameContext.h"
#include "platform/core/Random.h"

int UserIndexSimulate::GetRandomUserIndex() {
    return GameContext::Rng().Range(1, 10000);
}
