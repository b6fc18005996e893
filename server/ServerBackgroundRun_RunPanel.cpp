/*
 * Shows the run time, the user count and the issue list, and asks for a frame only when something
 * is due to change. OnEnable and Update end in RequestNext, which books the next frame; Update
 * then refreshes what is due and books again. RefreshTime and ResumeTime redraw at once and don't
 * wait for that frame. The issues stand apart from this timing: RandIssue adds them in batches and
 * the handle button removes them one at a time.
 */
#include "server/ServerBackgroundRun_RunPanel.h"

#include <fmt/format.h>

#include "desk/GameContext.h"
#include "foundation/UIList.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"
#include "server/ServerRunClock.h"
#include "server/ServerBackgroundRun_IssueItem.h"
#include "server/UserIssueManager.h"
#include "server/UserNumSimulate.h"
#include "services/Analytics.h"

template <class V>
void ServerBackgroundRun_RunPanel::Fields(V& v) {
    v("timeText", timeText);
    v("userNum", userNum);
    v("issueList", issueList);
    v("handleIssueButton", handleIssueButton);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun_RunPanel);

namespace {
double GameTime() {
    return platform::Engine::Get().GetTime().time;
}
// A frame at the exact turn could still see the second before it in the run time's float.
constexpr double kPastTheTurn = 0.002;
// How far before its moment the user count may change, so that it changes on the frame of a second's turn.
constexpr float kTurnSlack = 0.05f;
}  // namespace

void ServerBackgroundRun_RunPanel::RequestFrame(double gameTime) {
    if (platform::Scene* scene = GetNode()->GetScene()) scene->RequestFrameAt(gameTime);
}

void ServerBackgroundRun_RunPanel::OnEnable() {
    // The time hidden is not counted towards the next user change.
    lastUpdate_ = GameTime();
    // No real second equals -1, so the next Update redraws the time; until then RequestNext goes
    // by the user wait.
    shownSecond_ = -1;
    RequestNext();
}

void ServerBackgroundRun_RunPanel::Update() {
    const double now = GameTime();
    // Counts the game time since the last update, however far apart the frames are.
    refreshUserTime += float(now - lastUpdate_);
    lastUpdate_ = now;
    if (server && int64_t(std::max(0.0, server->RunTime())) != shownSecond_) ShowTime();
    // Its waits are whole seconds: while the run time counts, the change comes on the frame of a second's
    // turn, a hair before the wait is over.
    if (refreshUserTime + kTurnSlack > float(nextRefreshUserSec)) {
        UserNumSimulate& users = UserNumSimulate::Instance();
        // The simulation gets the time that really passed, so this must precede the reset to 0;
        // the next wait is then picked from the new count.
        users.UpdateIncTimeSec(refreshUserTime);
        if (userNum) userNum->SetText(std::to_string(users.CurUserNum()));
        refreshUserTime = 0;
        platform::Random& random = GameContext::Rng();
        // The upper ends are excluded: above 30 users the wait is 1 or 2 seconds, otherwise 2 to
        // 7.
        nextRefreshUserSec = users.CurUserNum() > 30 ? random.Range(1, 3) : random.Range(2, 8);
    }
    RequestNext();
}

std::string ServerBackgroundRun_RunPanel::TimeText(float startedTime) {
    const int64_t s = int64_t(std::max(0.f, startedTime));
    // 3725 seconds give 01:02:05, and 360000 give 100:00:00.
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s % 3600) / 60, s % 60);
}

void ServerBackgroundRun_RunPanel::ShowTime() {
    // A negative run time counts as 0, just as in Update's comparison; if the two differed, the
    // text would be set again every frame.
    shownSecond_ = int64_t(std::max(0.0, server->RunTime()));
    if (timeText) timeText->SetText(TimeText(float(shownSecond_)));
}

void ServerBackgroundRun_RunPanel::RefreshTime() {
    if (!server) return;
    ShowTime();
    RequestNext();
}

void ServerBackgroundRun_RunPanel::RequestNext() {
    // Hidden, the panel asks again when it is shown.
    if (!GetNode()->ActiveInHierarchy()) return;
    // With second 12 on screen, the frame is booked 0.002 seconds after the run time reaches 13.
    // In the other case, a wait of 5 with 3.5 already counted books it 1.502 seconds after
    // lastUpdate_.
    if (server && shownSecond_ >= 0 && server->ClockShown())
        RequestFrame(server->GameTimeAtRunTime(double(shownSecond_ + 1)) + kPastTheTurn);
    else
        RequestFrame(lastUpdate_ + std::max(0.f, float(nextRefreshUserSec) - refreshUserTime) + kPastTheTurn);
}

void ServerBackgroundRun_RunPanel::ResumeTime() {
    if (userNum) userNum->SetText(std::to_string(UserNumSimulate::Instance().CurUserNum()));
    RefreshTime();
}

int ServerBackgroundRun_RunPanel::IssueCount() const {
    return issueList ? int(issueList->items.size()) : 0;
}

void ServerBackgroundRun_RunPanel::RandIssue() {
    // Checked once before the batch: a list of 20 can still grow to 26, while one of 21 gets
    // nothing.
    if (!issueList || issueList->items.size() > 20) return;
    const int n = GameContext::Rng().Range(2, 7);
    for (int i = 0; i < n; ++i) {
        auto* item = issueList->CreateItem<ServerBackgroundRun_IssueItem>();
        if (!item) break;
        // The callback holds a plain pointer to this panel, so an item must not be selected after
        // the panel is gone.
        item->clearListSelection = [this] { ClearIssueSelect(); };
        item->ClearSelect();
        if (item->text) item->text->SetText(UserIssueManager::Instance().GetRandomIssueText());
    }
    Analytics::EventUserIssue("rand");
}

void ServerBackgroundRun_RunPanel::ClearIssueSelect() {
    if (!issueList) return;
    for (auto& ref : issueList->items)
        if (auto* item = dynamic_cast<ServerBackgroundRun_IssueItem*>(ref.Get())) item->ClearSelect();
}

void ServerBackgroundRun_RunPanel::OnHandleIssueBtn() {
    if (issueList) {
        for (size_t i = 0; i < issueList->items.size(); ++i) {
            auto* item = dynamic_cast<ServerBackgroundRun_IssueItem*>(issueList->items[i].Get());
            if (item && item->isSelect) {
                issueList->RemoveItem(int(i));
                // One removal per press; the list has just changed under the index, so the loop
                // must not go on.
                break;
            }
        }
        // Tested on every press, even when nothing was selected, so a press on an empty list
        // reports it too.
        if (issueList->items.empty() && allIssuesHandled) allIssuesHandled();
    }
    Analytics::EventUserIssue("handle");
}

REGISTER_COMPONENT(ServerBackgroundRun_RunPanel, ServerBackgroundRun_RunPanel) {
    type.Handler("OnHandleIssueBtn", &ServerBackgroundRun_RunPanel::OnHandleIssueBtn);
}
