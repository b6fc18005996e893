#pragma once
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Label;
}
class UIList;
class ServerBackgroundRun;

// Tab 1 of the server window: the run time, the number of connected users and the user issues to handle.
class ServerBackgroundRun_RunPanel : public platform::Component {
public:
    platform::Label* timeText = nullptr;
    platform::Label* userNum = nullptr;
    UIList* issueList = nullptr;  // of ServerBackgroundRun_IssueItem
    platform::Node* handleIssueButton = nullptr;
    // The window that loaded this panel, set by it; the panel lives inside it.
    ServerBackgroundRun* server = nullptr;
    float refreshTime = 0;
    float refreshUserTime = 0;
    int nextRefreshUserSec = 0;

    // The window's run time as HH:MM:SS (hours not wrapped).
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

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;
    // Its time text and user count follow the run frame by frame.
    bool NeedsTicks() const override { return true; }

protected:
    void Update() override;
};
