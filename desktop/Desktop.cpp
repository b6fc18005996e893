/*
 * Runs the desktop: its clock, its icons, and the buttons that open panels and mini-games.
 * buttonEnable gates most of the button handlers; it goes off when a mini-game is entered or the
 * parts are handed over, and on again when a mini-game is left. Which icons show is asked of the
 * tutorial at Start and again at later steps, not remembered here. Other code follows the desktop
 * through the events it raises.
 */
#include "desktop/Desktop.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "desk/GameContext.h"
#include "desk/GameEvents.h"
#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desk/GameEntry.h"
#include "desktop/StartMenu.h"
#include "foundation/UIManager.h"
#include "minigames/bug_rush/MiniGameBugRush.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/app/Engine.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "server/ServerRunManager.h"
#include "services/NewUserStep.h"

namespace {

// A const reference: the desktop asks the tutorial what to show but does not change its state
// through this.
const FTUEManager& Tutorial() {
    return FTUEManager::Instance();
}

// A node the template left out is skipped, so callers need no check of their own.
void ShowNode(platform::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

template <class V>
void Desktop::Fields(V& v) {
    v("timeText", timeText);
    v("iconMyComputer", iconMyComputer);
    v("iconServer", iconServer);
    v("bugRushButton", bugRushButton);
    v("serverMissionBar", serverMissionBar);
    v("miniGameZone", miniGameZone);
    v("iconShop", iconShop);
}

DEFINE_TEMPLATE_FIELDS(Desktop);

void Desktop::Awake() {
    Instance = this;
    SetCurrent(this);
    // The subscription lasts as long as this handle, so it is kept in a member.
    miniGames_ = MiniGameManager::Instance().AddListener(this);
}

void Desktop::OnDestroy() {
    // Dropped first, so no mini-game notification reaches a desktop that is being taken down.
    miniGames_.Reset();
    Forget(this);
    // Another desktop may have set Instance in its Awake already; its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void Desktop::OnMiniGameEntered(IMiniGame&) {
    buttonEnable = false;
}

void Desktop::OnMiniGameLeft(bool closedFromOutside) {
    buttonEnable = true;
    // Whether or not a server runs: a game that hid the mini-game icons (the unlimited BugRush) gets them
    // back.
    CheckMiniGameZoneActive();
    if (closedFromOutside) GameEvents::Raise(GameEvent::DeskShown);
}

void Desktop::Start() {
    ClockStep();
    CheckMiniGameZoneActive();
    ShowNode(iconShop, Tutorial().ShowsWholeDesktop());
    ShowNode(iconServer, Tutorial().ShowsServerIcon());
    ShowNode(bugRushButton, Tutorial().ShowsBugRushButton());
    // Raised last, so listeners find the icons already set.
    GameEvents::Raise(GameEvent::DeskShown);
}

void Desktop::Update() {
    ClockStep();
}

void Desktop::ClockStep() {
    platform::Engine& engine = platform::Engine::Get();
    double time = engine.GetTime().time;
    auto utc = engine.GetClock().UtcNow();
    // A negative value marks the first step. Both references are set back by one frame, so the two
    // clocks start in agreement and this is not taken for a clock set by hand.
    if (lastClockUpdate < 0) {
        lastClockUpdate = time - engine.GetTime().deltaTime;
        lastClockUtc = utc - std::chrono::duration_cast<platform::TimePoint::duration>(
                                 std::chrono::duration<double>(engine.GetTime().deltaTime));
    }
    // The world's clock moved on its own (set by hand): shown at the first frame after, however soon.
    using namespace std::chrono;
    const double worldSeconds = duration<double>(utc - lastClockUtc).count();
    // If UTC jumps by 3600 seconds while engine time moves by 0.02, the difference is far above 1
    // and the text is renewed at once.
    const bool set = std::abs(worldSeconds - (time - lastClockUpdate)) > 1;
    // Otherwise the text is renewed only when more than a second has passed since the last time.
    if (time - lastClockUpdate <= 1 && !set) return;
    platform::LocalDateTime now = platform::Clock::ToLocal(utc);
    if (timeText) timeText->SetText(fmt::format("{:02}:{:02}", now.hour, now.minute));
    lastClockUpdate = time;
    lastClockUtc = utc;
    // Time zones are whole minutes from UTC, so the shown minute turns with UTC's. A loop that sleeps
    // while nothing happens wakes for it (a little after, so the step above sees the new minute).
    double intoMinute = duration<double>(utc.time_since_epoch() % minutes(1)).count();
    // At 50 seconds into the minute the next frame is asked for 10.05 seconds ahead. At 59.5 the
    // lower bound gives 1.05 instead of 0.55, which is long enough to pass the one-second limit
    // above.
    double untilTurn = std::max(60.0 - intoMinute, 1.0) + 0.05;
    GetNode()->GetScene()->RequestFrameAt(time + untilTurn);
}

void Desktop::OnBtnStart() {
    StartMenu::Toggle(GetNode());
}

void Desktop::OnBtnMyComputer() {
    if (!buttonEnable || !Tutorial().ShowsWholeDesktop()) return;
    UIManager::Instance().ShowUIDeskPanel("UIMyComputer");
}

void Desktop::OnBtnMyDocument() {}

void Desktop::OnBtnRecycleBin() {}

void Desktop::OnBtnHardwareShop() {
    // An open shop is not opened a second time.
    if (!buttonEnable || UIManager::Instance().FindOpen("UIHardwareShop")) return;
    UIManager::Instance().ShowUIDeskPanel("UIHardwareShop");
}

void Desktop::OnBtnServer() {
    if (!buttonEnable || ServerRunManager::Instance().IsRunning()) return;
    // Without a current entry the mode is not switched, but the hint still goes and the event is
    // still raised.
    if (GameEntry* entry = GameEntry::Current()) entry->EnterGameModeBackgroundRun();
    HintManager::Instance().Hide("StartServer");
    GameEvents::Raise(GameEvent::ServerIconTapped);
}

void Desktop::OnBugRushBtn() {
    if (!buttonEnable || MiniGameManager::Instance().InGame()) return;
    if (!Tutorial().OpensBugRush()) return;
    HintManager::Instance().DestroyAll();
    // Entering notifies this desktop through OnMiniGameEntered, so the buttons are already off
    // when the event below is raised.
    MiniGameManager::Instance().EnterGame(
        std::make_unique<MiniGame::BugRush::MiniGameBugRush>(MiniGame::BugRush::EGameMode::Menu));
    GameEvents::Raise(GameEvent::BugRushButtonTapped);
}

void Desktop::OnBtnServerMissionBar() {
    if (!buttonEnable) return;
    ShowNode(serverMissionBar, false);
    ServerRunManager::Instance().SetServerVisible(true);
}

// Shared by the four mini-game icons. The check comes first, so a tap while the buttons are off
// leaves the user step and the hints untouched.
void Desktop::OpenMiniGame(const char* windowName) {
    if (!buttonEnable) return;
    NewUserStep::Step(7);
    HintManager::Instance().DestroyAll();
    UIManager::Instance().ShowUIDeskPanel(windowName);
}

void Desktop::OnBtnMiniGameBlock() {
    OpenMiniGame("UIMiniGameBlockPuzzle");
}
void Desktop::OnBtnMineSweeper() {
    OpenMiniGame("UIMiniGameMineSweeper");
}
void Desktop::OnBtnMiniGameFreeCell() {
    OpenMiniGame("UIMiniGameFreeCell");
}
// The handler's name and the window's differ, so a search for one does not find the other.
void Desktop::OnBtnMiniGameVelaro() {
    OpenMiniGame("UIMiniGameMirrapix");
}

void Desktop::BeginFirstGuidedGame() {
    if (GameEntry* entry = GameEntry::Current()) entry->EnterGameModeBugRushFirstTime();
}

// Only ever turns icons on; one the tutorial does not allow yet is left as it is, not hidden.
void Desktop::ShowTutorialIcons() {
    if (Tutorial().ShowsBugRushButton()) ShowNode(bugRushButton, true);
    if (Tutorial().ShowsServerIcon()) ShowNode(iconServer, true);
}

void Desktop::OpenPartsHandOver() {
    // The icons wait for the end of the flying parts, which unlocks them.
    buttonEnable = false;
    UIManager::Instance().ShowUIDeskPanel("HardwareGetHint");
}

void Desktop::ShowMiniGameZone(bool shown) {
    ShowNode(miniGameZone, shown);
}

void Desktop::ShowServerMissionBar(bool shown) {
    ShowNode(serverMissionBar, shown);
}

// Unlike ShowMiniGameZone, this takes the answer from the tutorial, so it can hide the zone as
// well as bring it back.
void Desktop::CheckMiniGameZoneActive() {
    ShowNode(miniGameZone, Tutorial().ShowsWholeDesktop());
}

void Desktop::ShowIconsAfterTutorial() {
    if (!Tutorial().ShowsWholeDesktop()) return;
    CheckMiniGameZoneActive();
    ShowNode(iconShop, true);
}

// Offered only on an idle desktop: no setup due, no mini-game, no running server, buttons on, and
// the tutorial agreeing. Calling it again while the hint is live adds no second bubble, because
// Show refuses a live name.
void Desktop::CheckStartServerHint() {
    if (GameContext::SetupDue() || MiniGameManager::Instance().InGame() || ServerRunManager::Instance().IsRunning() ||
        !buttonEnable || !Tutorial().OffersStartServerHint())
        return;
    HintManager::Instance().Show("StartServer", iconServer, HintManager::Type::LeftBottom);
}

// Handlers are registered under these strings, so renaming a method does not change the name it is
// bound by.
REGISTER_COMPONENT(Desktop, Desktop) {
    type.Handler("OnBtnStart", &Desktop::OnBtnStart)
        .Handler("OnBtnMyComputer", &Desktop::OnBtnMyComputer)
        .Handler("OnBtnMyDocument", &Desktop::OnBtnMyDocument)
        .Handler("OnBtnRecycleBin", &Desktop::OnBtnRecycleBin)
        .Handler("OnBtnHardwareShop", &Desktop::OnBtnHardwareShop)
        .Handler("OnBtnServer", &Desktop::OnBtnServer)
        .Handler("OnBugRushBtn", &Desktop::OnBugRushBtn)
        .Handler("OnBtnServerMissionBar", &Desktop::OnBtnServerMissionBar)
        .Handler("OnBtnMiniGameBlock", &Desktop::OnBtnMiniGameBlock)
        .Handler("OnBtnMineSweeper", &Desktop::OnBtnMineSweeper)
        .Handler("OnBtnMiniGameFreeCell", &Desktop::OnBtnMiniGameFreeCell)
        .Handler("OnBtnMiniGameVelaro", &Desktop::OnBtnMiniGameVelaro);
}
