#include "desk/GameContext.h"

#include "services/CommonAds.h"

GameContext::GameContext(Data* data, platform::Random& random)
    : data(data), random(random), ads((Own<CommonAds>(), CommonAds::Instance())) {}

GameContext::~GameContext() {
    for (auto end = ends_.rbegin(); end != ends_.rend(); ++end) (*end)();
}
