/*
 * Turns the error manager's total score into a stability gauge and fills a random load curve.
 * Update compares the score with the last one shown and repaints the gauge only on a difference,
 * while OnEnable forces one repaint. The load curve doesn't depend on the errors.
 */
#include "server/ServerBackgroundRun_InfoPanel.h"

#include <algorithm>

#include "desk/GameContext.h"
#include "errors/ServerErrorManager.h"
#include "platform/core/Random.h"
#include "platform/charts/LineChart.h"
#include "platform/charts/RingChart.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void ServerBackgroundRun_InfoPanel::Fields(V& v) {
    v("chartStability", chartStability);
    v("chartServerLoad", chartServerLoad);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun_InfoPanel);

void ServerBackgroundRun_InfoPanel::OnEnable() {
    scoreShown_ = false;
}

void ServerBackgroundRun_InfoPanel::Start() {
    UpdateServerLoad();
}

void ServerBackgroundRun_InfoPanel::Update() {
    FollowErrorScore();
}

void ServerBackgroundRun_InfoPanel::FollowErrorScore() {
    // Without a manager the score counts as 0, which shows as full stability.
    const int score = errorManager ? errorManager->totalErrorScore : 0;
    if (!scoreShown_ || score != shownScore_) UpdateStability(score);
}

int ServerBackgroundRun_InfoPanel::Stability(int errorScore) {
    // A score of 130 gives -30, clamped to 0; the 64-bit subtraction keeps an extreme negative
    // score from overflowing.
    return int(std::clamp<int64_t>(100 - int64_t(errorScore), 0, 100));
}

void ServerBackgroundRun_InfoPanel::UpdateStability(int errorScore) {
    shownScore_ = errorScore;
    // Marked as shown before the chart check, so a panel without a chart doesn't try again every
    // frame.
    scoreShown_ = true;
    if (!chartStability) return;
    const int stability = Stability(errorScore);
    chartStability->SetValue(float(stability));
    // A score of 20 is still green, 21 to 60 is yellow, 61 and more is red.
    platform::Color color = stability >= 80   ? platform::Color{0, 255, 0, 255}
                            : stability >= 40 ? platform::Color{255, 235, 4, 255}
                                              : platform::Color{255, 0, 0, 255};
    chartStability->SetPaletteColor(0, color);
}

void ServerBackgroundRun_InfoPanel::UpdateServerLoad() {
    if (!chartServerLoad) return;
    chartServerLoad->ClearData(0);
    platform::Random& random = GameContext::Rng();
    for (int i = 0; i < 10; ++i) chartServerLoad->AddData(0, float(random.Range(30, 90)));
}

REGISTER_COMPONENT(ServerBackgroundRun_InfoPanel, ServerBackgroundRun_InfoPanel) {}
