#pragma once
#include "foundation/UI.h"
#include "platform/ui/Label.h"

// The Start button's menu, above the taskbar at its left: sound on or off (kept in the preferences) and
// shutting the computer down. A press anywhere else closes it.
class StartMenu : public UI {
public:
    // The preferences key of the sound setting: 1 on (also when missing), 0 off.
    static constexpr const char* SoundKey = "Sound";

    platform::Label* soundText = nullptr;

    // The Start button's click: opens the menu on the desktop's node `desk`, or closes it when it is open.
    static void Toggle(platform::Node* desk);

    void OnToggleSound();
    // Quits as closing the window does; a page, which can't close itself, shows the shut-down screen.
    void OnShutDown();
    void OnClose();

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    void ShowSound();
};
