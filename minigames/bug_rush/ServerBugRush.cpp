/*
 * Drives the server window: StartServer types out the boot log, sets isServerStart and launches
 * the clock, then swaps the console for the charts and launches the score line. Both loops run as
 * routines of this window. Speed factor, count-down and stability are pushed in from outside,
 * while the score line reads the error manager by itself. Stop clears isServerStart to end the
 * clock and hides the node.
 */
#include "minigames/bug_rush/ServerBugRush.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "desk/FTUEManager.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "foundation/SceneNodeUtil.h"
#include "minigames/bug_rush/BugRushErrorManager.h"
#include "platform/app/Engine.h"
#include "platform/charts/LineChart.h"
#include "platform/charts/RingChart.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

namespace MiniGame::BugRush {

template <class V>
void ServerBugRush::Fields(V& v) {
    v("consoleText", consoleText);
    v("timeText", timeText);
    v("title", title);
    v("countDownText", countDownText);
    v("chartStability", chartStability);
    v("chartScore", chartScore);
}

DEFINE_TEMPLATE_FIELDS(ServerBugRush);

// Charts and count-down stay hidden until StartServer reaches them.
void ServerBugRush::Start() {
    SceneNodeUtil::SetActive(chartStability, false);
    SceneNodeUtil::SetActive(chartScore, false);
    SceneNodeUtil::SetActive(countDownText, false);
    if (title) title->SetText(Localization::Get("ApplicationNameBugRush"));
    SetTimeScale(1);
}

platform::Routine ServerBugRush::StartServer(EGameMode gameMode, int limitSec) {
    serverLogLines = ServerText::LoadServerLog();
    startedTime = 0;
    if (consoleText) consoleText->SetText("");
    GetNode()->SetActive(true);
    // A log of ten lines takes about 3 seconds.
    for (const std::string& line : serverLogLines) {
        if (consoleText) consoleText->SetText(consoleText->Text() + line + "\n");
        co_await platform::WaitSeconds(0.3);
    }
    // Set before ClockRoutine starts, whose loop would otherwise end at its first test.
    isServerStart = true;
    StartRoutine(ClockRoutine());
    if (gameMode == EGameMode::LimitTime) {
        SceneNodeUtil::SetActive(countDownText, true);
        UpdateCountDown(limitSec);
    }
    co_await platform::WaitSeconds(0.5);
    SceneNodeUtil::SetActive(chartStability, true);
    SceneNodeUtil::SetActive(chartScore, true);
    SceneNodeUtil::SetActive(consoleText, false);
    StartRoutine(UpdateScoreRoutine());
}

platform::Routine ServerBugRush::ClockRoutine() {
    // Every frame while the server runs (the window goes with it, or the game stops it).
    while (isServerStart) {
        co_await platform::WaitFrame();
        // Stop may have come during the wait; without this test one more frame would be added to
        // the final time.
        if (!isServerStart) break;
        // A frame of 0.02 seconds at factor 5 adds 0.1 to the clock.
        const double step = double(platform::Engine::Get().GetTime().deltaTime) * timeScale;
        refreshTime += step;
        startedTime += step;
        // The label is rewritten only after more than 0.2 scaled seconds, which at low factors
        // saves a text change on many frames.
        if (refreshTime > 0.2) {
            refreshTime = 0;
            if (timeText) timeText->SetText(ClockText(startedTime));
        }
    }
}

std::string ServerBugRush::ClockText(double seconds) {
    // Negative time shows as zero; 3725.9 is cut to 3725 and gives 01:02:05.
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s % 3600) / 60, s % 60);
}

std::string ServerBugRush::CountDownText(int limitTime) {
    // 125 gives 02:05.
    return fmt::format("{:02}:{:02}", limitTime / 60, limitTime % 60);
}

void ServerBugRush::SetTimeScale(int factor) {
    timeScale = factor;
    if (!title) return;
    std::string text = Localization::Get("ApplicationNameBugRush");
    if (factor > 1) text += ServerText::Format("BugRushHintFormat", {std::to_string(factor)});
    title->SetText(text);
}

void ServerBugRush::Stop() {
    isServerStart = false;
    GetNode()->SetActive(false);
}

void ServerBugRush::UpdateCountDown(int limitTime) {
    if (countDownText) countDownText->SetText(CountDownText(limitTime));
}

int ServerBugRush::StabilityFor(int errorScore) {
    // A score of 30 gives 70; 130 would give -30 and is held at 0.
    return std::clamp(100 - errorScore, 0, 100);
}

platform::Color ServerBugRush::StabilityColor(int stability) {
    if (stability >= 80) return {0, 255, 0, 255};
    if (stability >= 40) return {255, 235, 4, 255};
    return {255, 0, 0, 255};
}

void ServerBugRush::UpdateStability(int errorScore) {
    if (!chartStability) return;
    const int stability = StabilityFor(errorScore);
    chartStability->SetValue(float(stability));
    chartStability->SetPaletteColor(0, StabilityColor(stability));
}

platform::Routine ServerBugRush::UpdateScoreRoutine() {
    for (;;) {
        // Waits first, so the first point comes one interval after the charts appear; the loop has
        // no exit of its own and depends on the window.
        co_await platform::WaitSeconds(scoreUpdateInterval);
        if (chartScore)
            chartScore->AddData(0, errorManager ? float(errorManager->totalSolvedErrorScore) : 0.f);
    }
}

void ServerBugRush::OnBringToFrontBtn() {
    if (FTUEManager::Instance().AllFinished()) GetNode()->SetAsLastSibling();
}

}  // namespace MiniGame::BugRush

REGISTER_COMPONENT(ServerBugRush, MiniGame::BugRush::ServerBugRush) {
    type.Handler("OnBringToFrontBtn", &MiniGame::BugRush::ServerBugRush::OnBringToFrontBtn);
}
