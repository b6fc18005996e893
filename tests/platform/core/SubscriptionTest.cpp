/*
 * Checks that a listener is tied to the life of its Subscription handle, and that misuse is
 * refused with an error line. Listeners write their name and the number they were sent into one
 * list, so "kept2" means that kept heard Notify(2). Handles are scoped, moved, replaced, reset
 * during a notification and kept longer than their list. The last test goes through a table of
 * misuses of lists and nodes, and checks both the message and the unchanged state.
 */
#include "platform/core/Subscription.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// The engine fixture collects the log's error lines.
class SubscriptionTest : public EngineFixture {
protected:
    Listeners<int> list;
    std::vector<std::string> heard;
    Listeners<int>::Listener Hear(std::string name) {
        // The name is copied into the listener, since the parameter is gone by the time it is
        // called; the captured fixture must outlive it.
        return [this, name](int n) { heard.push_back(name + std::to_string(n)); };
    }
};
}  // namespace

// However the handle goes, the listener goes with it, and no sooner.
TEST_F(SubscriptionTest, AListenerHearsExactlyWhileItsHandleLives) {
    Subscription kept = list.Add(Hear("kept"));
    {
        Subscription scoped = list.Add(Hear("scoped"));
        list.Notify(1);
    }
    list.Notify(2);
    Subscription moved = list.Add(Hear("moved"));
    Subscription target = std::move(moved);
    // Reading a moved-from handle is deliberate: moving must leave it empty, or two handles would
    // own one listener.
    EXPECT_FALSE(moved.Active());
    list.Notify(3);
    // The new listener is added before the assignment lets go of the old one, so moved hears 3 but
    // not 4.
    target = list.Add(Hear("replacing"));  // the one it held goes
    list.Notify(4);
    target.Reset();
    kept.Reset();
    list.Notify(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept1", "scoped1", "kept2", "kept3", "moved3", "kept4",
                                               "replacing4"}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(SubscriptionTest, AHandleMayOutliveItsList) {
    Subscription outlives;
    {
        Listeners<int> shortLived;
        // The list dies at the closing brace while the handle still refers to it.
        outlives = shortLived.Add([](int) {});
    }
    outlives.Reset();  // removes nothing, touches nothing freed
    EXPECT_FALSE(outlives.Active());
}

// One removed during a notification hears nothing more, that one included; one added hears the next.
TEST_F(SubscriptionTest, ListenersRemovedDuringANotificationAreSkipped) {
    // Declared ahead of the listeners, which capture these handles by reference and reset or fill
    // them while being called.
    Subscription self, other, added;
    Subscription first = list.Add([&](int n) {
        heard.push_back("first" + std::to_string(n));
        if (n == 1) {
            other.Reset();
            added = list.Add(Hear("added"));
        }
    });
    self = list.Add([&](int n) {
        heard.push_back("self" + std::to_string(n));
        // Comes last because it removes the listener that is running; nothing captured is used
        // after it.
        self.Reset();
    });
    other = list.Add(Hear("other"));
    list.Notify(1);
    list.Notify(2);
    // In round 1, first removes other before its turn, so "other1" is missing, and the newly added
    // one stays silent. In round 2, self is gone and added is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "self1", "first2", "added2"}));
}

// Misuse is said in one error line that names the fault and where it was caught, and changes nothing.
TEST_F(SubscriptionTest, MisuseSaysSoInOneLine) {
    struct Case {
        const char* misuse;
        const char* line;
    };
    const Case cases[] = {
        {"second subscription", "a second subscription of the same listener"},
        {"empty listener", "subscribing an empty listener"},
        {"own ancestor", "a node can't become a child of itself or of its own descendant"},
        {"own parent", "a node can't become a child of itself or of its own descendant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misuse);
        errors.clear();
        const std::string misuse = c.misuse;
        int key = 0;
        // The address of key identifies the listener: another Add with the same key counts as the
        // same one. This handle lives through the whole case, so the list should still hold one
        // entry after a refusal.
        Subscription first = list.Add([](int) {}, &key);
        // The tree needs no scene. The root owns both descendants, so the raw pointers hold for
        // this round.
        Node root("root");
        Node* child = root.AddChild(std::make_unique<Node>("child"));
        Node* grandchild = child->AddChild(std::make_unique<Node>("grandchild"));
        if (misuse == "second subscription") {
            Subscription second = list.Add([](int) {}, &key);
            EXPECT_FALSE(second.Active());
            EXPECT_EQ(list.Count(), 1u);
        } else if (misuse == "empty listener") {
            EXPECT_FALSE(list.Add(nullptr).Active());
            EXPECT_EQ(list.Count(), 1u);
        } else if (misuse == "own ancestor") {
            // Accepting this would close a loop in which child and grandchild are each other's
            // parent, cut off from the root.
            child->SetParent(grandchild);
            EXPECT_EQ(child->Parent(), &root);
            EXPECT_EQ(grandchild->Parent(), child);
        } else {
            child->SetParent(child);
            EXPECT_EQ(child->Parent(), &root);
        }
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the expected text.
        EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
        // Where: "(function, file:line)".
        EXPECT_NE(errors[0].find("platform/core/"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].back(), ')') << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    }
}
