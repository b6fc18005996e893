#include "server/ServerBackgroundRun_ConsolePanel.h"

#include "errors/ServerText.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

void ServerBackgroundRun_ConsolePanel::Read(platform::TemplateReader& r) {
    r.Ref("consoleText", consoleText);
}

void ServerBackgroundRun_ConsolePanel::Write(platform::TemplateWriter& w) const {
    w.Ref("consoleText", consoleText);
}

platform::Routine ServerBackgroundRun_ConsolePanel::StartServerTextRoutine() {
    serverLogLines = ServerText::LoadServerLog();
    for (const std::string& line : serverLogLines) {
        if (consoleText) consoleText->SetText(consoleText->Text() + line + "\n");
        co_await platform::WaitSeconds(0.5);
    }
}

REGISTER_COMPONENT(ServerBackgroundRun_ConsolePanel, ServerBackgroundRun_ConsolePanel) {}
