#include "server/UserIndexSimulate.h"

#include "platform/app/Engine.h"

int UserIndexSimulate::GetRandomUserIndex() {
    return platform::Engine::Get().GetRandom().Range(1, 10000);
}
