#pragma once
#include "platform/core/Component.h"

// The best runs, kept in the preferences store.
class DataRecord : public platform::Component {
public:
    int bugRushTimeRecord = 0;    // seconds: the best unlimited fault-clicking run ("TimeRecord")
    int serverRuntimeRecord = 0;  // seconds: the longest server run before a crash ("ServerRuntimeRecord")

    // Reads both records (0 when absent).
    void Init();
    // Keeps and writes `newTimeRecord` when it beats the fault-clicking record (isBugRushState) or the
    // server record; an equal or smaller value changes nothing.
    void UpdateTimeRecord(int newTimeRecord, bool isBugRushState);
};
