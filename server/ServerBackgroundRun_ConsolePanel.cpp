#include "server/ServerBackgroundRun_ConsolePanel.h"

#include "foundation/Localization.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"
#include "server/ServerText.h"

void ServerBackgroundRun_ConsolePanel::Read(platform::TemplateReader& r) {
    r.Ref("consoleText", consoleText);
}

platform::Routine ServerBackgroundRun_ConsolePanel::StartServerTextRoutine() {
    const std::string path =
        "Localization/ServerLog_" + std::string(platform::LanguageName(Localization::language));
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) platform::Log::Error("can't find text asset " + path);
    serverLogLines = ServerText::SplitLines(text ? *text : "");
    for (const std::string& line : serverLogLines) {
        if (consoleText) consoleText->SetText(consoleText->Text() + line + "\n");
        co_await platform::WaitSeconds(0.5);
    }
}

REGISTER_COMPONENT(ServerBackgroundRun_ConsolePanel, ServerBackgroundRun_ConsolePanel) {}
