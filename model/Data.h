#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/DataHardware.h"
#include "model/DataPlayer.h"
#include "model/DataRecord.h"
#include "model/DataServer.h"
#include "model/DataServerVersion.h"
#include "platform/core/Component.h"

// The root of the saved state, on the main scene. Everything in it is written the moment it changes.
class Data : public platform::Component {
public:
    static inline Data* Instance = nullptr;

    DataServerVersion* serverVersion = nullptr;  // designer-set
    DataRecord* record = nullptr;                // designer-set
    // Made or loaded by Init.
    std::unique_ptr<DataServer> server;
    std::unique_ptr<DataHardware> hardware;
    std::unique_ptr<DataPlayer> player;

    // Loads the saved state and sets Instance. Called once at start-up.
    void Init();
    // "data_server.json" into `server`; a missing file gives a fresh state, an unreadable one a fresh state
    // too, with one error line and the file moved aside to "data_server.json.bad".
    void LoadDataServer();
    // "player.json" into `player` (the same rules), then brings its versions up to date.
    void LoadDataPlayer();
    void SaveDataServer();
    void SaveDataPlayer();
    // Deletes "data_server.json" and gives Data::Instance, if any, a fresh server state (not yet written).
    static void ClearDataServerSave();

    TEMPLATE_FIELDS;

protected:
    void OnDestroy() override;

private:
    // Reads the data file `name` with `read`, which turns its text into the state or says why it can't.
    // False when the file is missing (nothing said) or can't be read: then it is logged and moved aside
    // to `name` + ".bad.1".
    static bool ReadSaved(std::string_view name,
                          const std::function<bool(std::string_view text, std::string& why)>& read);
};
