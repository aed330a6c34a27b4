/*
 * Reads an activity's config rows from the open arguments and keeps its record in the player
 * state. The config must be initialized before the user data loads, since the storage key comes
 * from its activity id. From then on a changed record is written in LateUpdate until the component
 * is stopped or destroyed. Loaded components also sit in a shared set, through which StopAllSaving
 * reaches them.
 */
#include "activities/client/activity_core.h"

#include <algorithm>
#include <exception>
#include <set>

#include "activities/client/record.h"
#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "engine/ui/view/component_registry.h"

namespace ActivityCore {

namespace {

// Holds plain pointers without ownership: Load adds a component, and OnDestroy and the destructor
// take it out.
std::set<Core::UserData*>& LiveUserData() {
    static std::set<Core::UserData*> live;
    return live;
}

template <class T>
const T* Held(const Logic::Object& data, std::string_view key) {
    return Logic::Value::Get(data, key).As<T>();
}

}  // namespace

// Both fields are replaced on every call, so nothing survives from earlier arguments. A missing
// basic row shows up later, when ActivityId throws; missing loop rows become an empty list.
void Core::Config::Initialize(const Logic::Object& data) {
    const auto* basic = Held<Raw::ActivityBasicRawMeta>(data, "basicRawMeta");
    basicRawMeta = basic ? std::optional(*basic) : std::nullopt;
    const auto* loops = Held<std::vector<Raw::ActivityLoopRawMeta>>(data, "loopRawMetas");
    loopRawMetas = loops ? *loops : std::vector<Raw::ActivityLoopRawMeta>{};
}

std::int32_t Core::Config::ActivityId() const {
    if (!basicRawMeta) throw std::logic_error("the activity config has no basic row");
    return basicRawMeta->activityId;
}

// Stored records are found by this exact text, such as ZurKey_ActivityUserData_12 for id 12, so
// changing the format would orphan them.
std::string Core::UserData::KeyOf(std::int32_t activityId) {
    return "ZurKey_ActivityUserData_" + std::to_string(activityId);
}

void Core::UserData::Load(std::unique_ptr<ZurSerializable> record,
                          const std::function<std::unique_ptr<ZurSerializable>()>& make) {
    auto* config = GetComponent<Interface::IConfig>();
    if (!config) throw std::logic_error("the activity asset carries no config component");
    _key = KeyOf(config->ActivityId());
    const std::string bytes = TileProvider::LoadBytes(_key);
    if (!bytes.empty()) {
        try {
            record->ParseFrom(bytes);
        } catch (...) {
            // Outside input (it returns with the server copy): kept aside, never written over.
            Basic::Log::LogManager::LogFatal("Activity is not Valid " + _key, std::current_exception(),
                                             "Activity", "P2");
            // Saved before the fresh record is installed, because the next write goes to _key and
            // would replace these bytes.
            TileProvider::SaveBytes(_key + UnreadableSuffix, bytes);
            // A failed parse may leave the first record partly filled, so a new one takes its
            // place.
            record = make();
        }
    }
    _record = std::move(record);
    _initialized = true;
    LiveUserData().insert(this);
}

void Core::UserData::LateUpdate() {
    // Once stopped, changes stay in memory only.
    if (!_initialized || _stopped || !_record || !_record->IsDirty()) return;
    TileProvider::SaveBytes(_key, _record->GetBytes());
}

// Repeats the removal for a component deleted without OnDestroy; erasing an absent pointer does
// nothing.
Core::UserData::~UserData() {
    LiveUserData().erase(this);
}

void Core::UserData::OnDestroy() {
    LiveUserData().erase(this);
    _stopped = true;
}

// Reaches only components loaded by now; one loaded later starts with saving on.
void Core::UserData::StopAllSaving() {
    for (auto* userData : LiveUserData()) userData->StopSaving();
}

void Initialize(std::shared_ptr<ITileProvider> tileProvider, std::shared_ptr<ITileDurnel> tileDurnel,
                std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA,
                const std::vector<LogicScriptType>& logicScriptTypes) {
    TileProvider::Initialize(std::move(tileProvider), std::move(tileDurnel), std::move(pvpBotDDA));
    for (const auto& type : logicScriptTypes) {
        // Thrown midway: the facade stays bound and earlier types stay registered.
        if (!type.generic) throw std::invalid_argument("unSupported type : " + type.name);
        SubTypes::AddSubType(type.recordName, type.recordBaseName);
    }
}

void RegisterComponents() {
    // The setup callbacks are empty because both components get their data when the script opens,
    // not from asset fields.
    engine::view::ComponentRegistry::Register<Core::Config>(
        Core::Config::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<Core::UserData>(
        Core::UserData::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
}

}  // namespace ActivityCore
