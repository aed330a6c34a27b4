/*
 * Builds the LevelInfo for a zero-based level index from the list and level rows handed over in
 * Init. GetLevelInfoByIndex first tries a value-test level and falls back to the normal one, where
 * LevelSelectHelper chooses the part ids and the variant of each part. Both paths take type and
 * coins from the same index, so a test level keeps the type and coins of the place it fills. Init
 * must run before any lookup; it also starts passing purchase events to LevelSelectHelper, which
 * the destructor ends.
 */
#include "level/progress/mgr/level_info_provider.h"

#include <limits>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "level/difficulty/level_select_helper.h"
#include "state/config/client_config.h"
#include "state/config/value_utils.h"

namespace Corvane::Home::Level {
namespace {

using Basic::Log::LogManager;
using ZurLevelDda::LevelSelectHelper;
constexpr const char* kIapBuySuccess = "IapBuySuccess";

// The range check comes before the cast: 4 is MiniGame, while 5 or -1 becomes Normal. The upper
// bound relies on MiniGame staying the last value and on the values having no gaps.
Level::LevelType ToLevelType(std::int32_t value) {
    return value >= 0 && value <= static_cast<std::int32_t>(Level::LevelType::MiniGame)
               ? static_cast<Level::LevelType>(value)
               : Level::LevelType::Normal;
}

// Makes a list readable in a log message: {20, 30} becomes "20|30", and an empty list gives an
// empty text.
std::string Joined(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += '|';
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

// The callback holds a raw pointer to this object, so it must be removed before the object goes.
// Without Init there is nothing to remove.
LevelInfoProvider::~LevelInfoProvider() {
    if (listening_)
        Basic::EventBus::EventBus::RemoveListener(
            kIapBuySuccess, Basic::EventBus::EventCallback(this, &LevelInfoProvider::OnIapBuySuccess));
}

// The test manager is kept as a raw pointer and not deleted here, so it must outlive this object;
// null turns value tests off.
void LevelInfoProvider::Init(ValueTest::ValueTestManager* valueTestManager, ListRows levelListRawMetas,
                             LevelRows levelRawMetas) {
    valueTestManager_ = valueTestManager;
    levelListRawMetas_ = std::move(levelListRawMetas);
    levelRawMetas_ = std::move(levelRawMetas);
    Basic::EventBus::EventBus::AddListener(
        kIapBuySuccess, Basic::EventBus::EventCallback(this, &LevelInfoProvider::OnIapBuySuccess));
    listening_ = true;
}

void LevelInfoProvider::OnIapBuySuccess(Basic::EventBus::EventParam*) {
    LevelSelectHelper::OnIapBuySuccess();
}

std::shared_ptr<LevelInfo> LevelInfoProvider::GetLevelInfoByIndex(std::int32_t indexFromZero) const {
    if (auto test = GetValueTestPartIds(indexFromZero)) return test;
    return GetNormalLevelInfo(indexFromZero);
}

std::shared_ptr<LevelInfo> LevelInfoProvider::GetNormalLevelInfo(std::int32_t indexFromZero) const {
    const auto listRow = GetLevelListRawMeta(indexFromZero);
    const std::string levelIds = LevelSelectHelper::GetLevelIdInfo(listRow);
    // The start index and the useNew choice are taken once per level, so all its parts get their
    // variants from the same base.
    const auto [startIndex, status] = LevelSelectHelper::GetK1DupParaIndex(listRow);
    const bool useNew = LevelSelectHelper::ShouldUseNewDDA(listRow);

    // Tells a list without ids from one whose ids have no row. The first gives null; the second
    // still gives a level, with an empty part list.
    bool anyId = false;
    std::vector<LevelPartInfo> parts;
    for (const auto id : Config::ValueUtils::Split(levelIds, '|')) {
        // Skips the empty pieces that a doubled or trailing "|" leaves behind.
        if (id.empty()) continue;
        anyId = true;
        const auto row = levelRawMetas_.find(std::string(id));
        // An id without a row is left out and the others keep their order: "a|b|c" without a row
        // for b gives the parts a and c.
        if (row == levelRawMetas_.end() || !row->second) continue;
        parts.emplace_back(row->second, LevelSelectHelper::GetKnDupParaIndex(row->second, useNew,
                                                                             indexFromZero, startIndex));
    }
    if (!anyId) return nullptr;
    const auto [coin, multiple] = GetLevelCoinAndRewardMulti(indexFromZero);
    return std::make_shared<LevelInfo>(GetLevelTypeByIndex(indexFromZero), std::move(parts), 0, status, coin,
                                       multiple);
}

std::shared_ptr<LevelInfo> LevelInfoProvider::GetValueTestPartIds(std::int32_t indexFromZero) const {
    if (!valueTestManager_ || !valueTestManager_->Switch()) return nullptr;
    const std::string id = valueTestManager_->TryGetTestLevelId(indexFromZero);
    // These two ids are markers, not level ids, so they must be sorted out before the table
    // lookup.
    if (id == ValueTest::ValueTestManager::NotATestLevel || id == ValueTest::ValueTestManager::NoNeedToTest)
        return nullptr;
    const auto row = levelRawMetas_.find(id);
    // A test id without a row gives null, and the caller then serves the normal level.
    if (row == levelRawMetas_.end() || !row->second) return nullptr;
    std::vector<LevelPartInfo> parts;
    // A test level has one part; its variant is chosen with the new rule off and start index 0,
    // and its status stays empty.
    parts.emplace_back(row->second,
                       LevelSelectHelper::GetKnDupParaIndex(row->second, false, indexFromZero, 0));
    const auto [coin, multiple] = GetLevelCoinAndRewardMulti(indexFromZero);
    return std::make_shared<LevelInfo>(GetLevelTypeByIndex(indexFromZero), std::move(parts), 0, std::string(),
                                       coin, multiple);
}

Level::LevelType LevelInfoProvider::GetLevelTypeByIndex(std::int32_t indexFromZero) const {
    const auto row = GetLevelListRawMeta(indexFromZero);
    return row ? ToLevelType(row->LevelType()) : Level::LevelType::Normal;
}

std::shared_ptr<const IConfigLevelListRawMeta> LevelInfoProvider::GetLevelListRawMeta(
    std::int32_t indexFromZero) const {
    // The sign is checked before the cast, since -1 as std::size_t would be a huge number.
    if (indexFromZero >= 0 && static_cast<std::size_t>(indexFromZero) < levelListRawMetas_.size())
        return levelListRawMetas_[static_cast<std::size_t>(indexFromZero)];
    LogManager::LogFatal("Level index exceeds bounds", nullptr, "LevelManager", "P1");
    return nullptr;
}

std::shared_ptr<const IConfigLevelRawMeta> LevelInfoProvider::GetLevelRawMeta(
    std::int32_t indexFromZero) const {
    if (const auto listRow = GetLevelListRawMeta(indexFromZero)) {
        const auto row = levelRawMetas_.find(listRow->LevelId());
        if (row != levelRawMetas_.end() && row->second) return row->second;
    }
    // Reached for a missing list row as well as a missing level row, so an index out of bounds is
    // logged twice: by GetLevelListRawMeta and here.
    LogManager::LogFatal("Level not config", nullptr, "LevelManager", "P1");
    return nullptr;
}

std::pair<std::int32_t, std::int32_t> LevelInfoProvider::GetLevelCoinAndRewardMulti(
    std::int32_t levelIndexFromZero) {
    using Config::ClientConfig;
    const std::int32_t start = ClientConfig::GameIntValue("level_coin_loop_start_level", 21);
    const std::pair<std::int32_t, std::int32_t> plain{ClientConfig::GameIntValue("level_coin_default", 20),
                                                      ClientConfig::GameIntValue("level_coin_rv_default", 6)};
    // A value no configured array holds tells a missing array from an empty one.
    const std::vector<std::int32_t> missing{std::numeric_limits<std::int32_t>::min()};
    const auto coinLoop = ClientConfig::GameIntArrayValue("level_coin_loop_range", missing);
    const auto multipleLoop = ClientConfig::GameIntArrayValue("level_coin_loop_rv_range", missing);
    // Either array missing makes the pair unusable, so the plain coin and multiple are used
    // together.
    if (coinLoop == missing || multipleLoop == missing) {
        LogManager::LogFatal("LevelCoinConfig error coinLoopRange or rewardMultipleRange is null", nullptr,
                             "LevelManager", "P0");
        return plain;
    }
    // One position k reads both arrays below, so they must have equal lengths; an empty loop would
    // also mean a division by zero.
    if (coinLoop.empty() || coinLoop.size() != multipleLoop.size()) {
        std::string message = "LevelCoinConfig error coinLoopRange: ";
        message += Joined(coinLoop);
        message += " rewardMultipleRange: ";
        message += Joined(multipleLoop);
        LogManager::LogFatal(message, nullptr, "LevelManager", "P0");
        return plain;
    }
    // Widened before adding 1, so the largest index can't overflow.
    const std::int64_t level = std::int64_t{levelIndexFromZero} + 1;
    if (level < start) return plain;
    // The loop begins at the start level and repeats. With start 21 and five entries, level 23
    // (index 22) gives k = 2, and level 26 gives k = 0 again. The check above keeps the difference
    // from being negative, so k stays in range.
    const auto k = static_cast<std::size_t>((level - start) % static_cast<std::int64_t>(coinLoop.size()));
    return {coinLoop[k], multipleLoop[k]};
}

}  // namespace Corvane::Home::Level
