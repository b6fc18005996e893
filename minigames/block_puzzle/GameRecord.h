#pragma once
#include <functional>
#include <string>

#include "minigames/block_puzzle/ERecordType.h"
#include "minigames/block_puzzle/RecordData.h"
#include "platform/core/Component.h"

namespace MiniGame::Block {

// The best scores of the day, week, month, year and all time, in "block_record.txt".
class GameRecord : public platform::Component {
public:
    static constexpr const char* kFileName = "block_record.txt";
    static constexpr const char* kOlderFileName = "record.txt";

    RecordData data;
    // The local date and time; the engine's clock unless a test sets another.
    std::function<platform::LocalDateTime()> now;

    // Moves an older records file into place, then loads.
    void Init();
    // Brings the periods up to date, records the score where it beats a record and returns the highest
    // tier beaten.
    ERecordType CheckRecord(int score);
    // The current game's score, when there is a game.
    void CheckRecord();
    void SaveRecord();
    // Starts the periods afresh when the calendar has moved past them; writes the file on a change.
    void CheckDate();

protected:
    void Awake() override;

private:
    platform::LocalDateTime Now() const;
};

}  // namespace MiniGame::Block
