#pragma once
// The enumerations of the host package "ZurTile" as the feature modules see them.
#include <cstdint>

namespace ZurTile {

// The asset ids of the modules: the store's numbers, without the box ids 920 to 928 and the
// story event item, with the module-only boosters (triple_clock and the ice and magnifier ones),
// which the host refuses.
#define CORVANE_ASSET_ID_MODULES_BOTH(name, id) name = id,
#define CORVANE_ASSET_ID_MODULES_STORE(name, id)
#define CORVANE_ASSET_ID_MODULES_MODULES(name, id) name = id,
#define CORVANE_ASSET_ID(name, id, side) CORVANE_ASSET_ID_MODULES_##side(name, id)
enum class AssetEnum : std::int32_t {
#include "state/store/asset_ids.inc"
};
#undef CORVANE_ASSET_ID
#undef CORVANE_ASSET_ID_MODULES_BOTH
#undef CORVANE_ASSET_ID_MODULES_STORE
#undef CORVANE_ASSET_ID_MODULES_MODULES

enum class SettingsItem : std::int32_t { Sound = 0, Music = 1, Vibration = 2 };

namespace Data {

enum class ActivityType : std::int32_t {
    Unknown = 0,
    DuzeVezu = 2,
    FlowerFestival = 3,
    GoldenCup = 4,
    BountyTreasure = 5,
    WaterRace = 6,
    BalloonRise = 7,
    WeeklyContest = 8,
    MagicBeans = 9,
    RemoveAd = 10,
    SpaceRace = 11,
    BumperDuel = 12,
    NoviceIceBreaking = 20,
    UserSurvey = 30,
    WeekendDeal = 40,
    TreasureFever = 50,
    PiggyBank = 60,
    GoldenTreasure = 70,
};

}  // namespace Data

}  // namespace ZurTile
