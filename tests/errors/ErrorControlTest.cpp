/*
 * Opens error windows by kind id on a running server and checks their placement, their buttons,
 * their blinking and their texts. Open asks the manager for the error data and the window, and
 * hands the window the fixture's listener. When a button answers the error, the window tells the
 * listener, which counts the call and passes it to the manager so that the window leaves its list.
 * Tests that open many windows clear them with DestroyErrors.
 */
#include <gtest/gtest.h>

#include "errors/ErrorControl_Drive.h"
#include "errors/ErrorControl_Memory.h"
#include "errors/ErrorControl_Message.h"
#include "errors/ErrorControl_Retry.h"
#include "errors/IErrorControlRemoveListener.h"
#include "foundation/Localization.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Label.h"
#include "support/ServerFixture.h"

namespace {

// Counts the answers and hands each to the manager, as the run logic does.
struct CountingListener : IErrorControlRemoveListener {
    void RemoveError(ErrorControl* e) override {
        ++removed;
        if (manager) manager->RemoveError(e);
    }
    // May stay null; answers are then counted and no window is removed.
    ServerErrorManager* manager = nullptr;
    int removed = 0;
};

class ErrorControlTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        Start();
        // Without this link an answered window would stay in the manager's list, and the hasError
        // checks would fail.
        listener.manager = &manager;
    }
    // The window of kind `id`, opened and shown for one frame.
    template <class T = ErrorControl>
    T* Open(int id) {
        ErrorControl* window = manager.LoadErrorWindow(manager.CreateErrorData(id), &listener);
        Frames(1);
        // Gives null when the window is not a T, so a caller's null check also checks the class
        // behind the id.
        return dynamic_cast<T*>(window);
    }
    std::string Message(ErrorControl* window) {
        return window->GetNode()->Find("body/messageText")->GetComponent<platform::Label>()->Text();
    }
    ServerErrorManager manager;
    CountingListener listener;
};

TEST_F(ErrorControlTest, RandomPlacesStayInsideTheAreaAndClearOfItsBottomStrip) {
    ErrorControl* window = Open(4);
    ASSERT_NE(window, nullptr);
    // A fixed size makes the limits computable: half of the free space each way, (800 - 200) / 2 =
    // 300 across and (600 - 100) / 2 = 250 down.
    window->GetNode()->EditLayout().sizeDelta = {200, 100};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Enough draws for the extremes to come within 10 units of each limit, which the second group
    // of checks needs.
    for (int i = 0; i < 4000; ++i) {
        window->RandPos({800, 600});
        platform::Vec2 p = window->Position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // x in [-300, 300]; y grows downwards, so the 64 units come off the bottom end: [-250, 186].
    EXPECT_GE(minX, -300.f);
    EXPECT_LE(maxX, 300.f);
    EXPECT_GE(minY, -250.f);
    EXPECT_LE(maxY, 186.f);
    // These four fail when the range is too narrow, which the limits above would let pass.
    EXPECT_LT(minX, -290.f);
    EXPECT_GT(maxX, 290.f);
    EXPECT_LT(minY, -240.f);
    EXPECT_GT(maxY, 176.f);
    // The window's scale counts: at half size it may go nearer the edges.
    window->GetNode()->SetLocalScale({0.5f, 0.5f, 1});
    for (int i = 0; i < 2000; ++i) {
        window->RandPos({800, 600});
        // At half scale the window is 100 wide: (800 - 100) / 2 = 350.
        EXPECT_LE(std::abs(window->Position().x), 350.f);
    }
}

TEST_F(ErrorControlTest, RetryHidesTheWindowForAFrameAndAThirdOfASecond) {
    auto* window = Open<ErrorControl_Retry>(3);
    ASSERT_NE(window, nullptr);
    const std::string text = Message(window);
    const platform::Vec2 place = window->Position();
    window->OnRetryBtn();
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    Frames(1 + 17);  // one frame, then 0.28 seconds
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    // A third of a second is 20 frames and one comes before it; 18 + 3 = 21 reaches that point.
    Frames(3);
    EXPECT_TRUE(window->GetNode()->ActiveSelf());
    EXPECT_EQ(Message(window), text);
    EXPECT_EQ(window->Position(), place);
    // The same window comes back: nothing was added, and the listener was not told.
    EXPECT_EQ(manager.ErrorControls().size(), 1u);
    EXPECT_EQ(listener.removed, 0);
}

TEST_F(ErrorControlTest, AWindowDestroyedDuringItsContinueBlinkStaysGone) {
    auto* window = Open<ErrorControl_Drive>(1);
    ASSERT_NE(window, nullptr);
    window->OnContinueBtn();
    Frames(10);
    // The reference reads null once its node is destroyed, so it can be tested after the window is
    // gone, unlike the plain pointer.
    platform::Ref<platform::Node> node = window->GetNode();
    manager.DestroyErrors();
    // Runs well past the blink, so that a routine still holding the window would have had time to
    // act on it.
    Frames(90);
    EXPECT_EQ(node.Get(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ErrorControlTest, EveryButtonThatAnswersClosesAndTellsTheListenerOnce) {
    struct Case {
        int id;
        const char* button;
    };
    for (Case c : {Case{1, "OnCancleBtn"}, Case{3, "OnCancleBtn"}, Case{2, "OnConfirmBtn"},
                   Case{2, "OnCancleBtn"}, Case{4, "Close"}, Case{1, "closeBtn"}, Case{4, "closeBtn"}}) {
        // The count starts again for each case, so a button that told the listener twice would
        // show as 2.
        listener.removed = 0;
        ErrorControl* window = Open(c.id);
        ASSERT_NE(window, nullptr);
        engine->Layout();
        platform::Node* button = window->GetNode()->FindDescendant(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Tap(button->ScreenRect().Center());
        EXPECT_EQ(listener.removed, 1) << c.id << " " << c.button;
        // The window has left the manager as well, so the next case starts with none open.
        EXPECT_FALSE(manager.hasError());
    }
}

TEST_F(ErrorControlTest, RetryAndContinueNeverClose) {
    for (int id : {1, 3, 5}) {
        auto* window = Open<ErrorControl_RetryBase>(id);
        ASSERT_NE(window, nullptr) << id;
        window->OnRetryBtn();
        // 30 frames outlast the 21 for which a retry hides the window, so it is back before
        // Continue is pressed.
        Frames(30);
        window->OnContinueBtn();
        Frames(70);
        EXPECT_TRUE(window->GetNode()->ActiveSelf());
    }
    // Counted over all three windows, which stay open together.
    EXPECT_EQ(listener.removed, 0);
}

TEST_F(ErrorControlTest, MemoryFaultsAreReadOrWrittenAsOften) {
    int written = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        ErrorControl* window = Open(2);
        const std::string text = Message(window);
        EXPECT_NE(text.find("0x"), std::string::npos);
        written += text.find("\"written\"") != std::string::npos;
        EXPECT_TRUE(text.find("\"written\"") != std::string::npos ||
                    text.find("\"read\"") != std::string::npos);
        manager.DestroyErrors();
    }
    // For an even choice the mean is 200 and the standard deviation is the root of 400 / 4, that
    // is 10, so 40 allows four deviations.
    EXPECT_NEAR(written, n / 2, 40);
}

TEST_F(ErrorControlTest, DriveWindowsNameACdOrAFloppyDriveInTitleAndText) {
    bool cd = false, floppy = false;
    for (int i = 0; i < 60; ++i) {
        auto* window = Open<ErrorControl_Drive>(1);
        const std::string title = window->titleText->Text();
        const std::string text = window->messageText->Text();
        // The title decides which drive letters the text may name: E, F or G for a CD, A or B for
        // a floppy disk.
        if (title == Localization::Get("ErrorDriveTitleCD")) {
            cd = true;
            EXPECT_TRUE(text.find("E:") != std::string::npos || text.find("F:") != std::string::npos ||
                        text.find("G:") != std::string::npos)
                << text;
        } else {
            floppy = true;
            EXPECT_EQ(title, Localization::Get("ErrorDriveTitleSoftDisk"));
            EXPECT_TRUE(text.find("A:") != std::string::npos || text.find("B:") != std::string::npos) << text;
        }
        manager.DestroyErrors();
    }
    // Over the 60 windows both kinds must have come up, or one branch was never checked.
    EXPECT_TRUE(cd && floppy);
}

TEST_F(ErrorControlTest, MessageWindowsShowOneLineOfTheirTextAsset) {
    for (int id : {4, 7, 8}) {
        auto* window = Open<ErrorControl_Message>(id);
        ASSERT_NE(window, nullptr);
        std::optional<std::string> text =
            platform::Resources::LoadText("Localization/" + window->file + "_English");
        ASSERT_TRUE(text) << window->file;
        const std::string shown = Message(window);
        // An empty string would be found in any text, so it has to be ruled out before the search
        // below means anything.
        EXPECT_FALSE(shown.empty());
        EXPECT_NE(text->find(shown), std::string::npos);
        // Together with the search above this shows a single line of the asset, not several or the
        // whole text.
        EXPECT_EQ(shown.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
