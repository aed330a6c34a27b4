#pragma once
// Turns a level number into its LevelInfo: a value-test level first, else the list row's parts,
// each with the variant the difficulty selection picks, with the coin reward of the coin loop.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/event_bus/event_param.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "level/progress/level_type.h"
#include "level/progress/mgr/value_test_manager.h"

namespace Corvane::Home::Level {

class LevelInfoProvider : public ILevelDataProvider {
public:
    using ListRows = ValueTest::ValueTestManager::ListRows;
    using LevelRows = ValueTest::ValueTestManager::LevelRows;

    LevelInfoProvider() = default;
    ~LevelInfoProvider() override;
    LevelInfoProvider(const LevelInfoProvider&) = delete;
    LevelInfoProvider& operator=(const LevelInfoProvider&) = delete;

    // Also hears "IapBuySuccess", which drops the saved variant choice of the current level.
    void Init(ValueTest::ValueTestManager* valueTestManager, ListRows levelListRawMetas,
              LevelRows levelRawMetas);

    // None past the end of the list or when no part id is given.
    std::shared_ptr<LevelInfo> GetLevelInfoByIndex(std::int32_t indexFromZero) const;
    Level::LevelType GetLevelTypeByIndex(std::int32_t indexFromZero) const;
    std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const override;
    // The level row named by the list row's whole id text: none for a level of several parts.
    std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t indexFromZero) const override;
    // (coin, ad multiple) of a level.
    static std::pair<std::int32_t, std::int32_t> GetLevelCoinAndRewardMulti(std::int32_t levelIndexFromZero);

    std::size_t LevelCount() const { return levelListRawMetas_.size(); }

private:
    void OnIapBuySuccess(Basic::EventBus::EventParam*);
    std::shared_ptr<LevelInfo> GetValueTestPartIds(std::int32_t indexFromZero) const;
    std::shared_ptr<LevelInfo> GetNormalLevelInfo(std::int32_t indexFromZero) const;

    ValueTest::ValueTestManager* valueTestManager_ = nullptr;
    ListRows levelListRawMetas_;
    LevelRows levelRawMetas_;
    bool listening_ = false;
};

}  // namespace Corvane::Home::Level
