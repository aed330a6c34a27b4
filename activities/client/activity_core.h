#pragma once
// The client activity framework: each activity is a module asset carrying a logic script, a
// config component (Config) and a user-data component (UserData). Opening the script feeds the
// config the open arguments, loads or makes the record and builds the activity's system.
//
//   class SpaceRaceLogicScript : public LogicScript<SpaceRaceRecord, SpaceRaceSystem> {};
//   ActivityCore::Initialize(provider, durnel, dda, {LogicScriptType::Of<SpaceRaceLogicScript>()});
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity_core_types.h"
#include "activities/client/zur_serializable.h"
#include "core/delegate.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"

namespace ActivityCore {

namespace Core::Interface {

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual void Initialize(const Logic::Object& data) = 0;
    // The basic row's activity id; std::logic_error without a basic row.
    virtual std::int32_t ActivityId() const = 0;
    virtual const Raw::ActivityBasicRawMeta* GetActivityRawMeta() const = 0;
    virtual const std::vector<Raw::ActivityLoopRawMeta>& GetLoopRawMetas() const = 0;
};

class ISystemBase : public Corvane::Activities::ISystemBase {
public:
    using UpdateCallback = core::Delegate<void(Enum::ActivityUpdateSource)>;
    // The record stays the user-data component's; it outlives the system.
    virtual void Initialize(IConfig& config, IZurSerializable& record) = 0;
    // The entrance's listeners (told with the source's number) stay beside these.
    using Corvane::Activities::ISystemBase::AddUpdateCallback;
    using Corvane::Activities::ISystemBase::RemoveUpdateCallback;
    virtual void AddUpdateCallback(const UpdateCallback& updated) = 0;
    virtual void RemoveUpdateCallback(const UpdateCallback& updated) = 0;
    // The basic row; null without one.
    virtual const Raw::ActivityBasicRawMeta* GetActivityBasicRawMeta() const = 0;
    // The basic row as the home entrance reads it.
    std::optional<Corvane::Activities::ActivityBasicRawMeta> GetBasicRawMeta() const override {
        const Raw::ActivityBasicRawMeta* row = GetActivityBasicRawMeta();
        if (!row) return std::nullopt;
        return Corvane::Activities::ActivityBasicRawMeta{row->activitySwitch, row->startLevel};
    }
};

}  // namespace Core::Interface

namespace Core {

// The config component; event configs derive from it and read more keys of the same arguments.
class Config : public engine::Behaviour, public Interface::IConfig {
public:
    static constexpr const char* ComponentName = "ActivityConfig";

    void Initialize(const Logic::Object& data) override;
    std::int32_t ActivityId() const override;
    const Raw::ActivityBasicRawMeta* GetActivityRawMeta() const override {
        return basicRawMeta ? &*basicRawMeta : nullptr;
    }
    const std::vector<Raw::ActivityLoopRawMeta>& GetLoopRawMetas() const override { return loopRawMetas; }

    std::optional<Raw::ActivityBasicRawMeta> basicRawMeta;
    std::vector<Raw::ActivityLoopRawMeta> loopRawMetas;
};

// The record's storage: the protobuf bytes under "ZurKey_ActivityUserData_{id}" of the player
// state, written at the end of each frame in which the record changed. Stored bytes that do not
// decode are kept aside under the key + ".unreadable", logged as a failed open, and the activity
// starts from a fresh record. Writing stops for good with StopSaving (the account sync is about
// to replace the player state).
class UserData : public engine::Behaviour {
public:
    static constexpr const char* ComponentName = "ActivityUserData";
    static constexpr const char* UnreadableSuffix = ".unreadable";
    static std::string KeyOf(std::int32_t activityId);

    template <class T>
    T& Initialize() {
        static_assert(std::is_base_of_v<ZurSerializable, T>, "a client record is a ZurSerializable");
        Load(std::make_unique<T>(), [] { return std::make_unique<T>(); });
        return dynamic_cast<T&>(*_record);
    }

    ~UserData() override;

    ZurSerializable* Record() const { return _record.get(); }
    bool IsInitialized() const { return _initialized; }
    const std::string& Key() const { return _key; }
    void StopSaving() { _stopped = true; }
    // Every live user-data component stops writing.
    static void StopAllSaving();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Load(std::unique_ptr<ZurSerializable> record,
              const std::function<std::unique_ptr<ZurSerializable>()>& make);

    std::unique_ptr<ZurSerializable> _record;
    std::string _key;
    bool _initialized = false;
    bool _stopped = false;
};

// The logic script of one client activity.
template <class TRecord, class TSystem>
class LogicScript : public engine::Behaviour,
                    public Corvane::Activities::IActivitySystemScript,
                    public virtual Zur::IZurLogicScript<> {
public:
    using RecordType = TRecord;
    using SystemType = TSystem;

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object data) override {
        auto* config = GetComponent<Interface::IConfig>();
        if (!config) throw std::logic_error("the activity asset carries no config component");
        config->Initialize(data);
        auto* userData = GetComponent<UserData>();
        if (!userData) throw std::logic_error("the activity asset carries no user-data component");
        TRecord& record = userData->Initialize<TRecord>();
        auto system = std::make_shared<TSystem>();
        _system = system;
        system->Initialize(*config, record);
        co_return;
    }

    std::shared_ptr<TSystem> GetSystem() const { return _system; }
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return _system; }

private:
    std::shared_ptr<TSystem> _system;
};

}  // namespace Core

// A logic-script type as the launcher hands it to Initialize: its name and, for scripts built on
// LogicScript, the record class's simple name and its base's (empty outside the Record family).
struct LogicScriptType {
    std::string name;
    bool generic = false;
    std::string recordName;
    std::string recordBaseName;

    template <class TScript>
    static LogicScriptType Of(std::string name) {
        LogicScriptType type;
        type.name = std::move(name);
        if constexpr (requires { typename TScript::RecordType; }) {
            using TRecord = typename TScript::RecordType;
            type.generic = true;
            if constexpr (requires { TRecord::SubTypeName; }) type.recordName = TRecord::SubTypeName;
            if constexpr (requires { TRecord::BaseTypeName; }) type.recordBaseName = TRecord::BaseTypeName;
        }
        return type;
    }
};

// Binds the facade and registers each script's record as a sub-type of its base; throws
// "unSupported type : {name}" for a script not built on LogicScript, and AddSubType's errors.
void Initialize(std::shared_ptr<ITileProvider> tileProvider, std::shared_ptr<ITileDurnel> tileDurnel,
                std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA,
                const std::vector<LogicScriptType>& logicScriptTypes);

// Makes "ActivityConfig" and "ActivityUserData" known to view assets.
void RegisterComponents();

}  // namespace ActivityCore
