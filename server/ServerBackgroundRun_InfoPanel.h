#pragma once
#include "platform/core/Component.h"

namespace platform {
class RingChart;
class LineChart;
}  // namespace platform
class ServerErrorManager;

// Tab 0 of the server window: the stability gauge, driven by the open errors' score, and the load curve.
class ServerBackgroundRun_InfoPanel : public platform::Component {
public:
    // The window's error manager, set by the window; it lives for the whole run.
    ServerErrorManager* errorManager = nullptr;
    platform::RingChart* chartStability = nullptr;
    platform::LineChart* chartServerLoad = nullptr;

    // Stability 100 - errorScore (0 to 100): green from 80, yellow from 40, red below.
    void UpdateStability(int errorScore);
    // A new curve of 10 loads from 30 to 89.
    void UpdateServerLoad();
    static int Stability(int errorScore);

    TEMPLATE_FIELDS;

protected:
    // The stability follows the open errors' score while the panel is shown: it is checked in the frames
    // that run anyway (every change of the score comes with one), so the panel never asks for a frame.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FollowErrorScore();
    int shownScore_ = 0;
    bool scoreShown_ = false;
};
