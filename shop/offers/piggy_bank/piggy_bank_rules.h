#pragma once
// The piggy bank's rules over its record and config: the grade a purchase count selects, the
// coins a won level drops, the start-up trim, the purchase reset, the migration from the earlier
// record and the rules of the automatic popups. Pure: the module's components read the record,
// apply a rule and write back what changed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/tile_acts/level_base_info.h"

namespace ZurActivityPiggyBank {

using Config = ZurActivityPiggyBankInterface::Gen::IZurActivityPiggyBankInterfaceConfig;

// ZurActivityPiggyBankInterfaceData, as the module's data subtree keeps it.
struct PiggyBankRecord {
    std::int32_t BuyCount = 0;
    std::int32_t NowCoinCount = 0;
    std::int32_t AddCount = 0;
    bool NeedShowFlow = false;
    std::string NeedShowFlowRule;

    friend bool operator==(const PiggyBankRecord&, const PiggyBankRecord&) = default;
};

// The value the data service answers.
struct PiggyBankData {
    std::int32_t OpenCount = 0;
    std::int32_t FullCount = 0;
    std::int32_t NowCount = 0;
    std::int32_t BuyCount = 0;
    std::int32_t AddCount = 0;
    bool IsOpen = false;
    bool NeedShowFlow = false;

    friend bool operator==(const PiggyBankData&, const PiggyBankData&) = default;
};

struct Grade {
    std::int32_t Index = -1;
    bool IsOpen = false;
    std::int32_t OpenCount = 0;
    std::int32_t FullCount = 0;
};

inline constexpr const char* CoinStateNotBuy = "notBuy";
inline constexpr const char* CoinStateCanBuy = "canBuy";
inline constexpr const char* CoinStateFull = "full";
inline constexpr std::int32_t DefaultLevelDrop = 100;

// A bank with no amounts for its grade (empty tables, even with the loop on) is closed.
Grade GradeOf(const Config& config, std::int32_t buyCount);
const char* CoinStateOf(const Grade& grade, std::int32_t nowCoinCount);
// The configured drop of a level type: the per-type list's entry (its first for a type outside
// it), 100 without a list.
std::int32_t GetConfigAddKeyCount(const Config& config, Zur::LevelType levelType);
// What a won level adds, capped by the capacity.
std::int32_t GetPassLevelKeyCount(const Config& config, const PiggyBankRecord& record,
                                  Zur::LevelType levelType);

// Each returns the record after the rule, equal to the input when nothing changes.
PiggyBankRecord OnLevelPassed(const Config& config, PiggyBankRecord record, Zur::LevelType levelType);
PiggyBankRecord OnStartUp(const Config& config, PiggyBankRecord record);
PiggyBankRecord OnBought(PiggyBankRecord record);
PiggyBankRecord Migrate(const Config& config, PiggyBankRecord record);
PiggyBankRecord OnShowRule(PiggyBankRecord record, const std::string& showRule);
PiggyBankData DataOf(const Config& config, const PiggyBankRecord& record);
// The count the icon shows: the coins still flying in are not counted yet.
std::int32_t ShownCoinCount(const PiggyBankRecord& record);
// What the popup shows in each coin state: the description's text id, the state, the tag, the
// buy button and its animation.
struct PopupRow {
    std::int32_t DescId = 0;
    std::string CoinState;
    bool TagState = false;
    bool BuyState = false;
    std::string BuyBtnAnim;

    friend bool operator==(const PopupRow&, const PopupRow&) = default;
};
inline constexpr const char* BuyButtonAnimFull = "piggybank_popup01_button_animation";
PopupRow PopupRowOf(const Grade& grade, std::int32_t nowCoinCount, std::int32_t tagId);

// The icon's capacity: the full table at the purchase count, its last entry past it; 0 without a table.
std::int32_t IconFullCount(const Config& config, std::int32_t buyCount);

}  // namespace ZurActivityPiggyBank
