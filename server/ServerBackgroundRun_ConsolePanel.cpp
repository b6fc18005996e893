/*
 * Prints the boot log into one label as a timed coroutine: each run loads the lines afresh, then
 * appends them one by one with a half-second pause after each.
 */
#include "server/ServerBackgroundRun_ConsolePanel.h"

#include "errors/ServerText.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ServerBackgroundRun_ConsolePanel::Fields(V& v) {
    v("consoleText", consoleText);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun_ConsolePanel);

platform::Routine ServerBackgroundRun_ConsolePanel::StartServerTextRoutine() {
    serverLogLines = ServerText::LoadServerLog();
    for (const std::string& line : serverLogLines) {
        // The label's present text is kept and extended, so anything already in it stays above the
        // log.
        if (consoleText) consoleText->SetText(consoleText->Text() + line + "\n");
        co_await platform::WaitSeconds(0.5);
    }
}

REGISTER_COMPONENT(ServerBackgroundRun_ConsolePanel, ServerBackgroundRun_ConsolePanel) {}
