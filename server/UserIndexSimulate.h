#pragma once
#include "foundation/SingletonClass.h"

// Numbers for the simulated users that report issues.
class UserIndexSimulate : public SingletonClass<UserIndexSimulate> {
public:
    // A user number from 1 to 9999.
    int GetRandomUserIndex();

private:
    friend class SingletonClass<UserIndexSimulate>;
    UserIndexSimulate() = default;
};
