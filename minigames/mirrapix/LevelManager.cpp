#include "minigames/mirrapix/LevelManager.h"

#include <fmt/format.h>

#include "foundation/SceneNodeUtil.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "minigames/mirrapix/MirrapixGameConst.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "services/Analytics.h"

namespace MiniGame::Mirrapix {

namespace {
// Every picture of a loaded level can be drawn; a missing one is reported by the atlas loader.
bool PicturesFound(platform::Node& level) {
    platform::Renderer* renderer = platform::Engine::Get().GetRenderer();
    if (!renderer) return true;  // nothing draws, so nothing is missing
    for (platform::Image* image : level.GetComponentsInChildren<platform::Image>(true))
        if (!image->sprite.empty() && !platform::SpriteAtlas::Find(*renderer, image->sprite)) return false;
    return true;
}
}  // namespace

LevelManager::LevelManager() {
    // A value that is not a whole number reads as 0, like an absent one.
    curLevel = std::max(1, platform::Prefs::GetInt(Key));
    if (curLevel > GameConst::MaxLevel + 1) {
        curLevel = GameConst::MaxLevel + 1;
        platform::Prefs::SetInt(Key, curLevel);
    }
}

std::string LevelManager::LevelPath(int level) {
    return "MiniGameMirrapix/Level/" + std::to_string(level);
}

bool LevelManager::LoadCurLevel() {
    if (curLevel > GameConst::MaxLevel) return true;
    UnloadLevel();
    Game* game = Game::Instance;
    if (!game || !game->levelRoot) return false;
    platform::Node* level = SceneNodeUtil::Load(LevelPath(curLevel), game->levelRoot);
    if (!level) return false;
    levelObject = level;
    if (!PicturesFound(*level)) {
        UnloadLevel();
        return false;
    }
    return true;
}

void LevelManager::PassCurLevel() {
    if (curLevel > GameConst::MaxLevel + 1) return;
    Analytics::EventMirrapixLevel(curLevel);
    curLevel += 1;
    platform::Prefs::SetInt(Key, curLevel);
}

void LevelManager::UnloadLevel() {
    if (platform::Node* level = levelObject.Get()) level->Destroy();
    levelObject = platform::Ref<platform::Node>();
}

}  // namespace MiniGame::Mirrapix
