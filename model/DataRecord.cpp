/*
 * Keeps two best times, loaded by Init and raised by UpdateTimeRecord, which writes a new best to
 * the preferences at once.
 */
#include "model/DataRecord.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/services/Prefs.h"

namespace {
constexpr const char* kTimeRecord = "TimeRecord";
constexpr const char* kServerRuntimeRecord = "ServerRuntimeRecord";
}  // namespace

void DataRecord::Init() {
    bugRushTimeRecord = platform::Prefs::GetInt(kTimeRecord);
    serverRuntimeRecord = platform::Prefs::GetInt(kServerRuntimeRecord);
}

void DataRecord::UpdateTimeRecord(int newTimeRecord, bool isBugRushState) {
    // A reference, so the assignment below changes the chosen member itself; the key is picked by
    // the same flag and must stay paired with it.
    int& record = isBugRushState ? bugRushTimeRecord : serverRuntimeRecord;
    // With a record of 90, a run of 90 changes nothing and one of 91 is stored.
    if (newTimeRecord <= record) return;
    record = newTimeRecord;
    platform::Prefs::SetInt(isBugRushState ? kTimeRecord : kServerRuntimeRecord, newTimeRecord);
}

REGISTER_COMPONENT(DataRecord, DataRecord) {}
