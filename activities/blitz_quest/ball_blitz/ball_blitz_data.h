#pragma once
// The ball blitz module's record: its saved keys under "zur.activity.ball.blitz.interface", the
// two state enumerations, the popup configs and the race's time text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/key_scheme.h"
#include "core/platform/date_time_utils.h"
#include "engine/component.h"
#include "modules/app/zur_data.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace ZurActivityDivoVaruvInterface {

class ZurActivityDivoVaruvInterfaceData {
public:
    explicit ZurActivityDivoVaruvInterfaceData(RuvelData::DataProvider data);
    ZurActivityDivoVaruvInterfaceData(const ZurActivityDivoVaruvInterfaceData&) = delete;
    ZurActivityDivoVaruvInterfaceData& operator=(const ZurActivityDivoVaruvInterfaceData&) = delete;

    RuvelData::KeyScheme<std::int32_t> CollectitemCunt;
    RuvelData::KeyScheme<std::int32_t> AddCount;
    RuvelData::KeyScheme<bool> NeedShowFlow;
    RuvelData::KeyScheme<bool> JoinRewardNeedShowFlow;
    RuvelData::KeyScheme<bool> HasJoin;
    RuvelData::KeyScheme<std::int32_t> CurPvpRatioIndex;
    RuvelData::KeyScheme<std::int32_t> LastRatioIndex;
    RuvelData::KeyScheme<std::int32_t> LastIconRatioIndex;
    RuvelData::KeyScheme<std::int32_t> LastUIRatioIndex;
    RuvelData::KeyScheme<std::string> RealStartTime;
    RuvelData::KeyScheme<std::string> RealEndTime;
    RuvelData::KeyScheme<std::string> JoinTime;
    RuvelData::KeyScheme<Logic::Object> PveTaskStates;  // milestone id (as text) to its state
    RuvelData::KeyScheme<std::int32_t> PvpRankIndex;
    RuvelData::KeyScheme<std::int32_t> LastUIPvpRankIndex;
    RuvelData::KeyScheme<std::int32_t> LtStartCount;
    RuvelData::KeyScheme<std::int32_t> LoopId;
    RuvelData::KeyScheme<std::int32_t> ActivityState;
    RuvelData::KeyScheme<std::int32_t> LtRacingStartCount;
    RuvelData::KeyScheme<std::int32_t> RaceStartLevel;
    RuvelData::KeyScheme<std::int32_t> RacingStartLevelCost;
};

std::shared_ptr<Zur::IZurData> Data();
ZurActivityDivoVaruvInterfaceData& Scheme();

// "pveTaskStates" in stored order; none when the table is missing. Entries whose key is not a
// number are left out.
using PveStates = std::vector<std::pair<std::int32_t, std::int32_t>>;
std::optional<PveStates> ReadPveTaskStates();
void WritePveTaskStates(const PveStates& states);

class ZurActivityDivoVaruvInterfaceShowDivoVaruvDescPopupConfig : public engine::Component {
public:
    std::string View;
};
class ZurActivityDivoVaruvInterfaceShowDivoVaruvProgressPopupConfig : public engine::Component {
public:
    std::string View;
};
class ZurActivityDivoVaruvInterfaceShowDivoVaruvPvePopupConfig : public engine::Component {
public:
    std::string View;
};
class ZurActivityDivoVaruvInterfaceShowDivoVaruvStartPopupConfig : public engine::Component {
public:
    std::string View;
};
// Declared by the package; no component implements it.
class IZurActivityDivoVaruvInterfaceShowDivoVaruvRewardPopupConfig {
public:
    virtual ~IZurActivityDivoVaruvInterfaceShowDivoVaruvRewardPopupConfig() = default;
    virtual std::string View() const = 0;
};
class IShowDivoVaruvRewardPopupLogicScript {
public:
    virtual ~IShowDivoVaruvRewardPopupLogicScript() = default;
};

}  // namespace ZurActivityDivoVaruvInterface

namespace ZurActivityDivoVaruv {

enum class DivoVaruvActivityState : std::int32_t { Closed = 0, Starting = 1, Expired = 2 };
enum class DivoVaruvTaskState : std::int32_t { UnComplete = 0, Complete = 1, Received = 2 };

struct DivoVaruvConst {
    static constexpr std::int32_t RewardTitleTextId = 152211;
    static constexpr std::int32_t RewardButtonTextId = 104001;
    static constexpr std::int32_t CollectibleAssetId = 400016;
    static constexpr std::int32_t CollectibleNameTextId = 152212;
    static constexpr std::int32_t DoubleBuffAssetId = 810;
    static constexpr const char* RewardReason = "ball_blitz";
    static constexpr const char* LogModule = "DivoVaruv";
};

// The game's config under the bootstrap root, else the module's own.
ZurActivityDivoVaruvInterface::Gen::IZurActivityDivoVaruvInterfaceConfig* Config();
// The multiplier ladder: the config's list, or [1] when it is missing or empty (logged once).
std::vector<std::int32_t> RatioLadder();
// The ladder's entry at `index`, the index held inside the list; 0 below 0.
std::int32_t RatioAt(std::int32_t index);

// The race's times as local ISO 8601 text ("2026-07-20T10:00:00"), whatever the locale.
std::string TimeText(const QxFramework::DateTime& time);
// None when the text does not read as such a time.
std::optional<QxFramework::DateTime> ReadTimeText(const std::string& text);

}  // namespace ZurActivityDivoVaruv
