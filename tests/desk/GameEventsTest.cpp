/*
 * Checks that a raised event reaches the subscribed listeners in the order they subscribed, and
 * only while their subscription is alive and uncancelled.
 */
#include "desk/GameEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(GameEventsTest, ListenersHearInOrderUntilTheirSubscriptionGoes) {
    std::vector<int> heard;
    std::optional<GameEvents::Subscription> first =
        GameEvents::Subscribe([&](GameEvent) { heard.push_back(1); });
    GameEvents::Subscription second = GameEvents::Subscribe([&](GameEvent) { heard.push_back(2); });
    GameEvents::Raise(GameEvent::ServerStarted);
    first.reset();
    GameEvents::Raise(GameEvent::ServerStarted);
    // A moved subscription still listens; the one moved from no longer cancels anything.
    GameEvents::Subscription moved = std::move(second);
    second.Cancel();
    GameEvents::Raise(GameEvent::ServerStarted);
    moved.Cancel();
    GameEvents::Raise(GameEvent::ServerStarted);
    // The first raise records 1 and 2, the second 2 alone, the third 2 through the moved
    // subscription, and the fourth nothing.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2, 2}));
}

TEST(GameEventsTest, AListenerCancelledDuringANotificationIsNotTold) {
    std::vector<int> heard;
    // Declared ahead of the first listener, which captures it by reference, and filled afterwards,
    // so the canceller has its turn before the listener it cancels.
    GameEvents::Subscription later;
    GameEvents::Subscription first = GameEvents::Subscribe([&](GameEvent) {
        heard.push_back(1);
        later.Cancel();
    });
    later = GameEvents::Subscribe([&](GameEvent) { heard.push_back(2); });
    GameEvents::Raise(GameEvent::DeskShown);
    EXPECT_EQ(heard, std::vector<int>{1});
}

}  // namespace
