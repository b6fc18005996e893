#pragma once
#include <string>

#include "foundation/SingletonClass.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace MiniGame::Mirrapix {

// The level progress, kept for the whole run of the app and stored under "MiniGameMirrapix:CurLevel";
// the stored value is read once, on first use.
class LevelManager : public SingletonClass<LevelManager> {
public:
    static constexpr const char* Key = "MiniGameMirrapix:CurLevel";

    // The level being played, 1 to MaxLevel, or MaxLevel + 1 once every level is passed.
    int CurLevel() const { return curLevel; }
    // The loaded level node, or nullptr.
    platform::Node* LevelObject() const { return levelObject.Get(); }

    // The template path of a level.
    static std::string LevelPath(int level);

    // Replaces the loaded level with the current one under the controller's level root; nothing once every
    // level is passed. False when the level could not be loaded (its template or a picture is missing).
    bool LoadCurLevel();
    // Counts the current level as passed and stores the next level number.
    void PassCurLevel();
    void UnloadLevel();

private:
    friend class SingletonClass<LevelManager>;
    LevelManager();

    int curLevel = 1;
    platform::Ref<platform::Node> levelObject;
};

}  // namespace MiniGame::Mirrapix
