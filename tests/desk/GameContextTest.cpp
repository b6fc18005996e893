#include "desk/GameContext.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/SingletonClass.h"
#include "platform/core/Random.h"
#include "services/CommonAds.h"

namespace {

std::string ended;

template <char Name>
class Manager : public SingletonClass<Manager<Name>> {
public:
    ~Manager() { ended += Name; }
    int uses = 0;
};
using A = Manager<'a'>;
using B = Manager<'b'>;

TEST(GameContextTest, ItsManagersBeginFreshAndEndWithItLastBegunFirst) {
    // Left from before the context (an earlier entry object, or a test): not carried into it.
    A::Instance().uses = 5;
    platform::Random random(1);
    ended.clear();
    {
        GameContext context(nullptr, random);
        context.Own<A, B>();
        EXPECT_EQ(ended, "a");
        EXPECT_FALSE(A::HasInstance());
        EXPECT_EQ(A::Instance().uses, 0);
        B::CheckInstance();
        EXPECT_EQ(&context.ads, &CommonAds::Instance());
        ended.clear();
    }
    EXPECT_EQ(ended, "ba");
    EXPECT_FALSE(A::HasInstance());
    EXPECT_FALSE(B::HasInstance());
    EXPECT_FALSE(CommonAds::HasInstance());
}

}  // namespace
