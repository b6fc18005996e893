/*
 * Keeps a user count that follows the server's run time: a resume draws it afresh by age, then
 * each update moves it one step, with odds from UpChance that favour growth while users are few.
 */
#include "server/UserNumSimulate.h"

#include <algorithm>

#include "desk/GameContext.h"
#include "platform/core/Random.h"

void UserNumSimulate::UpdateStatedTime(float time) {
    startedTime = time;
    platform::Random& random = GameContext::Rng();
    if (startedTime > 1000)
        curUserNum = random.Range(5, 50);
    else if (startedTime > 20)
        curUserNum = random.Range(1, 20);
    else
        curUserNum = 0;
}

int UserNumSimulate::UpChance(float time, int users) {
    if (time > 1000) return users <= 4 ? 90 : users < 30 ? 70 : 30;
    if (time > 20) return users <= 4 ? 60 : users < 30 ? 50 : 20;
    return 60;
}

void UserNumSimulate::UpdateIncTimeSec(float sec) {
    startedTime += sec;
    const int r = GameContext::Rng().Range(1, 100);
    // At 500 s with 3 users the chance is 60, so a draw of 1 to 60 gives 4 users and 61 to 99
    // gives 2. A step down from 0 stays at 0.
    curUserNum = std::max(0, curUserNum + (r <= UpChance(startedTime, curUserNum) ? 1 : -1));
}
