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

std::optional<nlohmann::json> Data::ReadSaved(std::string_view name) {
    platform::Files::ReadResult file = platform::DataFolder::ReadFile(name);
    if (file.status == platform::Files::ReadStatus::Missing) return std::nullopt;
    std::string why = file.reason;
    if (file.status == platform::Files::ReadStatus::Ok) {
        std::optional<nlohmann::json> j = platform::Json::Parse(file.data, &why);
        std::string().swap(file.data);  // a large save is not held twice while it is read into the state
        if (j && j->is_object()) return j;
        if (j) why = "not a JSON object";
    }
    // Moved aside, so that the next save can't overwrite what may still be recovered by hand.
    platform::DataFolder::SetAside(name, why, "starting fresh");
    return std::nullopt;
}

void Data::LoadDataServer() {
    std::optional<nlohmann::json> j = ReadSaved(kServerFile);
    server = std::make_unique<DataServer>(j ? DataServer::FromJson(*j, Now()) : DataServer(Now()));
}

void Data::LoadDataPlayer() {
    std::optional<nlohmann::json> j = ReadSaved(kPlayerFile);
    player = std::make_unique<DataPlayer>(j ? DataPlayer::FromJson(*j) : DataPlayer());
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
    if (Instance) Instance->server = std::make_unique<DataServer>(Now());
}

void Data::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(Data, Data) {}
