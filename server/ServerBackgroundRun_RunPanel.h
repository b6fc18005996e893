#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Label;
}
class UIList;
class ServerRunClock;

// Tab 1 of the server window: the run time, the number of connected users and the user issues to handle.
class ServerBackgroundRun_RunPanel : public platform::Component {
public:
    platform::Label* timeText = nullptr;
    platform::Label* userNum = nullptr;
    UIList* issueList = nullptr;  // of ServerBackgroundRun_IssueItem
    platform::Node* handleIssueButton = nullptr;
    // The clock of the window that loaded this panel, set by it; the panel lives inside it.
    const ServerRunClock* server = nullptr;
    // Called when the handle button has emptied the list; set with `server`.
    std::function<void()> allIssuesHandled;
    // Seconds of the panel being shown since the last user count change, and the wait before the next.
    float refreshUserTime = 0;
    int nextRefreshUserSec = 0;

    // The window's run time as HH:MM:SS (hours not wrapped); a frame is asked for when the next second
    // turns.
    void RefreshTime();
    static std::string TimeText(float startedTime);
    // The user count and the run time, at once.
    void ResumeTime();
    // 2 to 6 new issues at the end of the list, unless it holds more than 20.
    void RandIssue();
    void ClearIssueSelect();
    // Bound to the handle button: the selected issue goes; an empty list tells the run manager.
    void OnHandleIssueBtn();
    int IssueCount() const;

    TEMPLATE_FIELDS;

protected:
    // While shown, the time text turns with each whole second of the run time and the user count moves at
    // its irregular waits of whole seconds, on the same frames while the time counts: one frame a second and
    // none in between.
    void OnEnable() override;
    void Update() override;

private:
    void RequestFrame(double gameTime);
    // The run time now, to the second (needs `server`).
    void ShowTime();
    // A frame at the next turn of the second while the run time counts on screen, else at the user count's
    // next change.
    void RequestNext();
    double lastUpdate_ = 0;  // game time of the last update
    int64_t shownSecond_ = -1;
};
