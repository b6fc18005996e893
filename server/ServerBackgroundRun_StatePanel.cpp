/*
 * Shows one server state as an icon and a sentence: SetServerState hides the icons, switches on
 * the one at the state's position and takes the sentence from StateText.
 */
#include "server/ServerBackgroundRun_StatePanel.h"

#include "foundation/Localization.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ServerBackgroundRun_StatePanel::Fields(V& v) {
    v("stateIcons", stateIcons);
    v("stateText", stateText);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun_StatePanel);

std::string ServerBackgroundRun_StatePanel::StateText(ServerState serverState) {
    switch (serverState) {
        case ServerState::Starting:
            return "Server is starting, please wait...";
        case ServerState::Success:
            // Only this sentence is looked up by key; the other three are fixed English text.
            return Localization::Get("ServerAllErrorsClearHint");
        case ServerState::Error:
            return "Server encountered errors, if not be solved, the system will crash in blue screen later!";
        case ServerState::UserIssue:
            return "Some user issues are waiting for handle.";
    }
    return "";
}

void ServerBackgroundRun_StatePanel::SetServerState(ServerState serverState) {
    for (platform::Node* icon : stateIcons)
        if (icon) icon->SetActive(false);
    // The enum value is the index, so the icon list must keep the enum's order. With a list of
    // three, state 3 shows no icon and only its sentence changes.
    const size_t index = size_t(serverState);
    if (index < stateIcons.size() && stateIcons[index]) stateIcons[index]->SetActive(true);
    if (stateText) stateText->SetText(StateText(serverState));
}

REGISTER_COMPONENT(ServerBackgroundRun_StatePanel, ServerBackgroundRun_StatePanel) {}
