/*
 * Plays through the hand-over of the first computer parts: a hint, the mainboard page, the choice
 * of a processor, a reboot, and the flight of the parts into the My Computer icon. Each stage
 * opens the next, by a press or by its own timer, and the desktop icons stay locked until the
 * start-server tutorial step takes over. Confirming stores the processor, and a stored processor
 * keeps the hand-over from starting again. Time limits are tested by looking just before and just
 * after the moment they expire.
 */
#include "desk/Reboot.h"
#include "hardware/HardwareGetAnim.h"
#include "hardware/HardwareGetFirst.h"
#include "hardware/HardwareGetHint.h"
#include "support/DesktopFixture.h"
#include "support/FakeDriver.h"

namespace {
using Step = FTUEManager::Step;

// The hand-over of the first parts as the desktop opens it when the second guided game is over.
class FirstHardwareTest : public DesktopFixture {
protected:
    UIManager& ui() { return UIManager::Instance(); }
    bool Open(const char* screen) { return ui().FindOpen(screen) != nullptr; }
    // Looks the screen up anew on each call and gives null when it is not open, so no pointer is
    // kept across its closing.
    HardwareGetFirst* First() { return dynamic_cast<HardwareGetFirst*>(ui().FindOpen("HardwareGetFirst")); }
    // Runs the frames for a span of time at 60 per second, rounded to the nearest frame: 9.9
    // seconds are 594 frames.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // The desktop after the second guided game: at the start-server step, never stored.
    void AfterSecondGame(nlohmann::json prefs = {{"Version", "2.35"}, {"FTUE:Step", 2}}) {
        Launch(prefs);
        // The BugRush note that the desktop opened at step 2 was finished by the icon long ago.
        UIManager::Instance().CloseAllManagedUI();
        Frames(1);
        // The step is set before the event is raised, because the tutorial check set off by the
        // event decides from the current step what to open.
        FTUEManager::Instance().SetCurStep(Step::StartServer);
        GameEvents::Raise(GameEvent::DeskShown);
        Frames(1);
    }
    void Press(const std::string& name) { TapNode(main->FindDescendant(name)); }
    // An empty result means nothing has been stored; a plain 0 would not do, since 0 is a valid
    // processor index.
    std::optional<int> StoredCpu() {
        if (!platform::Prefs::HasKey("HardwareData_cpu")) return std::nullopt;
        return platform::Prefs::GetInt("HardwareData_cpu");
    }
};

TEST_F(FirstHardwareTest, WithoutAPressTheHintAndTheMainboardPageGiveWayOnTheirOwn) {
    AfterSecondGame();
    EXPECT_TRUE(Open("HardwareGetHint"));
    EXPECT_FALSE(desktop->buttonEnable);
    // The start-server note must wait, although its step is already the current one.
    EXPECT_EQ(FTUEManager::Instance().CurUI(), nullptr);
    // From here a restart comes back to the hand-over, not into the guided game.
    EXPECT_EQ(platform::Prefs::GetInt("FTUE:Step"), 5);
    // The checks at 9.9 and 10.1 seconds enclose the hint's limit of ten seconds.
    Seconds(9.9);
    EXPECT_TRUE(Open("HardwareGetHint"));
    Seconds(0.2);
    EXPECT_FALSE(Open("HardwareGetHint"));
    ASSERT_NE(First(), nullptr);
    EXPECT_TRUE(First()->memMainBoardArea->ActiveInHierarchy());
    EXPECT_FALSE(First()->cpuChooseArea->ActiveInHierarchy());
    EXPECT_FALSE(First()->confirmArea->ActiveInHierarchy());
    // Together with the next 0.2 seconds this encloses the five-second limit of the mainboard
    // page.
    Seconds(4.9);
    EXPECT_FALSE(First()->cpuChooseArea->ActiveInHierarchy());
    Seconds(0.2);
    EXPECT_FALSE(First()->memMainBoardArea->ActiveInHierarchy());
    EXPECT_TRUE(First()->cpuChooseArea->ActiveInHierarchy());
    // A page left through its timer must also leave that timer stopped, or it could fire again.
    EXPECT_FALSE(First()->MainBoardTimerRunning());
}

TEST_F(FirstHardwareTest, TheMainboardButtonBeforeFiveSecondsStopsTheTimer) {
    AfterSecondGame();
    Press("Close");
    ASSERT_NE(First(), nullptr);
    Seconds(1);
    EXPECT_TRUE(First()->MainBoardTimerRunning());
    Press("OnGetMemMainBoard");
    EXPECT_FALSE(First()->MainBoardTimerRunning());
    EXPECT_TRUE(First()->cpuChooseArea->ActiveInHierarchy());
    // The player picks a processor; the old timer must not come back and change the page later.
    Press("OnChooseCPU1");
    // The page is switched on again by hand so that a leftover timer would give itself away by
    // hiding it; six seconds are longer than its limit of five.
    First()->memMainBoardArea->SetActive(true);
    Seconds(6);
    EXPECT_TRUE(First()->memMainBoardArea->ActiveSelf());
    EXPECT_TRUE(First()->confirmArea->ActiveInHierarchy());
}

TEST_F(FirstHardwareTest, ChoosingCancellingAndChoosingAgainKeepsTheLastChoice) {
    AfterSecondGame();
    Press("Close");
    Press("OnGetMemMainBoard");
    HardwareGetFirst* first = First();
    // The items show the three offered processors from the table.
    EXPECT_EQ(first->cpuItems[0]->text->Text(), "Intel Pentium\n90 MHz");
    EXPECT_EQ(first->cpuItems[2]->text->Text(), "Cyrix 5x86\n100 MHz");
    Press("OnChooseCPU2");
    EXPECT_TRUE(first->confirmArea->ActiveInHierarchy());
    EXPECT_TRUE(first->selectFrame[2]->ActiveSelf());
    // While the confirm area is open, the processor buttons are locked, so the choice cannot
    // change behind the question.
    for (auto* button : first->cpuButtons) EXPECT_FALSE(button->Interactable());
    // A disabled processor does not change the choice.
    Press("OnChooseCPU0");
    EXPECT_EQ(first->selectIndex, 2);
    Press("OnCancleBtn");
    EXPECT_FALSE(first->confirmArea->ActiveInHierarchy());
    // Cancelling takes back all marks of the choice: the confirm area closes, no frame stays lit
    // and the buttons work again.
    for (auto* frame : first->selectFrame) EXPECT_FALSE(frame->ActiveSelf());
    for (auto* button : first->cpuButtons) EXPECT_TRUE(button->Interactable());
    // Choosing alone stores nothing; the value is written on confirmation.
    EXPECT_EQ(StoredCpu(), std::nullopt);
    Press("OnChooseCPU0");
    EXPECT_TRUE(first->selectFrame[0]->ActiveSelf());
    EXPECT_FALSE(first->selectFrame[2]->ActiveSelf());
    Press("OnConfirmBtn");
    // The choice must reach both the stored preferences and the hardware data in memory, otherwise
    // the two would disagree until the next start.
    EXPECT_EQ(StoredCpu(), 0);
    EXPECT_EQ(data->hardware->cpu, 0);
    EXPECT_FALSE(Open("HardwareGetFirst"));
    EXPECT_TRUE(Open("Reboot"));
}

TEST_F(FirstHardwareTest, TheRebootFliesThePartsIntoMyComputerAndStartsTheServerStep) {
    AfterSecondGame();
    Press("Close");
    Press("OnGetMemMainBoard");
    Press("OnChooseCPU1");
    Press("OnConfirmBtn");
    // The checks at 2.9 and 3.1 seconds enclose the reboot's three seconds.
    Seconds(2.9);
    EXPECT_FALSE(Open("HardwareGetAnim"));
    Seconds(0.2);
    EXPECT_FALSE(Open("Reboot"));
    auto* anim = dynamic_cast<HardwareGetAnim*>(ui().FindOpen("HardwareGetAnim"));
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->cpuImage->GetNode()->GetComponent<platform::Image>(), anim->cpuImage);
    // The picture belongs to processor 1, so the confirmed choice has been carried through the
    // reboot into the animation.
    EXPECT_EQ(anim->cpuImage->sprite, "Hardware/cpu_amd_k5_100");
    // Still for three seconds, no start-server note or hint meanwhile, icons locked.
    engine->Layout();
    // The resting position is noted as the reference for the check that the parts have not yet
    // moved.
    const platform::Vec2 start = anim->items[0]->ScreenRect().Center();
    Seconds(2.7);
    engine->Layout();
    EXPECT_EQ(anim->items[0]->ScreenRect().Center().x, start.x);
    Seconds(0.2);
    // About three seconds into the animation the desktop is still locked and no tutorial note is
    // open.
    EXPECT_FALSE(desktop->buttonEnable);
    EXPECT_EQ(FTUEManager::Instance().CurUI(), nullptr);
    // Then the parts close in on the icon and shrink.
    Seconds(0.6);
    engine->Layout();
    const platform::Vec2 icon = desktop->iconMyComputer->ScreenRect().Center();
    for (platform::Node* item : anim->items) {
        const platform::Vec2 at = item->ScreenRect().Center();
        // The horizontal and vertical distances are added, so each part has to be within 40 pixels
        // of the icon in total.
        EXPECT_LT(std::abs(at.x - icon.x) + std::abs(at.y - icon.y), 40) << item->Name();
        EXPECT_LT(item->LocalScale().x, 0.1f) << item->Name();
    }
    // The parts fade after they have arrived: about 3.6 seconds in they are still opaque, and 0.4
    // seconds later they are fully transparent.
    EXPECT_EQ(anim->canvasGroup->alpha, 1);
    Seconds(0.4);
    EXPECT_EQ(anim->canvasGroup->alpha, 0);
    // Being invisible does not end the animation screen; it stays open, and with it the desktop
    // lock, until it closes about five seconds in.
    EXPECT_TRUE(Open("HardwareGetAnim"));
    Seconds(1.3);
    EXPECT_FALSE(Open("HardwareGetAnim"));
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(FTUEManager::Instance().CurStep(), Step::StartServer);
    ASSERT_NE(FTUEManager::Instance().CurUI(), nullptr);
    EXPECT_EQ(FTUEManager::Instance().CurUI()->GetNode()->Name(), "UIFTUEStartServer");
    // The note must be opened exactly once, by the end of the hand-over.
    EXPECT_EQ(CountOnDesk("UIFTUEStartServer"), 1);
}

// In a window the loop sleeps while nothing is live: with the pointer left still after the confirm press,
// the reboot and the parts' flight still end on time and the server step begins.
TEST_F(FirstHardwareTest, OnTheWindowsSleepingLoopThePartsLandOnTimeWithThePointerStill) {
    AfterSecondGame();
    Press("Close");
    Press("OnGetMemMainBoard");
    Press("OnChooseCPU1");
    Press("OnConfirmBtn");
    // All presses are made before the loop takes over, so from here on there is no input to wake
    // it and the screens' own timing has to keep it running.
    FakeDriver driver(false);
    engine->SetRenderer(&driver.renderer);
    platform::MainLoop loop(*engine, driver);
    // The reboot's 3 seconds, the parts' 5.1 and a little to spare.
    ASSERT_TRUE(Open("Reboot"));
    while (driver.now < 9 && (Open("Reboot") || Open("HardwareGetAnim"))) ASSERT_TRUE(loop.Iterate());
    EXPECT_FALSE(Open("HardwareGetAnim")) << "the parts still fly " << driver.now << " s after the press";
    EXPECT_TRUE(desktop->buttonEnable);
    ASSERT_NE(FTUEManager::Instance().CurUI(), nullptr);
    EXPECT_EQ(FTUEManager::Instance().CurUI()->GetNode()->Name(), "UIFTUEStartServer");
    // The reboot and the flight take about 8.1 seconds together, so an end before 8 means a stage
    // was cut short; the loop above gives up at 9.
    EXPECT_GT(driver.now, 8) << "the hand-over ended early";
    // The renderer belongs to the local driver, so it is detached before the driver is destroyed.
    engine->SetRenderer(nullptr);
}

TEST_F(FirstHardwareTest, ASecondTutorialCheckDuringTheHandOverOpensNothingMore) {
    AfterSecondGame();
    // The empty string stands for the state before the first press, so the check is repeated at
    // every stage from the hint to the reboot.
    for (const char* press : {"", "Close", "OnGetMemMainBoard", "OnChooseCPU0", "OnConfirmBtn"}) {
        SCOPED_TRACE(press);
        if (*press) Press(press);
        GameEvents::Raise(GameEvent::DeskShown);
        Frames(1);
        // Exactly one of the three screens may be open: 2 would mean a second hand-over was
        // started, and 0 that the running one was lost.
        EXPECT_EQ(CountOnDesk("HardwareGetHint") + CountOnDesk("HardwareGetFirst") + CountOnDesk("Reboot"),
                  1);
        EXPECT_EQ(CountOnDesk("UIFTUEStartServer"), 0);
    }
}

TEST_F(FirstHardwareTest, PartsReceivedBeforeARestartAreNotHandedOverAgain) {
    // A stored processor is the sign that the parts were received, so the desktop goes straight to
    // the start-server note.
    AfterSecondGame({{"Version", "2.35"}, {"FTUE:Step", 2}, {"HardwareData_cpu", 2}});
    EXPECT_FALSE(Open("HardwareGetHint"));
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(CountOnDesk("UIFTUEStartServer"), 1);
}

TEST_F(FirstHardwareTest, AProcessorWithoutATableRowKeepsTheTemplatesPicture) {
    Launch({{"Version", "2.35"}, {"FTUE:Step", 8}});
    platform::Node* node = Instantiate("Item", R"({"rect": {"size": [100, 100]},
        "components": [{"type": "HardwareGetFirst_CPUItem", "image": "image", "text": "text"}],
        "children": [{"name": "image", "rect": {"size": [10, 10]},
                      "components": [{"type": "Image", "sprite": "Hardware/cpu_blank"}]},
                     {"name": "text", "rect": {}, "components": [{"type": "Label", "text": "Processor"}]}]})",
                                       desktop->GetNode());
    auto* item = node->GetComponent<HardwareGetFirst_CPUItem>();
    // No table row exists for 99, so the text, the sprite and the size of the picture must all
    // stay as the template set them.
    item->SetInfo(99);
    EXPECT_EQ(item->text->Text(), "Processor");
    EXPECT_EQ(item->image->sprite, "Hardware/cpu_blank");
    EXPECT_EQ(node->Find("image")->Layout()->sizeDelta, (platform::Vec2{10, 10}));
    // The failed lookup must not spoil the item: a valid index afterwards still fills in both text
    // and picture.
    item->SetInfo(2);
    EXPECT_EQ(item->text->Text(), "Cyrix 5x86\n100 MHz");
    EXPECT_EQ(item->image->sprite, "Hardware/cpu_cyrix_5x86_100");
}

}  // namespace
