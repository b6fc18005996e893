/*
 * Shows, hides and destroys tutorial bubbles on a launched desktop and checks two things that can
 * differ: whether a name is still live, asked through Find, and how many bubble nodes are on the
 * desk, asked through CountOnDesk. Hiding frees the name at once while the node fades out;
 * destroying removes both. Time passes only through Frames, at 60 frames to the second, so the
 * frame counts below are durations. The bubbles point at the server icon that the set-up looks up.
 */
#include "desk/HintManager.h"
#include "platform/ui/CanvasGroup.h"

#include "support/DesktopFixture.h"

namespace {

class HintManagerTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Step 5: the desktop offers no hint of its own.
        Launch({{"Version", "2.35"}, {"FTUE:Step", 5}, {"HardwareData_cpu", 0}});
        target = Icon("OnBtnServer");
    }
    HintManager& hints() { return HintManager::Instance(); }
    platform::Node* target = nullptr;
};

TEST_F(HintManagerTest, OneLiveHintPerName) {
    EXPECT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
    EXPECT_FALSE(hints().Show("StartServer", target, HintManager::Type::RightTop));
    Frames(1);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 1);
    EXPECT_EQ(CountOnDesk("HintRightTop"), 0);
    EXPECT_EQ(hints().Find("StartServer")->text->Text(), "Tap here to start your server!");
}

TEST_F(HintManagerTest, TheArrowTipSitsOnTheTargetsCentre) {
    for (int t = 0; t < int(HintManager::Type::Max); ++t) {
        auto type = HintManager::Type(t);
        SCOPED_TRACE(HintManager::TypeName(type));
        ASSERT_TRUE(hints().Show("Hint" + std::to_string(t), target, type));
        Frames(1);
        // The layout is brought up to date before the screen rectangles are read, since the bubble
        // has only just been placed.
        engine->Layout();
        platform::Rect tip = hints().Find("Hint" + std::to_string(t))->GetNode()->ScreenRect();
        platform::Vec2 centre = target->ScreenRect().Center();
        // The bubble node's own x and y are compared with the target's centre, not the bubble's
        // centre, so the node's origin has to be the arrow tip for every type.
        EXPECT_NEAR(tip.x, centre.x, 0.5);
        EXPECT_NEAR(tip.y, centre.y, 0.5);
    }
}

TEST_F(HintManagerTest, AHiddenHintFadesForFiveSecondsWhileANewOneShows) {
    ASSERT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
    hints().Hide("StartServer");
    EXPECT_EQ(hints().Find("StartServer"), nullptr);
    // The name is free again as soon as Hide returns, so the same hint can be shown while its old
    // bubble is still on the desk.
    EXPECT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
    Frames(1);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 2);
    Frames(int(2.5 * 60));
    // Halfway through, the hidden bubble is half transparent and lets presses through.
    platform::Node* desk = desktop->GetNode()->FindDescendant("DesktopPanel");
    std::vector<platform::Node*> bubbles;
    for (auto& child : desk->Children())
        if (child->Name() == "HintLeftBottom") bubbles.push_back(child.get());
    ASSERT_EQ(bubbles.size(), 2u);
    // Children are listed in the order they were added, so the hidden bubble comes before its
    // replacement.
    platform::Node* fading = bubbles[0];
    auto* group = fading->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // 1 + 150 frames are about 2.52 s of the five, which leaves an alpha near 0.5.
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(bubbles[1]->GetComponent<platform::CanvasGroup>(), nullptr) << "the new bubble is untouched";
    // 138 more frames make 289, about 4.8 s, so the old bubble is still there; the next 20 make
    // 309, about 5.15 s, past the end of the fade.
    Frames(int(2.3 * 60));
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 2);
    Frames(20);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 1);
    EXPECT_NE(hints().Find("StartServer"), nullptr);
}

TEST_F(HintManagerTest, ATimedHintHidesItselfAndThenGoes) {
    ASSERT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom, 2));
    Frames(2 * 60 + 5);
    EXPECT_EQ(hints().Find("StartServer"), nullptr);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 1);
    // The two timed seconds and the five of the fade follow each other: 125 + 305 frames are about
    // 7.2 s, just over the seven needed.
    Frames(5 * 60 + 5);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 0);
}

TEST_F(HintManagerTest, UnknownNamesChangeNothing) {
    ASSERT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
    hints().Hide("Other");
    hints().Destroy("Other");
    // Longer than a whole fade, so a hint hidden by mistake would be gone by the checks below.
    Frames(6 * 60);
    EXPECT_NE(hints().Find("StartServer"), nullptr);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 1);
}

TEST_F(HintManagerTest, DestroyRemovesAtOnce) {
    ASSERT_TRUE(hints().Show("A", target, HintManager::Type::LeftBottom));
    ASSERT_TRUE(hints().Show("B", target, HintManager::Type::LeftTop));
    ASSERT_TRUE(hints().Show("C", target, HintManager::Type::RightTop));
    hints().Destroy("A");
    Frames(1);
    EXPECT_EQ(CountOnDesk("HintLeftBottom"), 0);
    hints().DestroyAll();
    Frames(1);
    EXPECT_EQ(CountOnDesk("HintLeftTop") + CountOnDesk("HintRightTop"), 0);
    EXPECT_TRUE(hints().Show("A", target, HintManager::Type::LeftBottom));
}

TEST_F(HintManagerTest, ABubbleClosedByOthersIsNoLongerLive) {
    ASSERT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
    // This closes the bubble without going through HintManager, which must still notice that its
    // hint is gone and free the name.
    UIManager::Instance().CloseAllManagedUI();
    Frames(1);
    EXPECT_EQ(hints().Find("StartServer"), nullptr);
    EXPECT_TRUE(hints().Show("StartServer", target, HintManager::Type::LeftBottom));
}

}  // namespace
