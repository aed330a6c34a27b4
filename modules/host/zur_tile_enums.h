#pragma once
// The enumerations of the host package "ZurTile" as the feature modules see them.
#include <cstdint>

namespace ZurTile {

// The asset ids of the modules. The shared ids carry the store's numbers; the box ids 920 to 928
// and the story event item are not here, and the six triple_* ids below 1509 ... 1807 exist only
// on the module side, so the host refuses them.
enum class AssetEnum : std::int32_t {
    none = 0,
    coin = 100,
    life = 200,
    free_life = 201,
    unlimited_life = 300,
    star = 401,
    add_skill = 501,
    undo = 502,
    magneto = 503,
    storm = 504,
    spring = 505,
    propeller = 506,
    bag_spring = 507,
    extra_space = 508,
    bag_spring_ad = 509,
    bag_spring_iap = 510,
    bag_spring_1 = 511,
    bag_spring_2 = 512,
    bag_spring_3 = 513,
    bag_spring_4 = 514,
    shuffle = 515,
    new_undo = 516,
    new_crane = 517,
    new_magnet = 518,
    new_shuffle = 519,
    props_carvinal = 530,
    extra_space_booster = 601,
    magic_hat = 602,
    super_magneto = 603,
    unlimited_extra_space = 708,
    unlimited_extra_space_booster = 801,
    unlimited_magic_hat = 802,
    unlimited_super_magneto = 803,
    double_buff = 810,
    treasure_box = 900,
    story_box = 901,
    water_race_1 = 908,
    water_race_2 = 909,
    water_race_3 = 910,
    card_blue_star = 1000,
    low_card_pack = 1001,
    mid_card_pack = 1002,
    high_card_pack = 1003,
    triple_star = 1401,
    triple_magneto = 1501,
    triple_undo = 1502,
    triple_fan = 1503,
    triple_ice = 1504,
    triple_bag_clean = 1505,
    triple_time_add = 1506,
    triple_bag_clean_iap = 1507,
    triple_time_add_iap = 1508,
    triple_clock = 1509,
    triple_power_up_flash = 1601,
    triple_power_up_clock = 1602,
    triple_pre_level_flash = 1603,
    triple_pre_level_clock = 1604,
    triple_power_up_ice = 1605,
    triple_pre_level_ice = 1606,
    triple_pre_level_magnifier = 1607,
    triple_pre_level_flash_unlimited = 1803,
    triple_pre_level_clock_unlimited = 1804,
    triple_pre_level_ice_unlimited = 1806,
    triple_pre_level_magnifying_unlimited = 1807,
};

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
