/*
 * Owns the saved state and moves it between memory and the data folder. Init publishes Instance,
 * prepares the two designer-set components, then loads the server state, the hardware and the
 * player. Both JSON files go through ReadSaved, which leaves the caller to build a fresh state
 * when it returns false. Saving writes the whole object again each time.
 */
#include "model/Data.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/DataFolder.h"

namespace {
constexpr const char* kServerFile = "data_server.json";
constexpr const char* kPlayerFile = "player.json";

platform::TimePoint Now() {
    return platform::Engine::Get().GetClock().UtcNow();
}

// Bytes that aren't valid UTF-8 are replaced in the output; with the library's default setting,
// dump would throw on them and nothing would be saved.
void WriteJson(const char* name, const nlohmann::ordered_json& j) {
    platform::DataFolder::WriteAtomic(name,
                                      j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}
}  // namespace

template <class V>
void Data::Fields(V& v) {
    v("serverVersion", serverVersion);
    v("record", record);
}

DEFINE_TEMPLATE_FIELDS(Data);

void Data::Init() {
    // Set before anything is loaded, because DataPlayer::InitData saves through Instance.
    Instance = this;
    if (serverVersion)
        serverVersion->Init();
    else
        platform::Log::Error("Data has no serverVersion");
    if (record)
        record->Init();
    else
        platform::Log::Error("Data has no record");
    LoadDataServer();
    hardware = std::make_unique<DataHardware>();
    LoadDataPlayer();
}

bool Data::ReadSaved(std::string_view name,
                     const std::function<bool(std::string_view text, std::string& why)>& read) {
    platform::Files::ReadResult file = platform::DataFolder::ReadFile(name);
    if (file.status == platform::Files::ReadStatus::Missing) return false;
    // Starts as the reason of a failed read; if the file was read but not understood, the callback
    // puts its own reason here.
    std::string why = file.reason;
    if (file.status == platform::Files::ReadStatus::Ok && read(file.data, why)) return true;
    // Moved aside, so that the next save can't overwrite what may still be recovered by hand.
    platform::DataFolder::SetAside(name, why, "starting fresh");
    return false;
}

void Data::LoadDataServer() {
    std::optional<DataServer> read;
    // The callback may capture the local by reference because ReadSaved calls it before returning.
    ReadSaved(kServerFile, [&read](std::string_view text, std::string& why) {
        read = DataServer::FromText(text, Now(), &why);
        return read.has_value();
    });
    // A fresh state is stamped with the current time and stays in memory until the next
    // SaveDataServer.
    server = std::make_unique<DataServer>(read ? std::move(*read) : DataServer(Now()));
}

void Data::LoadDataPlayer() {
    std::optional<DataPlayer> read;
    ReadSaved(kPlayerFile, [&read](std::string_view text, std::string& why) {
        if (std::optional<nlohmann::json> j = platform::Json::ParseShallow(text, &why))
            read = DataPlayer::FromJson(*j);
        return read.has_value();
    });
    // Stored before InitData runs, since the save made there writes this member and would write
    // nothing while it is null.
    player = std::make_unique<DataPlayer>(read ? std::move(*read) : DataPlayer());
    if (player->InitData()) SaveDataPlayer();
}

void Data::SaveDataServer() {
    if (server) WriteJson(kServerFile, server->ToJson());
}

void Data::SaveDataPlayer() {
    if (player) WriteJson(kPlayerFile, player->ToJson());
}

void Data::ClearDataServerSave() {
    platform::DataFolder::Delete(kServerFile);
    // The old DataServer is destroyed here, so pointers or references into it must not be kept
    // across this call.
    if (Instance) Instance->server = std::make_unique<DataServer>(Now());
}

void Data::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(Data, Data) {}
