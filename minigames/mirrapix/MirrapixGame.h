#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MiniGame::Mirrapix {

class GameOperation;
class UIInGameBottom;
class UIInGameTop;
class UILevelDetail;
class UILevelPassAll;

// The spot-the-difference controller, on the window's root: loads the levels, turns finds and misses into
// feedback and leads from level to level.
class Game : public platform::Component {
public:
    static inline Game* Instance = nullptr;  // the open window's controller

    // Designer-set parts of the same window, living as long as it.
    UIInGameBottom* uiInGameBottom = nullptr;
    UILevelPassAll* uiLevelPassAll = nullptr;
    UILevelDetail* uiLevelDetail = nullptr;
    platform::Node* levelRoot = nullptr;  // the level template is instantiated under it
    // The tap overlay: it lies under the whole-screen canvas, outside the window, and goes with it.
    platform::Ref<UIInGameTop> uiInGameTop;
    std::shared_ptr<GameOperation> gameOperation;
    bool isDestroyed = false;  // set when the window goes; later tap results are ignored

    static constexpr const char* OverlayPath = "MiniGameMirrapix/UIInGameTop";

    void LoadCurrentLevel();
    // A find: the level counts as passed and the check mark is shown where the difference is.
    void PassCurrentLevel(platform::Vec2 pressScreenPosition);
    // A miss: a cross for a second where the player tapped.
    void OnPressFailed(platform::Vec2 pressScreenPosition);
    // From the background button: the passed level's pictures and note.
    void ShowPassLevelDetail();
    // From the detail panel's next button.
    void NextLevel();
    void OnNextLevelBtn();

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPassAll(bool everyLevelPassed);
};

}  // namespace MiniGame::Mirrapix
