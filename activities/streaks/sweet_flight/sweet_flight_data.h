#pragma once
// The vivud oredaz module's record: its saved keys under "zur.activity.vivud.oredaz.interface",
// its popup configs, the rule constants and the claim act.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/data/key_scheme.h"
#include "engine/component.h"
#include "modules/app/zur_data.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace ZurActivityDivozAdudozInterface {

class ZurActivityDivozAdudozInterfaceData {
public:
    explicit ZurActivityDivozAdudozInterfaceData(RuvelData::DataProvider data);
    ZurActivityDivozAdudozInterfaceData(const ZurActivityDivozAdudozInterfaceData&) = delete;
    ZurActivityDivozAdudozInterfaceData& operator=(const ZurActivityDivozAdudozInterfaceData&) = delete;

    RuvelData::KeyScheme<std::int32_t> CurrentIndex;
    RuvelData::KeyScheme<bool> IsFirstOpen;
    RuvelData::KeyScheme<Logic::Object> TaskStates;  // task id (as text) to its state
    RuvelData::KeyScheme<std::int32_t> LtStartCount;
    RuvelData::KeyScheme<std::string> CurrentLoop;
    RuvelData::KeyScheme<bool> ProgressChanged;
    RuvelData::KeyScheme<std::int32_t> State;
    RuvelData::KeyScheme<std::int32_t> LastShowIndex;
    RuvelData::KeyScheme<bool> NeedCheckTaskFinished;
    RuvelData::KeyScheme<bool> HasCollect;
    RuvelData::KeyScheme<std::int32_t> FinishedIndex;
};

std::shared_ptr<Zur::IZurData> Data();
ZurActivityDivozAdudozInterfaceData& Scheme();

// "taskStates" read as a map; an entry that is not a number keyed text is left out.
std::map<std::int32_t, std::string> ReadTaskStates();
void WriteTaskStates(const std::map<std::int32_t, std::string>& states);

class ZurActivityDivozAdudozInterfaceShowMainPopupConfig : public engine::Component {
public:
    std::string View;
};
class ZurActivityDivozAdudozInterfaceShowRewardPopupConfig : public engine::Component {
public:
    std::string View;
};

}  // namespace ZurActivityDivozAdudozInterface

namespace ZurActivityDivozAdudoz {

struct DivozAdudozConst {
    static constexpr std::int32_t StateClosed = 0;
    static constexpr std::int32_t StateInGaming = 1;
    static constexpr std::int32_t StateSettling = 2;
    static constexpr const char* StatusFinished = "finished";
    static constexpr const char* StatusUnfinished = "unfinished";
    static constexpr const char* TaskRewardStateUnavailable = "Unavailable";
    static constexpr const char* TaskRewardStateAvailable = "Available";
    static constexpr const char* TaskRewardStateClaimed = "Claimed";
    static constexpr const char* RewardReason = "sweet_flight";
};

// A task's reward was claimed from the event's screens.
struct ActDivozAdudozOnRewardClaimed {
    static constexpr const char* TypeName = "ActDivozAdudozOnRewardClaimed";
    std::int32_t TaskId = 0;
};

// The game's config under the bootstrap root, else the module's own.
ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig* Config();

}  // namespace ZurActivityDivozAdudoz
