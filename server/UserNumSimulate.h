#pragma once
#include "foundation/SingletonClass.h"

// The drifting number of users connected to the simulated server; it follows the server's run time.
class UserNumSimulate : public SingletonClass<UserNumSimulate> {
public:
    // The run time the count follows, in seconds.
    float startedTime = 0;
    int curUserNum = 0;

    int CurUserNum() const { return curUserNum; }
    // At each resume of the server window: a fresh count for a server of that age.
    void UpdateStatedTime(float startedTime);
    // At the run panel's user updates: the run time grows by sec and the count moves by one step.
    void UpdateIncTimeSec(float sec);
    // The chance, out of 99, that the next step is +1 for a server of this age with this many users.
    static int UpChance(float startedTime, int users);

private:
    friend class SingletonClass<UserNumSimulate>;
    UserNumSimulate() = default;
};
