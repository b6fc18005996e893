#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "desktop/Game.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenPicture.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

// The shipped assets served from memory, as an Android package serves them: nothing of them is on the
// file system (the asset folder named does not exist), so whatever the game reads some other way is lost.
class PackagedAssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const std::filesystem::path built = SITTER_BUILD_ASSETS;
        for (auto& entry : std::filesystem::recursive_directory_iterator(built)) {
            if (!entry.is_regular_file()) continue;
            std::string name = std::filesystem::relative(entry.path(), built).generic_string();
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            package.emplace(std::move(name), bytes.str());
        }
        Resources::SetRoot(folder.path / "no-assets-here");
        Resources::SetOpener([this](const std::string& path, std::string& why) -> SDL_RWops* {
            asked.insert(path);
            if (refused.count(path)) {
                why = "damaged in the package";
                return nullptr;
            }
            auto it = package.find(path);
            return it == package.end() ? nullptr : SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
        });
    }
    void TearDown() override {
        Resources::SetOpener(nullptr);
        EngineFixture::TearDown();
        DataFolder::SetRoot(".");
        Prefs::Reload();
    }
    // The kinds of file the game asked for ("json", "png", ...).
    std::set<std::string> KindsAsked() const {
        std::set<std::string> kinds;
        for (auto& path : asked) kinds.insert(path.substr(path.rfind('.') + 1));
        return kinds;
    }

    TempFolder folder;
    std::map<std::string, std::string> package;
    std::set<std::string> asked, refused;
};

// The main scene starts and draws with every template, table, text and font taken from the package; so do
// a picture of a PNG-backed atlas and a sound.
TEST_F(PackagedAssetsTest, TheGameStartsAndDrawsWithEveryAssetFromThePackage) {
    ASSERT_TRUE(package.count("UI/UIMyComputer.json"));
    DataFolder::SetRoot(folder.path);
    Prefs::Reload();
    Audio::Shutdown();  // no sound kept from an earlier test
    OffscreenPicture picture(*engine);
    Game::LoadMainScene();
    ASSERT_NE(Instantiate("Picture", R"({"components": [{"type": "Canvas"}], "children": [
        {"name": "level", "rect": {"preset": "center", "size": [80, 60]},
         "components": [{"type": "Image", "sprite": "MiniGameMirrapix/Level1_A/picture"}]}]})"),
              nullptr);
    Frames(3);
    engine->Draw(true);
    EXPECT_TRUE(Audio::Play("found_difference"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* kind : {"json", "csv", "txt", "png", "ttf", "wav"})
        EXPECT_TRUE(KindsAsked().count(kind)) << kind;
    EXPECT_NE(Game::Instance, nullptr);
    Audio::Shutdown();
}

// A file the package lacks is absent, quietly; one it has but can't give is absent with one line saying why.
TEST_F(PackagedAssetsTest, AFileThePackageLacksIsAbsentAndOneItCantGiveIsReported) {
    refused.insert("Configs/hardware_cpu.csv");
    struct Case {
        const char* path;
        bool read;
        const char* logged;
    };
    const Case cases[] = {
        {"UI/UIMyComputer.json", true, nullptr},
        {"UI/NoSuchWindow.json", false, nullptr},
        {"Configs/hardware_cpu.csv", false, "Configs/hardware_cpu.csv can't be read (damaged in the package)"},
        {"../outside.json", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errors.clear();
        auto bytes = Resources::ReadPacked(c.path);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*bytes, package.at(c.path));
        }
        EXPECT_EQ(Resources::Exists(c.path), c.read);
        if (c.logged) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.logged);
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
    EXPECT_FALSE(asked.count("../outside.json"));
}

}  // namespace
