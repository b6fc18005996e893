#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "server/ServerState.h"

namespace platform {
class Label;
}

// The status line of the server window: an icon and a sentence for the server's state.
class ServerBackgroundRun_StatePanel : public platform::Component {
public:
    // One per state, in the order Starting, Success, Error, UserIssue.
    std::vector<platform::Node*> stateIcons;
    platform::Label* stateText = nullptr;

    void SetServerState(ServerState serverState);
    // The sentence shown for a state.
    static std::string StateText(ServerState serverState);

    TEMPLATE_FIELDS;
};
