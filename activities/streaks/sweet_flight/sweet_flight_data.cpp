/*
 * Reads and writes the event's saved record, and picks the config the event runs on. `Data` gives
 * the subtree all saved keys live in; `Scheme` wraps it in typed keys, while the two task state
 * functions convert `taskStates` between stored text keys and a map by number. All of them go
 * through `Data`, so they work on the same record.
 */
#include "activities/streaks/sweet_flight/sweet_flight_data.h"

#include <charconv>

#include "core/logic/value.h"
#include "core/ruvel_storage/storage.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace ZurActivityDivozAdudozInterface {

ZurActivityDivozAdudozInterfaceData::ZurActivityDivozAdudozInterfaceData(RuvelData::DataProvider data)
    : CurrentIndex(data, "currentIndex"),
      IsFirstOpen(data, "isFirstOpen"),
      TaskStates(data, "taskStates"),
      LtStartCount(data, "ltStartCount"),
      CurrentLoop(data, "currentLoop"),
      ProgressChanged(data, "progressChanged"),
      State(data, "state"),
      LastShowIndex(data, "lastShowIndex"),
      NeedCheckTaskFinished(data, "needCheckTaskFinished"),
      HasCollect(data, "hasCollect"),
      FinishedIndex(data, "finishedIndex") {}

// A subtree over the default store at each use, so that a store opened again is the one read.
std::shared_ptr<Zur::IZurData> Data() {
    return Zur::ZurDataService::With(RuvelStorage::Storage::Default(),
                                     {"zur", "activity", "vivud", "oredaz", "interface"});
}

ZurActivityDivozAdudozInterfaceData& Scheme() {
    // Built on the first call and then shared. It is given a function that calls `Data`, not a
    // store taken once.
    static ZurActivityDivozAdudozInterfaceData scheme(
        []() -> std::shared_ptr<RuvelData::IDataObserver> { return Data(); });
    return scheme;
}

std::map<std::int32_t, std::string> ReadTaskStates() {
    std::map<std::int32_t, std::string> states;
    Logic::Value::EachObject(
        Data()->Get({"taskStates"}), [&states](const std::string& key, const Logic::Object& value) {
            std::int32_t id = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            auto text = Logic::Value::StringValue(value);
            // The whole key must parse: "12" is kept, "12x" stops early and is dropped, and an
            // empty key is an error. "7" and "07" both give 7, so the later one read wins.
            if (error == std::errc() && end == key.data() + key.size() && text) states[id] = *text;
            return true;
        });
    return states;
}

void WriteTaskStates(const std::map<std::int32_t, std::string>& states) {
    Logic::Dictionary map;
    // Ids become decimal text, the form `ReadTaskStates` parses back. The dictionary holds just
    // what is in `states`, so to change one task, read the map, edit it and pass it all.
    for (const auto& [id, state] : states) map.Set(std::to_string(id), Logic::Object(state));
    Data()->Set(nullptr, {"taskStates"}, Logic::Object(std::move(map)));
}

}  // namespace ZurActivityDivozAdudozInterface

namespace ZurActivityDivozAdudoz {

using Config_t = ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig;

Config_t* Config() {
    // Looked up on each call and never cached, so the answer follows what the bootstrap holds at
    // that moment.
    if (auto* game = Corvane::Assets::Bootstrap::GetComponentInChildren<Config_t>(false)) return game;
    return ZurActivityDivozAdudozInterface::App::Instance().Config();
}

}  // namespace ZurActivityDivozAdudoz
