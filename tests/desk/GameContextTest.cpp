#include "desk/GameContext.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/SingletonClass.h"
#include "model/Data.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "services/CommonAds.h"
#include "support/EngineFixture.h"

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
        EXPECT_EQ(&context.Advertising(), &CommonAds::Instance());
        ended.clear();
    }
    EXPECT_EQ(ended, "ba");
    EXPECT_FALSE(A::HasInstance());
    EXPECT_FALSE(B::HasInstance());
    EXPECT_FALSE(CommonAds::HasInstance());
}

}  // namespace

// What the game reads through the current context: the saved state by a handle that empties when its
// component goes, the context's own random source, and the ads it owns.
class GameContextReachTest : public EngineFixture {};

TEST_F(GameContextReachTest, TheGameReadsTheCurrentContextsStateRandomAndAds) {
    EXPECT_EQ(GameContext::Saved(), nullptr);
    EXPECT_EQ(&GameContext::Rng(), &engine->GetRandom());
    platform::Node* node = NewNode("Data");
    Data* data = node->AddComponent<Data>();
    platform::Random seeded(7);
    platform::Random twin(7);
    {
        GameContext context(data, seeded);
        EXPECT_EQ(GameContext::Current(), &context);
        EXPECT_EQ(GameContext::Saved(), data);
        EXPECT_EQ(&GameContext::Ads(), &context.Advertising());
        // The game's draws come from the context's source, so a seed set there repeats them.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(GameContext::Rng().Range(0, 1000), twin.Range(0, 1000)) << i;
        // The main scene's nodes may go before the managers that read the saved state.
        node->Destroy();
        Frames(1);
        EXPECT_EQ(context.SavedData(), nullptr);
        EXPECT_EQ(GameContext::Saved(), nullptr);
        EXPECT_FALSE(GameContext::SetupDue());
    }
    EXPECT_EQ(GameContext::Current(), nullptr);
    EXPECT_EQ(GameContext::Saved(), nullptr);
}
