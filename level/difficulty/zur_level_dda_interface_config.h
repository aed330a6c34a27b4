/*
 * Separates the questions a difficulty choice asks from the place the answers come from. The
 * abstract interface has one virtual call per question, so a caller that needs several facts
 * collects them one by one. The stored-value class answers each getter straight from a public
 * field, with no checks or conversions, so the fields have to be filled before the object is
 * passed on as the interface. Tables, maps and strings go out as copies, while the level data
 * provider goes out as a raw pointer to an object that the class keeps alive. There is no locking,
 * so a writer and a reader on different threads need their own.
 */
#pragma once
// What the difficulty selection asks of the game: the switches, strategies and protection values,
// the two difficulty tables and the player's facts. The game supplies the real answers (the
// module's config component); ZurLevelDdaInterfaceConfigValues holds stored ones.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/progress/level_raw_meta.h"

namespace ZurLevelDdaInterface {

// One row of the table that DdaParams() returns. The numbers start at 0, so a column nobody filled
// cannot be told from one that really holds 0. CurrentAsset, LastLevelCost, WinningStreak and
// Buffer are single integers here, while the columns of the same names in LevelDdaThreshold are
// lists of bounds kept as text.
struct LevelDdaParam {
    std::string ID;
    std::int32_t LevelType = 0;
    std::int32_t IapStatus = 0;
    std::int32_t CurrentAsset = 0;
    std::int32_t LastLevelCost = 0;
    std::int32_t WinningStreak = 0;
    std::int32_t Buffer = 0;
    std::int32_t DDAParam = 0;
    std::int32_t DdaParamDelta = 0;
};

// The bucket bounds are ascending integers joined with "|".
struct LevelDdaThreshold {
    std::string ID;
    // DdaThresholds() promises rows in ascending order of this value, so whoever fills the table
    // has to sort by it.
    std::int32_t StartLevel = 0;
    // Text that the reader has to split and parse: "10|20|50" holds the three bounds 10, 20 and
    // 50. The three columns below use the same form.
    std::string CurrentAsset;
    std::string LastLevelCost;
    std::string WinningStreak;
    std::string Buffer;
};

using DateTime = std::chrono::system_clock::time_point;

// The two table getters are not const although the other getters are, so an implementation may
// change its own state while supplying the rows. Code that holds only a const reference can
// therefore not ask for the tables.
class IZurLevelDdaInterfaceConfig {
public:
    virtual ~IZurLevelDdaInterfaceConfig() = default;
    // Nothing in the interface ties the three switches together: the hard or normal one may be
    // true while this one is false, so the caller has to combine them.
    virtual bool DdaSwitch() const = 0;
    virtual bool DdaSwitchHard() const = 0;
    virtual bool DdaSwitchNormal() const = 0;
    virtual std::int32_t LastNLevelCost() const = 0;
    virtual std::int32_t DdaStrategyNormal() const = 0;
    virtual std::int32_t DdaStrategyHard() const = 0;
    virtual std::int32_t DefaultDupPara() const = 0;
    // A bare count, so it has to be wrapped in std::chrono::minutes before it is combined with the
    // time point from LatestIapPurchaseTime().
    virtual std::int32_t IapProtectDuration() const = 0;  // minutes
    virtual std::int32_t IapProtectLevel() const = 0;     // levels
    virtual std::vector<LevelDdaParam> DdaParams() = 0;
    // By StartLevel, ascending.
    virtual std::vector<LevelDdaThreshold> DdaThresholds() = 0;
    virtual std::int32_t CurrentLevelIndex() const = 0;
    virtual std::int32_t CurrentLevelIndexFromZero() const = 0;
    virtual std::int32_t PlayCount() const = 0;
    virtual std::int32_t WinningStreak() const = 0;
    virtual DateTime LatestIapPurchaseTime() const = 0;
    virtual std::int32_t LatestIapPurchaseLevel() const = 0;
    virtual std::string UserGroup() const = 0;
    virtual float AllAssetWorth() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> AllLevelCost() const = 0;  // (total, average)
    // The map is ordered by level number, so the highest levels are reached first from rbegin(). A
    // level without an entry is absent rather than free; looking it up with operator[] would add a
    // cost of 0 to the caller's copy.
    virtual std::map<std::int32_t, std::int32_t> LevelCostInfo() const = 0;  // level number → cost
    // Null: no level rows.
    virtual const Corvane::Home::Level::ILevelDataProvider* LevelDataProvider() const = 0;
    virtual float IapProtectWeight() const = 0;
    virtual float DoubleBuffWeight() const = 0;
    virtual float DoublePropWeight() const = 0;
    virtual float SpaceBuffWeight() const = 0;
    virtual float LifeBuffWeight() const = 0;
    // Text, where the other weights are floats, so it cannot be used as a number without parsing.
    virtual std::string ViziReruvWeight() const = 0;
    virtual bool IsDoubleBuffActive() const = 0;
    virtual bool IsDoublePropActive() const = 0;
    virtual bool IsSpaceBuffActive() const = 0;
    virtual bool IsLifeBuffActive() const = 0;
    // −1 while the event does not run.
    virtual std::int32_t ViziReruvProgress() const = 0;
};

// One stored value per question. The defaults are those of a player at level 1 who never bought
// anything, with the new selection switched off.
class ZurLevelDdaInterfaceConfigValues : public IZurLevelDdaInterfaceConfig {
public:
    bool DdaSwitch() const override { return ddaSwitch; }
    bool DdaSwitchHard() const override { return ddaSwitchHard; }
    bool DdaSwitchNormal() const override { return ddaSwitchNormal; }
    std::int32_t LastNLevelCost() const override { return lastNLevelCost; }
    std::int32_t DdaStrategyNormal() const override { return ddaStrategyNormal; }
    std::int32_t DdaStrategyHard() const override { return ddaStrategyHard; }
    std::int32_t DefaultDupPara() const override { return defaultDupPara; }
    std::int32_t IapProtectDuration() const override { return iapProtectDuration; }
    std::int32_t IapProtectLevel() const override { return iapProtectLevel; }
    std::vector<LevelDdaParam> DdaParams() override { return ddaParams; }
    // Rows go out in the order they are stored. Nothing sorts them here, so ddaThresholds itself
    // has to be ascending by StartLevel to keep the promise of the interface.
    std::vector<LevelDdaThreshold> DdaThresholds() override { return ddaThresholds; }
    std::int32_t CurrentLevelIndex() const override { return currentLevelIndex; }
    std::int32_t CurrentLevelIndexFromZero() const override { return currentLevelIndexFromZero; }
    std::int32_t PlayCount() const override { return playCount; }
    std::int32_t WinningStreak() const override { return winningStreak; }
    DateTime LatestIapPurchaseTime() const override { return latestIapPurchaseTime; }
    std::int32_t LatestIapPurchaseLevel() const override { return latestIapPurchaseLevel; }
    std::string UserGroup() const override { return userGroup; }
    float AllAssetWorth() const override { return allAssetWorth; }
    std::pair<std::int32_t, std::int32_t> AllLevelCost() const override { return allLevelCost; }
    std::map<std::int32_t, std::int32_t> LevelCostInfo() const override { return levelCostInfo; }
    const Corvane::Home::Level::ILevelDataProvider* LevelDataProvider() const override {
        // Ownership stays with the field. The pointer is good only while some shared owner keeps
        // the provider alive, so replacing levelDataProvider can end the life of an object that a
        // caller still points to. An unset field gives null.
        return levelDataProvider.get();
    }
    float IapProtectWeight() const override { return iapProtectWeight; }
    float DoubleBuffWeight() const override { return doubleBuffWeight; }
    float DoublePropWeight() const override { return doublePropWeight; }
    float SpaceBuffWeight() const override { return spaceBuffWeight; }
    float LifeBuffWeight() const override { return lifeBuffWeight; }
    std::string ViziReruvWeight() const override { return viziReruvWeight; }
    bool IsDoubleBuffActive() const override { return isDoubleBuffActive; }
    bool IsDoublePropActive() const override { return isDoublePropActive; }
    bool IsSpaceBuffActive() const override { return isSpaceBuffActive; }
    bool IsLifeBuffActive() const override { return isLifeBuffActive; }
    std::int32_t ViziReruvProgress() const override { return viziReruvProgress; }

    // The level of a player who never bought anything.
    static constexpr std::int32_t NoPurchaseLevel = 1000000;

    bool ddaSwitch = false;
    bool ddaSwitchHard = false;
    bool ddaSwitchNormal = false;
    std::int32_t lastNLevelCost = 0;
    std::int32_t ddaStrategyNormal = 0;
    std::int32_t ddaStrategyHard = 0;
    std::int32_t defaultDupPara = 5;
    std::int32_t iapProtectDuration = 30;
    std::int32_t iapProtectLevel = 10;
    std::vector<LevelDdaParam> ddaParams;
    std::vector<LevelDdaThreshold> ddaThresholds;
    std::int32_t currentLevelIndex = 1;
    // Stored apart from currentLevelIndex and not derived from it, so both have to be set
    // together: the defaults 1 and 0 describe the same level, and level 12 needs 12 and 11.
    std::int32_t currentLevelIndexFromZero = 0;
    std::int32_t playCount = 0;
    std::int32_t winningStreak = 0;
    // The earliest time the clock can express. Subtracting it from a present-day time overflows
    // the tick count, so compare time points instead, for example against now minus 30 minutes.
    DateTime latestIapPurchaseTime = DateTime::min();
    // Lies far above the current level, so the distance from it is negative: 1 - 1000000 =
    // -999999. A test on levels since the purchase has to allow for that.
    std::int32_t latestIapPurchaseLevel = NoPurchaseLevel;
    std::string userGroup = "u0_0";
    float allAssetWorth = 0;
    std::pair<std::int32_t, std::int32_t> allLevelCost{0, 0};
    std::map<std::int32_t, std::int32_t> levelCostInfo;
    std::shared_ptr<const Corvane::Home::Level::ILevelDataProvider> levelDataProvider;
    float iapProtectWeight = 1;
    float doubleBuffWeight = 1;
    float doublePropWeight = 1;
    float spaceBuffWeight = 1;
    float lifeBuffWeight = 1;
    std::string viziReruvWeight;
    bool isDoubleBuffActive = false;
    bool isDoublePropActive = false;
    bool isSpaceBuffActive = false;
    bool isLifeBuffActive = false;
    // Has to start below 0, because 0 would read as a running event without progress.
    std::int32_t viziReruvProgress = -1;
};

}  // namespace ZurLevelDdaInterface
