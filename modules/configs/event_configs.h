/*
 * Ties each event module's interface to one activity type and to fixed display numbers. A
 * constructor hands the type and a default icon place to the shared base, which reads the rows
 * there and then answers for id, enabled state, icon place and UI type. The classes here add only
 * the currency and remain-step values. The space race class stands apart: it reads no rows and
 * asks a static helper which of two skins is running.
 */
#pragma once
// The game's configs of the flower festival, golden cup, golden treasure, lava quest and tile
// pass modules (the shared pattern with their own currency values), and the currency values of
// the space race module.
#include <cstdint>

#include "modules/configs/cached_activity_config.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace Corvane::AppBootstrap {

class TileZurActivityFlowerFestivalInterfaceConfig final
    : public ActivityEventConfig<
          ZurActivityFlowerFestivalInterface::Gen::IZurActivityFlowerFestivalInterfaceConfig> {
public:
    // Static, so it can be passed to the base constructor before this object has members of its
    // own.
    static constexpr std::int32_t KActivityType = 3;
    // Left is only the fallback: an icon place named by the entrance row wins over it.
    TileZurActivityFlowerFestivalInterfaceConfig()
        : ActivityEventConfig(KActivityType, Zur::ActivityIconLocation::Left) {}

    std::int32_t CurrencyType() const override { return 400003; }
    std::int32_t CurrencyName() const override { return 100136; }
    // With lower first, 50 puts this panel after the space race's 20 and before the golden
    // treasure's 80.
    std::int32_t RemainStep1Priority() const override { return 50; }
    std::int32_t RemainStep2Priority() const override { return 50; }
};

// Its currency values and remain-step priorities are never given: all 0.
class TileZurActivityGoldenCupInterfaceConfig final
    : public ActivityEventConfig<ZurActivityGoldenCupInterface::Gen::IZurActivityGoldenCupInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 4;
    TileZurActivityGoldenCupInterfaceConfig()
        : ActivityEventConfig(KActivityType, Zur::ActivityIconLocation::Left) {}
};

class TileZurActivityGoldenTreasureInterfaceConfig final
    : public ActivityEventConfig<
          ZurActivityGoldenTreasureInterface::Gen::IZurActivityGoldenTreasureInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 70;
    TileZurActivityGoldenTreasureInterfaceConfig()
        : ActivityEventConfig(KActivityType, Zur::ActivityIconLocation::Left) {}

    // Follows "golden_treasure_icon_type" at each call.
    std::int32_t CurrencyType() const override;
    std::int32_t CurrencyName() const override { return 100144; }
    std::int32_t RemainStep1Priority() const override { return 80; }
    std::int32_t RemainStep2Priority() const override { return 80; }
};

class TileZurActivityViziReruvInterfaceConfig final
    : public ActivityEventConfig<ZurActivityViziReruvInterface::Gen::IZurActivityViziReruvInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 13;
    TileZurActivityViziReruvInterfaceConfig()
        : ActivityEventConfig(KActivityType, Zur::ActivityIconLocation::Left) {}

    std::int32_t CurrencyType() const override { return 400012; }
    std::int32_t CurrencyName() const override { return 153115; }
    // The two steps differ here: 2 comes after the golden cup's 0 in the first step, while 0 ties
    // with it in the second.
    std::int32_t RemainStep1Priority() const override { return 2; }
    std::int32_t RemainStep2Priority() const override { return 0; }
};

class TileZurActivityDuzeVezuInterfaceConfig final
    : public ActivityEventConfig<ZurActivityDuzeVezuInterface::Gen::IZurActivityDuzeVezuInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 2;
    TileZurActivityDuzeVezuInterfaceConfig()
        : ActivityEventConfig(KActivityType, Zur::ActivityIconLocation::Left) {}

    std::int32_t CurrencyType() const override { return 400001; }
    std::int32_t CurrencyName() const override { return 100140; }
    std::int32_t RemainStep1Priority() const override { return 90; }
    std::int32_t RemainStep2Priority() const override { return 90; }
};

// The space race and its shopping reskin, told apart at each call by the running race.
class TileZurActivityShoppingRaceInterfaceConfig final
    : public engine::Component,
      public ZurActivitySpaceRaceInterface::Gen::IZurActivitySpaceRaceInterfaceConfig {
public:
    // The key IsShoppingRace looks the running system up by; no row is read with it here.
    static constexpr std::int32_t KSpaceRaceActivityType = 11;

    // Must use the same test as CurrencyName so that the values pair up: 400017 goes with 152019,
    // and 400009 with 152009.
    std::int32_t CurrencyType() const override { return IsShoppingRace() ? 400017 : 400009; }
    std::int32_t CurrencyId() const override { return 0; }
    std::int32_t CurrencyName() const override { return IsShoppingRace() ? 152019 : 152009; }
    std::int32_t RemainStep1Priority() const override { return 20; }
    std::int32_t RemainStep2Priority() const override { return 20; }

private:
    // False also when no race system is found, so the plain race values are the fallback.
    static bool IsShoppingRace();
};

}  // namespace Corvane::AppBootstrap
