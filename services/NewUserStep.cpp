/*
 * Compares a milestone with the stored one and lets Record store and send it only when it is new.
 */
#include "services/NewUserStep.h"

#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "services/Analytics.h"

void NewUserStep::Step(int step) {
    bool recorded = platform::Prefs::HasKey(Key);
    if (step == 0) {
        if (!recorded) Record(0);
        return;
    }
    // With 3 stored, 2 and 3 are dropped, while 5 is recorded without 4.
    if (step < 0 || !recorded || platform::Prefs::GetInt(Key) >= step) return;
    Record(step);
}

void NewUserStep::Record(int step) {
    platform::Prefs::SetInt(Key, step);
    Analytics::NewUserStep(step);
    platform::Log::Info("NewUserStep " + std::to_string(step));
}
