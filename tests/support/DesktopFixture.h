#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "desk/GameContext.h"
#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desktop/Desktop.h"
#include "foundation/CoroutineManager.h"
#include "foundation/Localization.h"
#include "foundation/UIManager.h"
#include "model/ConfigFiles.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LocalAdScreen.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"
#include "support/EngineFixture.h"

// The main scene's desktop and saved state, without the entry object: the test plays its start-up steps
// (saved state, tutorial manager) on a fresh data folder holding the given preferences.
class DesktopFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id too: every worktree on the machine runs these tests, at the same time.
        dataDir = std::filesystem::temp_directory_path() /
                  ("sitter_desktop_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        platform::DataFolder::SetRoot(dataDir);
        platform::Prefs::Reload();
        // The test stands for the entry object: the managers begin fresh with its context and end with it.
        context = std::make_unique<GameContext>(nullptr, engine->GetRandom());
        context->Own<CoroutineManager, UIManager, MiniGameManager, HintManager, FTUEManager, ServerRunManager>();
        CoroutineManager::Instance().Initialize();
        ConfigFiles::Init();
        Localization::LoadTable("HintStartServer,Tap here to start your server!\n", "test table");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        context.reset();
        platform::Prefs::Reload();
        std::filesystem::remove_all(dataDir);
    }

    // Writes the preferences, builds the desktop and the saved state, and runs the first frame.
    void Launch(const nlohmann::json& prefs) {
        std::ofstream(dataDir / "prefs.json") << prefs.dump();
        platform::Prefs::Reload();
        auto scene = platform::Templates::Load("Scenes/Main");
        ASSERT_TRUE(scene);
        // The scene's nodes without the entry object, whose start-up the test plays itself.
        nlohmann::json root = {{"children", scene->root["children"]}};
        main = Instantiate("Main", root.dump());
        ASSERT_NE(main, nullptr);
        auto* canvas = main->Find("Canvas");
        UIManager::Instance().Init(canvas, "UI/");
        data = main->Find("Data")->GetComponent<Data>();
        context->SetData(data);
        data->Init();
        SingletonClass<FTUEManager>::CheckInstance();
        Frames(2);
        desktop = Desktop::Instance;
        ASSERT_NE(desktop, nullptr);
    }

    // A finger tap on the centre of the node as it is on screen.
    void TapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        engine->Layout();
        Tap(node->ScreenRect().Center());
        Frames(1);
    }
    platform::Node* Icon(const std::string& name) { return main->FindDescendant(name); }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // The local ad network's ad on top, if one is open.
    platform::LocalAdScreen* AdScreen() {
        auto screens = Root().GetComponentsInChildren<platform::LocalAdScreen>();
        return screens.empty() ? nullptr : screens.back();
    }
    // The player closes the ad on top.
    void CloseAd() {
        ASSERT_NE(AdScreen(), nullptr);
        TapNode(AdScreen()->GetNode()->FindDescendant("OnClose"));
        Frames(2);
    }
    // How many live nodes of this name the desk panel holds.
    int CountOnDesk(const std::string& name) {
        int n = 0;
        for (auto& child : desktop->GetNode()->FindDescendant("DesktopPanel")->Children())
            if (child->Name() == name && !child->IsDestroyRequested()) ++n;
        return n;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameContext> context;
    platform::Node* main = nullptr;
    Data* data = nullptr;
    Desktop* desktop = nullptr;
};

// A mini-game that counts what the manager asks of it; its exit closes it through the manager, as the
// mini-game screens do when their node goes.
class TestMiniGame : public IMiniGame {
public:
    explicit TestMiniGame(EMiniGame type = EMiniGame::BlockPuzzle, int* exits = nullptr)
        : type_(type), exits_(exits) {}
    EMiniGame Type() const override { return type_; }
    void OnUpdate() override { ++updates; }
    void OnFixedUpdate() override { ++fixedUpdates; }
    void Exit() override {
        if (exits_) ++*exits_;
        MiniGameManager::Instance().OnCurrentMiniGameExit();
    }
    int updates = 0, fixedUpdates = 0;

private:
    EMiniGame type_;
    int* exits_;
};
