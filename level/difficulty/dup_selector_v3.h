#pragma once
// The new variant selection: the player is sorted into buckets (asset worth, recent level cost,
// win streak, a recent purchase, active buffs and event progress), the bucket combination is
// looked up in the parameter table once per level, and each further entry of the level plays
// one variant harder. The level's choice is saved, so retries and restarts keep it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "level/difficulty/dup_selectors.h"
#include "level/difficulty/zur_level_dda_interface_config.h"

namespace ZurLevelDda::Selector::V3 {

class DupSelectorV3 final : public IDupSelector {
public:
    static constexpr const char* CurrentLevelIndexKey = "LevelIdSelectHelperCurrentLevelIndexKey";
    static constexpr const char* CurrentDDAParamKey = "LevelIdSelectHelperCurrentDDAParamKey";
    static constexpr const char* CurrentDDAStatusKey = "LevelIdSelectHelperCurrentDDAStatusKey";
    static constexpr const char* PreDDAParamKey = "LevelIdSelectHelperPreDDAParamKey";
    static constexpr std::int32_t StrategyStepping = 1;

    // Forgets the level's choice (and the previous one), keeping the saved level.
    void OnIapBuySuccess() override;
    std::pair<std::int32_t, std::string> GetK1DupParaIndex(const ListRow& listRow) override;
    // The start index plus the play count, up to the last variant.
    std::int32_t GetKnDupParaIndex(const LevelRow& levelRow, std::int32_t levelIndexFromZero,
                                   std::int32_t startIndex) override;

    // (base variant 1 to 10, status) of a list row, given the previous level's base (−1: none).
    static std::pair<std::int32_t, std::string> GetK1ValidDDAParam(const ListRow& listRow,
                                                                   std::int32_t previous);
    // The bucket of a value: the position of the first bound not below it, else the number of
    // bounds; 0 when a bound reached is not an integer.
    static std::int32_t GetIndex(std::string_view bounds, float value);
    // 1 while a purchase protects the player, else 0.
    static std::int32_t GetIapStatus(std::chrono::system_clock::time_point now);
    static float GetBufferWeight(std::int32_t iapStatus);
    static std::int32_t GetDDAParamFromInputParam(std::int32_t levelType, std::int32_t iapStatus,
                                                  std::int32_t asset, std::int32_t cost, std::int32_t streak,
                                                  std::int32_t buffer, std::int32_t previous);
    static std::int32_t GetDDAParam(const std::optional<ZurLevelDdaInterface::LevelDdaParam>& row,
                                    std::int32_t strategy, std::int32_t previous, std::int32_t defaultValue);
};

class LevelIdSelectorV3 final : public ILevelIdSelector {
public:
    std::pair<std::string, std::int32_t> GetLevelIdInfo(const ListRow& listRow) override {
        return {listRow ? listRow->LevelId() : std::string(), 0};
    }
};

}  // namespace ZurLevelDda::Selector::V3
