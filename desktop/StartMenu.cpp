/*
 * Opens and closes the menu and carries out its two commands. Toggle looks for an open menu and
 * closes it, or makes a new one. The sound command changes the audio, the saved preference and the
 * label together, so that the three agree. Shutting down either quits the program or puts
 * ShutDownScreen on the node the menu was on.
 */
#include "desktop/StartMenu.h"

#include "foundation/UIManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Prefs.h"

namespace {
// The screen a page shows once shut down: nothing runs on it, a press does nothing.
class ShutDownScreen : public UI {};
}  // namespace

void StartMenu::Toggle(platform::Node* desk) {
    UIManager& ui = UIManager::Instance();
    if (auto* open = dynamic_cast<StartMenu*>(ui.FindOpen("StartMenu"))) {
        open->OnClose();
        return;
    }
    // On the desktop, above the taskbar and every window.
    ui.ShowUI("StartMenu", desk);
}

void StartMenu::Start() {
    ShowSound();
}

void StartMenu::ShowSound() {
    if (soundText) soundText->SetText(platform::Audio::Enabled() ? "Sound: on" : "Sound: off");
}

void StartMenu::OnToggleSound() {
    const bool on = !platform::Audio::Enabled();
    platform::Audio::SetEnabled(on);
    platform::Prefs::SetInt(SoundKey, on ? 1 : 0);
    ShowSound();
}

void StartMenu::OnShutDown() {
    // The desktop the menu was opened on.
    platform::Node* desk = GetNode()->Parent();
    // The parent was read first, so that the lines below do not depend on the closed menu.
    Close();
    platform::Engine& engine = platform::Engine::Get();
    if (engine.CanQuit()) {
        engine.RequestQuit();
        return;
    }
    // This is not written to the preferences, so the player's own choice holds at the next start.
    platform::Audio::SetEnabled(false);
    UIManager::Instance().ShowUI("ShutDownScreen", desk);
}

void StartMenu::OnClose() {
    Close();
}

template <class V>
void StartMenu::Fields(V& v) {
    v("soundText", soundText);
}

DEFINE_TEMPLATE_FIELDS(StartMenu);

REGISTER_COMPONENT(StartMenu, StartMenu) {
    type.Handler("OnToggleSound", &StartMenu::OnToggleSound)
        .Handler("OnShutDown", &StartMenu::OnShutDown)
        .Handler("OnClose", &StartMenu::OnClose);
}

REGISTER_COMPONENT(ShutDownScreen, ShutDownScreen) {}
