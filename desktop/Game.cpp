/*
 * Starts the program, hands over to the setup wizard or a mini-game, and winds everything down
 * again. Awake publishes the object, builds the context with its managers and only then sets up
 * sound, windows, texts, saved data and the server's subscription. Start relies on all of that
 * when it decides on the wizard and the hint. While a mini-game is open, the ticks pass through to
 * MiniGameManager. OnDestroy drops the subscription and the managers before the object withdraws
 * itself.
 */
#include "desktop/Game.h"

#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desk/DeskView.h"
#include "desktop/SetupLicense.h"
#include "desktop/StartMenu.h"
#include "foundation/CoroutineManager.h"
#include "foundation/Localization.h"
#include "foundation/SceneNodeUtil.h"
#include "foundation/UIManager.h"
#include "minigames/bug_rush/MiniGameBugRush.h"
#include "model/ConfigFiles.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Network.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"
#include "server/UserIssueManager.h"
#include "server/UserNumSimulate.h"
#include "services/AnalyticsServiceInit.h"
#include "services/CommonAds.h"

void Game::LoadMainScene() {
    SceneNodeUtil::Load("Scenes/Main", nullptr);
}

template <class V>
void Game::Fields(V& v) {
    v("data", data);
    v("uiCanvas", uiCanvas);
}

DEFINE_TEMPLATE_FIELDS(Game);

void Game::Awake() {
    Instance = this;
    SetCurrent(this);
    platform::Engine& engine = platform::Engine::Get();
    // The managers begin fresh with this entry object and end with it.
    context_ = std::make_unique<GameContext>(data, engine.GetRandom());
    // Made before the lines below, and later the tick methods, reach these managers through
    // Instance().
    context_->Own<UIManager, MiniGameManager, HintManager, UserIssueManager, UserNumSimulate, FTUEManager,
                  ServerRunManager>();
    engine.SetTargetFrameRate(60);
    platform::Audio::SetUiSound(platform::Audio::UiSound::Click, "click");
    platform::Audio::SetUiSound(platform::Audio::UiSound::WindowClose, "window_close");
    // A missing preference reads as 1, so sound is on at the first start.
    platform::Audio::SetEnabled(platform::Prefs::GetInt(StartMenu::SoundKey, 1) != 0);
    CoroutineManager::Instance().Initialize();
    UIManager::Instance().Init(uiCanvas ? uiCanvas->GetNode() : nullptr, "UI/");
    ConfigFiles::Init();
    language = platform::SystemLanguage::English;
    Localization::Init(language);
    AnalyticsServiceInit::Init();
    if (data)
        data->Init();
    else
        platform::Log::Error("Game has no data");
    FTUEManager::CheckInstance();
    // The server follows the switch to and from the mini-games for as long as this entry object lives.
    serverFollowsMiniGames_ = MiniGameManager::Instance().AddListener(&ServerRunManager::Instance());
    context_->Advertising().Init();
}

void Game::Start() {
    const Data* data = context_->SavedData();
    // CreateServerData sets hasRecord, so the wizard is considered only while no server is
    // recorded; CheckSetup then makes its own test as well.
    if (data && data->server && !data->server->hasRecord) SetupLicense::CheckSetup();
    if (DeskView* desk = DeskView::Current()) desk->CheckStartServerHint();
}

bool Game::NeedsTicks() const {
    // Without an open mini-game both tick methods would have nothing to pass on, so no ticks are
    // asked for.
    return MiniGameManager::Instance().Current() != nullptr;
}

void Game::Update() {
    MiniGameManager::Instance().OnUpdate();
}

void Game::FixedUpdate() {
    MiniGameManager::Instance().OnFixedUpdate();
}

void Game::OnApplicationPause(bool paused) {
    if (paused || MiniGameManager::Instance().InGame()) return;
    ServerRunManager::Instance().OnGameResume();
}

void Game::EnterGameModeBackgroundRun() {
    ServerRunManager::Instance().SetServerRun(true);
    CreateServerData();
}

void Game::CreateServerData() {
    Data* data = context_ ? context_->SavedData() : nullptr;
    // The context is null before Awake and after OnDestroy; then, as without saved data or a
    // server, nothing is changed or written.
    if (!data || !data->server) return;
    const platform::Clock& clock = platform::Engine::Get().GetClock();
    data->server->hasRecord = true;
    // A new server starts clean: a crash never dismissed and its errors belong to the old one.
    data->server->isBlueScreen = false;
    data->server->errors.clear();
    data->server->serverStartDate = platform::Clock::FormatUtc(clock.UtcNow());
    data->server->lastSolveDate = platform::Clock::FormatUtc(clock.UtcNow());
    data->SaveDataServer();
}

void Game::EnterGameModeBugRushFirstTime() {
    // A call while a mini-game is open does nothing, so the open one is not replaced.
    if (MiniGameManager::Instance().InGame()) return;
    MiniGameManager::Instance().EnterGame(
        std::make_unique<MiniGame::BugRush::MiniGameBugRush>(MiniGame::BugRush::EGameMode::First));
}

bool Game::IsWifiNetwork() const {
    return platform::Network::IsLocalAreaNetwork();
}

void Game::OnDestroy() {
    // Dropped while MiniGameManager, which it is registered with, still exists; the next line ends
    // the managers.
    serverFollowsMiniGames_.Reset();
    context_.reset();
    Forget(this);
    // Cleared only if it still points here, so that a newer entry object that has taken over stays
    // in place.
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(Game, Game) {}
