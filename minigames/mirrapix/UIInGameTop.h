#pragma once
#include <deque>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MiniGame::Mirrapix {

// The tap feedback over the whole screen: a check mark on the found difference and a red cross for a
// second at each miss. Crosses are pooled for the overlay's life. Positions are screen positions in
// layout units from the overlay's lower-left corner, y up.
class UIInGameTop : public platform::Component {
public:
    platform::Node* checkMark = nullptr;  // designer-set, a child of the overlay
    platform::Node* cross = nullptr;      // designer-set and hidden: the pattern every cross is copied from
    std::deque<platform::Ref<platform::Node>> crossFreeQueue;  // spare crosses, first in first out
    std::vector<platform::Ref<platform::Node>> showingCross;   // crosses shown now, oldest first

    // Hides the check mark, the pattern and the crosses shown now (they still go back to the pool after
    // their second).
    void Clear();
    void OnPressSuccess(platform::Vec2 screenPosition);
    void OnPressFailed(platform::Vec2 screenPosition);
    // A spare cross, or a new copy of the pattern; shown.
    platform::Node* AllocCrossObject();
    void FreeCrossObject(platform::Node* crossNode);

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    static void PlaceAt(platform::Node& marker, platform::Vec2 screenPosition);
    platform::Routine ReturnCrossLater(platform::Ref<platform::Node> crossNode);
};

}  // namespace MiniGame::Mirrapix
