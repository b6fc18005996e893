/*
 * Drives the one-button and two-button confirm dialogs through real taps and direct calls, and
 * checks which callback runs and when the window goes away. Dialogs are opened through their
 * static Show functions, land under the canvas given to UIManager, and are held by weak node
 * references so that their destruction can be observed. The last test lays out both dialogs and a
 * digit widget together, records the draw calls, and then answers the dialogs from front to back.
 */
#include "foundation/UICommonConfirm.h"

#include "foundation/UICommonConfirmCancle.h"
#include "foundation/UIImageNumber.h"
#include "foundation/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenPicture.h"
#include "tests/support/RecordingRenderer.h"

namespace {

class UICommonConfirmTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the canvas is instantiated in the scene it prepares;
        // Init then gives the manager that canvas before a dialog is shown.
        EngineFixture::SetUp();
        canvas =
            Instantiate("Canvas", R"({"components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
            "children": [{"name": "backdrop", "rect": {"preset": "stretch"},
                          "components": [{"type": "Image", "color": "#008080"}]}]})");
        UIManager::Instance().Init(canvas, "UI/");
    }
    void TearDown() override {
        // The manager is a singleton that outlives the test and holds raw UI pointers, so they are
        // dropped before the scene goes away.
        UIManager::Instance().managedUI.clear();
        EngineFixture::TearDown();
    }
    // Taps the centre of the named button, so whatever lies in front there receives the press. The
    // layout pass comes first because the tap position is read from the screen rectangle. A
    // missing button ends this helper with a recorded failure, but the calling test carries on.
    void Press(platform::Node& root, const char* button) {
        engine->Layout();
        platform::Node* b = root.FindDescendant(button);
        ASSERT_NE(b, nullptr) << button;
        Tap(b->ScreenRect().Center());
    }
    // A missing label gives a text that fails the comparison instead of a null dereference.
    static std::string Text(platform::Label* l) { return l ? l->Text() : "<none>"; }
    platform::Node* canvas = nullptr;
};

TEST_F(UICommonConfirmTest, TwoButtonDialogRunsTheChosenActionAndCloses) {
    struct Case {
        const char* button;
        int confirms, cancels;
    };
    // Each button is tried on a fresh dialog with fresh counters, so a callback of the wrong kind
    // shows up as a count of 1 where 0 is expected.
    for (Case c : {Case{"OnConfirm", 1, 0}, Case{"OnCancle", 0, 1}}) {
        int confirms = 0, cancels = 0;
        auto* ui = UICommonConfirmCancle::Show(
            "Server", "Server is going to shut down, please confirm or cancle your action.",
            [&] { ++confirms; }, [&] { ++cancels; });
        ASSERT_NE(ui, nullptr);
        // The reference is taken while the dialog is open and turns false once the node is
        // destroyed; the raw ui pointer could not be tested after the press.
        platform::Ref<platform::Node> node = ui->GetNode();
        EXPECT_EQ(node->Parent(), canvas);
        EXPECT_EQ(node->Name(), "UICommonConfirmCancle");
        EXPECT_EQ(Text(ui->title), "Server");
        EXPECT_EQ(Text(ui->message), "Server is going to shut down, please confirm or cancle your action.");
        Frames();
        Press(*node.Get(), c.button);
        EXPECT_EQ(confirms, c.confirms) << c.button;
        EXPECT_EQ(cancels, c.cancels) << c.button;
        EXPECT_FALSE(node) << c.button;
        EXPECT_TRUE(UIManager::Instance().managedUI.empty());
    }
}

TEST_F(UICommonConfirmTest, CancelWithoutACallbackJustCloses) {
    int confirms = 0;
    auto* ui = UICommonConfirmCancle::Show(
        "Free Cell", "Do you really want to quit?", [&] { ++confirms; }, nullptr);
    platform::Ref<platform::Node> node = ui->GetNode();
    // The handler is called directly with a null cancel callback, which must be skipped rather
    // than invoked.
    ui->OnCancle();
    Frames();
    EXPECT_FALSE(node);
    EXPECT_EQ(confirms, 0);
}

TEST_F(UICommonConfirmTest, OnlyTheFirstAnswerCounts) {
    int confirms = 0, cancels = 0;
    auto* ui = UICommonConfirmCancle::Show(
        "t", "m", [&] { ++confirms; }, [&] { ++cancels; });
    ui->OnConfirm();
    // No frame runs between these calls, so the component is still there to receive them; the
    // first answer alone has to block the later ones.
    ui->OnConfirm();
    ui->OnCancle();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(UICommonConfirmTest, OneButtonDialogNeverRunsItsCancelAction) {
    int confirms = 0, cancels = 0;
    // A cancel action is accepted here although the dialog has no button that could trigger it.
    auto* ui = UICommonConfirm::Show(
        "Block Puzzle", "Do you really want to quit?", [&] { ++confirms; }, [&] { ++cancels; });
    ASSERT_NE(ui, nullptr);
    platform::Ref<platform::Node> node = ui->GetNode();
    EXPECT_EQ(node->FindDescendant("OnCancle"), nullptr);
    Frames();
    Press(*node.Get(), "OnConfirm");
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(node);
}

// What the player sees: the texts drawn inside each dialog's window, the digits in their places, the later
// dialog in front taking the presses until it is answered; the picture is written for a person to look at.
TEST_F(UICommonConfirmTest, DialogsAndDigitsAsThePlayerSeesThem) {
    auto* number = Instantiate("Score", R"({"rect": {"preset": "top", "pos": [0, 90], "size": [120, 40]},
        "components": [{"type": "Bevel", "style": "sunken", "face": "#000000"},
                       {"type": "UIImageNumber", "atlas": "Digits", "NumberInterval": 24}],
        "children": [
          {"name": "d0", "rect": {"preset": "center", "size": [22, 38]}, "components": [{"type": "Image", "sprite": "Digits/0"}]},
          {"name": "d1", "rect": {"preset": "center", "size": [22, 38]}, "components": [{"type": "Image", "sprite": "Digits/0"}]},
          {"name": "d2", "rect": {"preset": "center", "size": [22, 38]}, "components": [{"type": "Image", "sprite": "Digits/0"}]},
          {"name": "d3", "rect": {"preset": "center", "size": [22, 38]}, "components": [{"type": "Image", "sprite": "Digits/0"}]}]})",
                               canvas);
    // The value needs four characters, exactly as many as there are images, so none is left out or
    // hidden.
    number->GetComponent<UIImageNumber>()->SetNumberRapid(-305);
    int confirms = 0, cancels = 0;
    auto* one = UICommonConfirm::Show("Block Puzzle", "Do you really want to quit?", [&] { ++confirms; });
    // The dialogs are moved apart, one up and one down, so that their windows do not overlap and
    // each text can be assigned to one window.
    one->GetNode()->SetLocalPosition({0, -120, 0});
    auto* two = UICommonConfirmCancle::Show(
        "Server", "Server is going to shut down, please confirm or cancle your action.", nullptr,
        [&] { ++cancels; });
    two->GetNode()->SetLocalPosition({0, 130, 0});
    platform::Ref<platform::Node> oneNode = one->GetNode(), twoNode = two->GetNode();
    Frames();

    RecordingRenderer recorder;
    // The recorder is a local object, so it is attached for a single draw and detached again
    // before anything else uses the engine.
    engine->SetRenderer(&recorder);
    engine->Draw(true);
    engine->SetRenderer(nullptr);
    // Looks for a text operation with exactly this string whose rectangle lies wholly inside the
    // window; text that spills over an edge counts as not drawn.
    auto drawnIn = [&](const std::string& text, platform::Node& window) {
        platform::Rect w = window.ScreenRect();
        for (auto& op : recorder.ops)
            if (op.kind == RecordingRenderer::Op::Text && op.text == text && op.rect.x >= w.x &&
                op.rect.y >= w.y && op.rect.x + op.rect.w <= w.x + w.w && op.rect.y + op.rect.h <= w.y + w.h)
                return true;
        return false;
    };
    platform::Node& oneWindow = *oneNode->FindChild("window");
    platform::Node& twoWindow = *twoNode->FindChild("window");
    EXPECT_TRUE(drawnIn("Block Puzzle", oneWindow));
    EXPECT_TRUE(drawnIn("Do you really want to quit?", oneWindow));
    EXPECT_TRUE(drawnIn("OK", oneWindow));
    EXPECT_FALSE(drawnIn("Cancel", oneWindow));
    EXPECT_TRUE(drawnIn("Server", twoWindow));
    EXPECT_TRUE(drawnIn("Server is going to shut down, please confirm or cancle your action.", twoWindow));
    EXPECT_TRUE(drawnIn("OK", twoWindow));
    EXPECT_TRUE(drawnIn("Cancel", twoWindow));
    // Both windows are whole on the 1280x720 screen, one above the other.
    for (platform::Node* w : {&oneWindow, &twoWindow}) {
        platform::Rect r = w->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << w->Path();
    }
    // Screen y grows downwards, so the bottom edge of the first window must not pass the top edge
    // of the second.
    EXPECT_LE(oneWindow.ScreenRect().y + oneWindow.ScreenRect().h, twoWindow.ScreenRect().y);
    // -305 on four images: the sign and three digits, centred on the score's middle.
    std::vector<std::string> shown;
    for (const char* d : {"d0", "d1", "d2", "d3"}) {
        platform::Node* image = number->FindChild(d);
        // Unused digit images are deactivated rather than removed, so inactive ones are left out.
        if (image->ActiveSelf()) shown.push_back(image->GetComponent<platform::Image>()->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Digits/-", "Digits/3", "Digits/0", "Digits/5"}));

    {
        OffscreenPicture picture(*engine);
        EXPECT_TRUE(picture.Save("common_widgets.png"));
    }

    // The later dialog covers the screen: the earlier one's OK takes no press until it is answered.
    Press(*oneNode.Get(), "OnConfirm");
    // The tap was aimed at the covered button, so neither the callback nor the closing of the
    // earlier dialog may follow from it.
    EXPECT_EQ(confirms, 0);
    EXPECT_TRUE(oneNode);
    Press(*twoNode.Get(), "OnCancle");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(twoNode);
    Press(*oneNode.Get(), "OnConfirm");
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(oneNode);
}

}  // namespace
