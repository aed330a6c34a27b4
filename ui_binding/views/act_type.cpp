/*
 * Translates two enums, ActType and ArtAnchorType, into fixed text names. Each enum has its own
 * constant hash table, built on first use and never changed afterwards, and the public functions
 * are thin look-ups over these tables. A value goes in and a pointer to the stored name comes out,
 * or null when the table has no entry for it. The two halves share only the Hash helper, so a
 * change to one table cannot affect the other. The names are typed out by hand rather than derived
 * from the enumerators, so renaming an enumerator leaves its text as it was.
 */
#include "ui_binding/views/act_type.h"

#include <unordered_map>

namespace ArtConst {
namespace {

// Hash functor for both tables, written as a template so that each enum gets its own instance. It
// decides only the bucket; whether two keys match is still settled by comparing the enum values
// themselves.
template <class E>
struct Hash {
    // Const because the table calls it through a const object during find. It has no state, so
    // equal values give equal hashes, which the container requires.
    std::size_t operator()(E value) const {
        // Goes through the enumerator's number as a 32-bit integer, so the hash depends on that
        // number alone and not on the name or on the entry's position in the list.
        return std::hash<std::int32_t>()(static_cast<std::int32_t>(value));
    }
};

// Built once, at the first look-up.
const std::unordered_map<ActType, std::string, Hash<ActType>>& ActNames() {
    // Initialisation of a function-local static is thread-safe in C++, so two first callers cannot
    // both build it. Names are the enumerator in lower snake case, with a number set off as well:
    // TripleCoreplayItemClick2 gives "triple_coreplay_item_click_2". None is the exception, with
    // the text "null". Keys must be distinct in value: if two enumerators shared a number, just
    // one of their entries would be kept. The order of the entries has no effect on look-ups, so a
    // new one can go anywhere.
    static const std::unordered_map<ActType, std::string, Hash<ActType>> names{
        {ActType::None, "null"},
        {ActType::ButtonClick, "button_click"},
        {ActType::CommonTreasureAppear, "common_treasure_appear"},
        {ActType::CommonTreasureClaim, "common_treasure_claim"},
        {ActType::CommonTreasureCollect, "common_treasure_collect"},
        {ActType::CommonPopupShow, "common_popup_show"},
        {ActType::CommonTipsShow, "common_tips_show"},
        {ActType::CommonToastShow, "common_toast_show"},
        {ActType::TileGameLevelEnter, "tile_game_level_enter"},
        {ActType::TileGameEnemyGoldenTile, "tile_game_enemy_golden_tile"},
        {ActType::TileGameEnemyGoldenTileBroken, "tile_game_enemy_golden_tile_broken"},
        {ActType::TileGameCoreplayMatch, "tile_game_coreplay_match"},
        {ActType::TileGameCoreplayWin, "tile_game_coreplay_win"},
        {ActType::TileGameCoreplayBegin, "tile_game_coreplay_begin"},
        {ActType::TileGameCoreplayClick, "tile_game_coreplay_click"},
        {ActType::TileGameLevelComplete, "tile_game_level_complete"},
        {ActType::TileGameLevelNoMoreSpace, "tile_game_level_no_more_space"},
        {ActType::TileGameEnemyCloset, "tile_game_enemy_closet"},
        {ActType::TileGameEnemyIce, "tile_game_enemy_ice"},
        {ActType::TileGameEnemySand, "tile_game_enemy_sand"},
        {ActType::TileGameEnemyStone, "tile_game_enemy_stone"},
        {ActType::TileGameLevelFirstComplete, "tile_game_level_first_complete"},
        {ActType::TileGameLevelCommonComplete, "tile_game_level_common_complete"},
        {ActType::TileGamePropUndoUse, "tile_game_prop_undo_use"},
        {ActType::TileGamePropPropellerUse, "tile_game_prop_propeller_use"},
        {ActType::TileGamePropMagnetUse, "tile_game_prop_magnet_use"},
        {ActType::TileGamePropShuffleUse, "tile_game_prop_shuffle_use"},
        {ActType::TileStoryActionClick, "tile_story_action_click"},
        {ActType::TileStoryStarConsume, "tile_story_star_consume"},
        {ActType::TileStoryActionFinish, "tile_story_action_finish"},
        {ActType::TileStoryHouseRenovation, "tile_story_house_renovation"},
        {ActType::TileStoryDressUp, "tile_story_dress_up"},
        {ActType::TileStoryComplete, "tile_story_complete"},
        {ActType::TileStoryLightUp, "tile_story_light_up"},
        {ActType::TileStoryListSceneFinished, "tile_story_list_scene_finished"},
        {ActType::TileStoryListFinishedBanner, "tile_story_list_finished_banner"},
        {ActType::TileStoryListNewSceneUnlock, "tile_story_list_new_scene_unlock"},
        {ActType::TileMinigameLevelFail, "tile_minigame_level_fail"},
        {ActType::TileMinigameLevelPass, "tile_minigame_level_pass"},
        {ActType::TileMinigamePullpins, "tile_minigame_pullpins"},
        {ActType::TileMinigameLevelEnter, "tile_minigame_level_enter"},
        {ActType::TileHomeEnter, "tile_home_enter"},
        {ActType::TileHomeCoinAdd, "tile_home_coin_add"},
        {ActType::TileHomeCoinAppear, "tile_home_coin_appear"},
        {ActType::TileHomeStarAppear, "tile_home_star_appear"},
        {ActType::TileHomeStarCollect, "tile_home_star_collect"},
        {ActType::TileHomeCollectionAppear, "tile_home_collection_appear"},
        {ActType::TileHomeCollectionCommonCollect, "tile_home_collection_common_collect"},
        {ActType::TileHomeCollectionMetalCollect, "tile_home_collection_metal_collect"},
        {ActType::TileHomeCollectionFull, "tile_home_collection_full"},
        {ActType::TileHomeRewardAppear, "tile_home_reward_appear"},
        {ActType::TileHomeRewardCollect, "tile_home_reward_collect"},
        {ActType::DuzeVezuUnlockedReward, "duze_vezu_unlocked_reward"},
        {ActType::DuzeVezuClickLockedReward, "duze_vezu_click_locked_reward"},
        {ActType::DuzeVezuClickProgress, "duze_vezu_click_progress"},
        {ActType::DuzeVezuClickProgressFull, "duze_vezu_click_progress_full"},
        {ActType::WaterRaceBackground, "water_race_background"},
        {ActType::WaterRaceProgress, "water_race_progress"},
        {ActType::WaterRaceEnd, "water_race_end"},
        {ActType::WaterRaceEndReward, "water_race_end_reward"},
        {ActType::WaterRacePopupEnd, "water_race_popup_end"},
        {ActType::TileHomeRewardCollectLevel, "tile_home_reward_collect_level"},
        {ActType::TileHomeRewardCollectLife, "tile_home_reward_collect_life"},
        {ActType::CommonRewardGetInActivity, "common_reward_get_in_activity"},
        {ActType::DuzeVezuHomeCollectionAppear, "duze_vezu_home_collection_appear"},
        {ActType::DuzeVezuHomeCollectionCollect, "duze_vezu_home_collection_collect"},
        {ActType::DuzeVezuCheckmarkAppear, "duze_vezu_checkmark_appear"},
        {ActType::BountyTreasureHomeCollectionAppear, "bounty_treasure_home_collection_appear"},
        {ActType::BountyTreasureHomeCollectionCollect, "bounty_treasure_home_collection_collect"},
        {ActType::BountyTreasureHomeProgress, "bounty_treasure_home_progress"},
        {ActType::BountyTreasureHomeProgressFull, "bounty_treasure_home_progress_full"},
        {ActType::FlowerFestivalHomeCollectionAppear, "flower_festival_home_collection_appear"},
        {ActType::FlowerFestivalHomeCollectionCollect, "flower_festival_home_collection_collect"},
        {ActType::GoldenCupHomeCollectionAppear, "golden_cup_home_collection_appear"},
        {ActType::GoldenCupHomeCollectionCollect, "golden_cup_home_collection_collect"},
        {ActType::PiggyBankPiggyJump, "piggy_bank_piggy_jump"},
        {ActType::PiggyBankHomeCollectionAppear, "piggy_bank_home_collection_appear"},
        {ActType::PiggyBankHomeCollectionCollect, "piggy_bank_home_collection_collect"},
        {ActType::TreasureFeverBaseboardDisappear, "treasure_fever_baseboard_disappear"},
        {ActType::TreasureFeverUnlockRewardClick, "treasure_fever_unlock_reward_click"},
        {ActType::TreasureFeverUnlocked, "treasure_fever_unlocked"},
        {ActType::GoldenTreasureHomeCollectionAppear, "golden_treasure_home_collection_appear"},
        {ActType::GoldenTreasureHomeCollectionCollect, "golden_treasure_home_collection_collect"},
        {ActType::TopTreasureHomeProgress, "top_treasure_home_progress"},
        {ActType::TopTreasureHomeProgressFull, "top_treasure_home_progress_full"},
        {ActType::DuzeVezuClickProgressEnd, "duze_vezu_click_progress_end"},
        {ActType::TopTreasureHomeProgressEnd, "top_treasure_home_progress_end"},
        {ActType::MagicBeansHomeCollectionAppear, "magic_beans_home_collection_appear"},
        {ActType::MagicBeansHomeCollectionCollect, "magic_beans_home_collection_collect"},
        {ActType::PopupOutOfSpaceClickClose, "popup_out_of_space_click_close"},
        {ActType::PopupOutOfSpaceClickContinue, "popup_out_of_space_click_continue"},
        {ActType::PopupOutOfSpaceClickAd, "popup_out_of_space_click_ad"},
        {ActType::PopupOutOfSpaceContinueIapSuccess, "popup_out_of_space_continue_iap_success"},
        {ActType::PopupOutOfSpaceContinueIapFail, "popup_out_of_space_continue_iap_fail"},
        {ActType::PopupOutOfSpaceAdIapSuccess, "popup_out_of_space_ad_iap_success"},
        {ActType::PopupOutOfSpaceAdIapFail, "popup_out_of_space_ad_iap_fail"},
        {ActType::PopupQuitClickClose, "popup_quit_click_close"},
        {ActType::PopupQuitClickQuit, "popup_quit_click_quit"},
        {ActType::PopupTimeIsUpClickClose, "popup_time_is_up_click_close"},
        {ActType::PopupTimeIsUpClickContinue, "popup_time_is_up_click_continue"},
        {ActType::PopupTimeIsUpClickAd, "popup_time_is_up_click_ad"},
        {ActType::PopupTimeIsUpContinueIapSuccess, "popup_time_is_up_continue_iap_success"},
        {ActType::PopupTimeIsUpContinueIapFail, "popup_time_is_up_continue_iap_fail"},
        {ActType::PopupTimeIsUpAdIapSuccess, "popup_time_is_up_ad_iap_success"},
        {ActType::PopupTimeIsUpAdIapFail, "popup_time_is_up_ad_iap_fail"},
        {ActType::PopupOutOfSpaceDidShowRetain, "popup_out_of_space_did_show_retain"},
        {ActType::PopupQuitDidShowRetain, "popup_quit_did_show_retain"},
        {ActType::PopupTimeIsUpDidShowRetain, "popup_time_is_up_did_show_retain"},
        {ActType::TripleCoreplayItemClick, "triple_coreplay_item_click"},
        {ActType::TripleCoreplayItemEliminate, "triple_coreplay_item_eliminate"},
        {ActType::TripleCoreplayItemClick2, "triple_coreplay_item_click_2"},
        {ActType::TripleCoreplayItemClick3, "triple_coreplay_item_click_3"},
        {ActType::TripleCoreplayItemEliminate2, "triple_coreplay_item_eliminate_2"},
        {ActType::TripleCoreplayItemEliminate3, "triple_coreplay_item_eliminate_3"},
        {ActType::TripleCoreplayItemEliminate4, "triple_coreplay_item_eliminate_4"},
        {ActType::TripleCoreplayItemFly1, "triple_coreplay_item_fly_1"},
        {ActType::TripleCoreplayItemFly2, "triple_coreplay_item_fly_2"},
        {ActType::TripleCoreplayItemFly3, "triple_coreplay_item_fly_3"},
        {ActType::TripleCoreplayItemFly4, "triple_coreplay_item_fly_4"},
        {ActType::TripleCompleteStar1, "triple_complete_star_1"},
        {ActType::TripleCompleteStar2, "triple_complete_star_2"},
        {ActType::TripleCompleteStar3, "triple_complete_star_3"},
        {ActType::TriplePropMagnet1, "triple_prop_magnet_1"},
        {ActType::TriplePropUndo1, "triple_prop_undo_1"},
        {ActType::TriplePropShuffle1, "triple_prop_shuffle_1"},
        {ActType::TriplePropIce1, "triple_prop_ice_1"},
        {ActType::TripleGoalCollect1, "triple_goal_collect_1"},
        {ActType::TripleFlashFire1, "triple_flash_fire_1"},
        {ActType::TripleFlashFire2, "triple_flash_fire_2"},
        {ActType::TripleFlashFire3, "triple_flash_fire_3"},
        {ActType::TripleWinstreakBoosterTrigger, "triple_winstreak_booster_trigger"},
        {ActType::TripleClockIncrease, "triple_clock_increase"},
        {ActType::TripleBountyTreasureMerge1, "triple_bounty_treasure_merge_1"},
        {ActType::PopupOutOfSpaceContinueIapBannerSuccess, "popup_out_of_space_continue_iap_banner_success"},
        {ActType::PopupTimeIsUpContinueIapBannerSuccess, "popup_time_is_up_continue_iap_banner_success"},
        {ActType::TripleBoxClick, "triple_box_click"},
        {ActType::TripleBoxCollect, "triple_box_collect"},
        {ActType::MatchStreakGreat, "match_streak_great"},
        {ActType::MatchStreakAwesome, "match_streak_awesome"},
        {ActType::MatchStreakUnbelievable, "match_streak_unbelievable"},
        {ActType::TripleMagnifier, "triple_magnifier"},
    };
    // Handed out by const reference, so every caller works on the same table and none can add to
    // it. That is what lets the pointers returned by Get stay valid.
    return names;
}

// The counterpart for anchors, separate from the table above so that asking for an anchor name
// does not build the much longer list of act names.
const std::unordered_map<ArtAnchorType, std::string, Hash<ArtAnchorType>>& AnchorNames() {
    // The style differs from the act names: these are the enumerator with its first letter in
    // lower case, so HomeTopView gives "homeTopView", and digits get no separator, as in
    // "activityIconStory9001". None again maps to "null". Spelling is the same on both sides, as
    // with GameBottomPropMagent and "gameBottomPropMagent"; whatever matches on the text depends
    // on it letter for letter, so changing one side alone does not carry over to the other.
    static const std::unordered_map<ArtAnchorType, std::string, Hash<ArtAnchorType>> names{
        {ArtAnchorType::None, "null"},
        {ArtAnchorType::HomeTopView, "homeTopView"},
        {ArtAnchorType::CardBookListTopProgressView, "cardBookListTopProgressView"},
        {ArtAnchorType::CardTabView, "cardTabView"},
        {ArtAnchorType::HomeTabView, "homeTabView"},
        {ArtAnchorType::HomeTopStarView, "homeTopStarView"},
        {ArtAnchorType::HomeTopCoinView, "homeTopCoinView"},
        {ArtAnchorType::HomeLevelButton, "homeLevelButton"},
        {ArtAnchorType::HomeTopLifeButton, "homeTopLifeButton"},
        {ArtAnchorType::HomeTopLifeButtonIcon, "homeTopLifeButtonIcon"},
        {ArtAnchorType::GoldenTreasureCollectText, "goldenTreasureCollectText"},
        {ArtAnchorType::ActivityIconPiggyBank, "activityIconPiggyBank"},
        {ArtAnchorType::ActivityIconDuzeVezu, "activityIconDuzeVezu"},
        {ArtAnchorType::ActivityIconFlowerFestival, "activityIconFlowerFestival"},
        {ArtAnchorType::ActivityIconGoldenCup, "activityIconGoldenCup"},
        {ArtAnchorType::ActivityIconBountyTreasure, "activityIconBountyTreasure"},
        {ArtAnchorType::ActivityIconWaterRace, "activityIconWaterRace"},
        {ArtAnchorType::ActivityIconSpaceRace, "activityIconSpaceRace"},
        {ArtAnchorType::ActivityIconBumperDuel, "activityIconBumperDuel"},
        {ArtAnchorType::ActivityIconGoldenTreasure, "activityIconGoldenTreasure"},
        {ArtAnchorType::ActivityIconMagicBeans, "activityIconMagicBeans"},
        {ArtAnchorType::IapShopTopCoinView, "iapShopTopCoinView"},
        {ArtAnchorType::ActivityIconZodidAzodadev, "activityIconZodidAzodadev"},
        {ArtAnchorType::GameBottomPropBroom, "gameBottomPropBroom"},
        {ArtAnchorType::GameBottomPropMagent, "gameBottomPropMagent"},
        {ArtAnchorType::GameBottomPropGlove, "gameBottomPropGlove"},
        {ArtAnchorType::GameBottomPropUndo, "gameBottomPropUndo"},
        {ArtAnchorType::StoryBackButton, "storyBackButton"},
        {ArtAnchorType::ActivityIconStory9001, "activityIconStory9001"},
        {ArtAnchorType::GameBottomPropBag, "gameBottomPropBag"},
        {ArtAnchorType::ActivityIconDivozAdudoz, "activityIconDivozAdudoz"},
        {ArtAnchorType::ActivityIconDivoVaruv, "activityIconDivoVaruv"},
    };
    // After the first call this returns the finished table at once, so calling it twice within one
    // look-up costs next to nothing.
    return names;
}

}  // namespace

// Returns a pointer so that a missing entry can be told apart from a name. ActType::None is in the
// table and yields a pointer to the text "null", whereas a number cast to ActType that has no
// entry yields a null pointer. Callers have to check the pointer before reading through it, and
// must not delete it, since the table owns the string.
const std::string* ActTypeName::Get(ActType actType) {
    // Uses find because the table is const and operator[] would insert a missing key. The match is
    // exact, with no fallback to a similar entry: TileHomeRewardCollect and
    // TileHomeRewardCollectLevel are unrelated keys with a name each.
    auto found = ActNames().find(actType);
    // Comparing with end() of a second ActNames() call is valid because both calls return the same
    // table. The address points into the table's own entry and not at a copy, so it can be kept
    // for as long as the static table lives, which is until the program shuts down.
    return found == ActNames().end() ? nullptr : &found->second;
}

// Counts table entries, not enumerators: a value declared in the enum but not listed above is left
// out, while None is included.
std::size_t ActTypeName::Count() {
    // Builds the table if no look-up has done so yet. With distinct enumerator values the result
    // is 141, the number of entries in the list; a lower figure would mean that two keys had the
    // same value.
    return ActNames().size();
}

// Follows the same contract as the act look-up: the string belongs to the table, None gives the
// text "null", and a value without an entry gives a null pointer that the caller has to handle.
const std::string* ArtAnchorTypeName::Get(ArtAnchorType type) {
    // Hashes the number and then compares keys, so the cost does not grow with the position of the
    // entry in the list. Nothing is written here, so several threads may look up names at the same
    // time.
    auto found = AnchorNames().find(type);
    // HomeTabView, for example, is found and gives the address of "homeTabView". The end() test
    // has to come first, since the end iterator refers to no entry and must not be dereferenced.
    return found == AnchorNames().end() ? nullptr : &found->second;
}

// Independent of the act count, as it reads only the anchor table. It goes up by one for each
// entry added with a new key.
std::size_t ArtAnchorTypeName::Count() {
    // Gives 32 for the list above when all its keys differ in value, with None counted as one of
    // them.
    return AnchorNames().size();
}

}  // namespace ArtConst
