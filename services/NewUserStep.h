#pragma once

// Records the new player's milestones: each at most once per install, in increasing order, in the
// preferences store and as an analytics event.
class NewUserStep {
public:
    static constexpr const char* Key = "NewUserStep";
    // 0 is recorded only when nothing was recorded yet; a later step only above the recorded one, and never
    // on an install that has no record at all (its first start predates the milestones).
    static void Step(int step);

private:
    static void Record(int step);
};
