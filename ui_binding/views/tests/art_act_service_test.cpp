/*
 * Pins the numeric values and names of act types and anchors, then checks how an act travels from
 * its source to whoever listens. An act sends an "art.act" event on the boot at once and joins the
 * queue of each observer whose filter lets it through; routines posted on the boot hand the queued
 * acts out when the test runs a frame. The tests therefore start their waits first, act next, call
 * Frame and only then read what arrived. The last test gives an app its own service and shows that
 * acts of its views go there instead of to the shared instance.
 */
#include "ui_binding/views/art_act_service.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui_binding/views/act_type.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ArtConst::ActType;
using ArtConst::ActTypeName;
using ArtConst::ArtAnchorType;
using ArtConst::ArtAnchorTypeName;
using ArtCore::ActSource;
using ArtCore::IArtActService;

// Adds a recorder for boot events to the views fixture. Listen has to run before the acts a test
// wants recorded; a test that looks only at observers can leave it out.
class ArtActServiceTest : public viewstest::ViewsTest {
protected:
    // Every "art.act" emitted on the boot.
    void Listen() {
        // The callback captures this shared list and not the fixture, so the list lives as long as
        // either of them holds it.
        auto names = std::make_shared<std::vector<std::string>>();
        listener_ = Logic::Pb::EventCallback([names](const std::shared_ptr<Logic::Pb::IContext>&,
                                                     const std::string&, const Logic::Object& data) {
            // Data that is no dictionary is recorded as "?", and a dictionary without a readable
            // "actType" as an empty string. A malformed event thus still adds an entry and breaks
            // the comparison of the whole list, where skipping it would let it go unnoticed.
            const auto* fields = data.As<Logic::Dictionary>();
            names->push_back(fields ? Logic::Value::StringValue(fields->Get("actType")).value_or("") : "?");
        });
        boot->On(IArtActService::EventName, listener_);
        emitted_ = names;
    }
    // Null until Listen has run, so a test must call Listen before it reads through this pointer.
    std::shared_ptr<std::vector<std::string>> emitted_;
    Logic::Pb::EventCallback listener_;
};

// The act names of the views' act types, by value, as the game fixes them.
const std::pair<int, const char*> kActNames[] = {
    {0, "null"},
    {1, "button_click"},
    {2, "common_treasure_appear"},
    {3, "common_treasure_claim"},
    {4, "common_treasure_collect"},
    {5, "common_popup_show"},
    {6, "common_tips_show"},
    {7, "common_toast_show"},
    {8, "tile_game_level_enter"},
    {9, "tile_game_enemy_golden_tile"},
    {10, "tile_game_enemy_golden_tile_broken"},
    {11, "tile_game_coreplay_match"},
    {12, "tile_game_coreplay_win"},
    {13, "tile_game_coreplay_begin"},
    {14, "tile_game_coreplay_click"},
    {15, "tile_game_level_complete"},
    {16, "tile_game_level_no_more_space"},
    {17, "tile_game_enemy_closet"},
    {18, "tile_game_enemy_ice"},
    {19, "tile_game_enemy_sand"},
    {20, "tile_game_enemy_stone"},
    {21, "tile_game_level_first_complete"},
    {22, "tile_game_level_common_complete"},
    {23, "tile_game_prop_undo_use"},
    {24, "tile_game_prop_propeller_use"},
    {25, "tile_game_prop_magnet_use"},
    {26, "tile_game_prop_shuffle_use"},
    {27, "tile_story_action_click"},
    {28, "tile_story_star_consume"},
    {29, "tile_story_action_finish"},
    {30, "tile_story_house_renovation"},
    {31, "tile_story_dress_up"},
    {32, "tile_story_complete"},
    {33, "tile_story_light_up"},
    {34, "tile_story_list_scene_finished"},
    {35, "tile_story_list_finished_banner"},
    {36, "tile_story_list_new_scene_unlock"},
    {37, "tile_minigame_level_fail"},
    {38, "tile_minigame_level_pass"},
    {39, "tile_minigame_pullpins"},
    {40, "tile_minigame_level_enter"},
    {41, "tile_home_enter"},
    {42, "tile_home_coin_add"},
    {43, "tile_home_coin_appear"},
    {44, "tile_home_star_appear"},
    {45, "tile_home_star_collect"},
    {46, "tile_home_collection_appear"},
    {47, "tile_home_collection_common_collect"},
    {48, "tile_home_collection_metal_collect"},
    {49, "tile_home_collection_full"},
    {50, "tile_home_reward_appear"},
    {51, "tile_home_reward_collect"},
    {52, "duze_vezu_unlocked_reward"},
    {53, "duze_vezu_click_locked_reward"},
    {54, "duze_vezu_click_progress"},
    {55, "duze_vezu_click_progress_full"},
    {56, "water_race_background"},
    {57, "water_race_progress"},
    {58, "water_race_end"},
    {59, "water_race_end_reward"},
    {60, "water_race_popup_end"},
    {61, "tile_home_reward_collect_level"},
    {62, "tile_home_reward_collect_life"},
    {63, "common_reward_get_in_activity"},
    {64, "duze_vezu_home_collection_appear"},
    {65, "duze_vezu_home_collection_collect"},
    {66, "duze_vezu_checkmark_appear"},
    {67, "bounty_treasure_home_collection_appear"},
    {68, "bounty_treasure_home_collection_collect"},
    {69, "bounty_treasure_home_progress"},
    {70, "bounty_treasure_home_progress_full"},
    {71, "flower_festival_home_collection_appear"},
    {72, "flower_festival_home_collection_collect"},
    {73, "golden_cup_home_collection_appear"},
    {74, "golden_cup_home_collection_collect"},
    {75, "piggy_bank_piggy_jump"},
    {76, "piggy_bank_home_collection_appear"},
    {77, "piggy_bank_home_collection_collect"},
    {78, "treasure_fever_baseboard_disappear"},
    {79, "treasure_fever_unlock_reward_click"},
    {80, "treasure_fever_unlocked"},
    {81, "golden_treasure_home_collection_appear"},
    {82, "golden_treasure_home_collection_collect"},
    {83, "top_treasure_home_progress"},
    {84, "top_treasure_home_progress_full"},
    {85, "duze_vezu_click_progress_end"},
    {86, "top_treasure_home_progress_end"},
    {87, "magic_beans_home_collection_appear"},
    {88, "magic_beans_home_collection_collect"},
    {89, "popup_out_of_space_click_close"},
    {90, "popup_out_of_space_click_continue"},
    {91, "popup_out_of_space_click_ad"},
    {92, "popup_out_of_space_continue_iap_success"},
    {93, "popup_out_of_space_continue_iap_fail"},
    {94, "popup_out_of_space_ad_iap_success"},
    {95, "popup_out_of_space_ad_iap_fail"},
    {96, "popup_quit_click_close"},
    {97, "popup_quit_click_quit"},
    {98, "popup_time_is_up_click_close"},
    {99, "popup_time_is_up_click_continue"},
    {100, "popup_time_is_up_click_ad"},
    {101, "popup_time_is_up_continue_iap_success"},
    {102, "popup_time_is_up_continue_iap_fail"},
    {103, "popup_time_is_up_ad_iap_success"},
    {104, "popup_time_is_up_ad_iap_fail"},
    {105, "popup_out_of_space_did_show_retain"},
    {106, "popup_quit_did_show_retain"},
    {107, "popup_time_is_up_did_show_retain"},
    {10001, "triple_coreplay_item_click"},
    {10002, "triple_coreplay_item_eliminate"},
    {10003, "triple_coreplay_item_click_2"},
    {10004, "triple_coreplay_item_click_3"},
    {10006, "triple_coreplay_item_eliminate_2"},
    {10007, "triple_coreplay_item_eliminate_3"},
    {10008, "triple_coreplay_item_eliminate_4"},
    {10009, "triple_coreplay_item_fly_1"},
    {10010, "triple_coreplay_item_fly_2"},
    {10011, "triple_coreplay_item_fly_3"},
    {10012, "triple_coreplay_item_fly_4"},
    {10013, "triple_complete_star_1"},
    {10014, "triple_complete_star_2"},
    {10015, "triple_complete_star_3"},
    {10016, "triple_prop_magnet_1"},
    {10017, "triple_prop_undo_1"},
    {10018, "triple_prop_shuffle_1"},
    {10019, "triple_prop_ice_1"},
    {10020, "triple_goal_collect_1"},
    {10021, "triple_flash_fire_1"},
    {10022, "triple_flash_fire_2"},
    {10023, "triple_flash_fire_3"},
    {10024, "triple_winstreak_booster_trigger"},
    {10025, "triple_clock_increase"},
    {20001, "triple_bounty_treasure_merge_1"},
    {20022, "popup_out_of_space_continue_iap_banner_success"},
    {20023, "popup_time_is_up_continue_iap_banner_success"},
    {20024, "triple_box_click"},
    {20025, "triple_box_collect"},
    {20026, "match_streak_great"},
    {20027, "match_streak_awesome"},
    {20028, "match_streak_unbelievable"},
    {20029, "triple_magnifier"},
};

// The anchor names of the screen spots fly-in animations aim at, by value.
const std::pair<int, const char*> kAnchorNames[] = {
    {0, "null"},
    {1, "homeTopView"},
    {4, "cardBookListTopProgressView"},
    {5, "cardTabView"},
    {6, "homeTabView"},
    {7, "homeTopStarView"},
    {8, "homeTopCoinView"},
    {9, "homeLevelButton"},
    {10, "homeTopLifeButton"},
    {13, "homeTopLifeButtonIcon"},
    {14, "goldenTreasureCollectText"},
    {15, "activityIconPiggyBank"},
    {16, "activityIconDuzeVezu"},
    {17, "activityIconFlowerFestival"},
    {18, "activityIconGoldenCup"},
    {19, "activityIconBountyTreasure"},
    {20, "activityIconWaterRace"},
    {21, "activityIconSpaceRace"},
    {22, "activityIconBumperDuel"},
    {23, "activityIconGoldenTreasure"},
    {24, "activityIconMagicBeans"},
    {25, "iapShopTopCoinView"},
    {26, "activityIconZodidAzodadev"},
    {27, "gameBottomPropBroom"},
    {28, "gameBottomPropMagent"},
    {29, "gameBottomPropGlove"},
    {30, "gameBottomPropUndo"},
    {31, "storyBackButton"},
    {32, "activityIconStory9001"},
    {33, "gameBottomPropBag"},
    {34, "activityIconDivozAdudoz"},
    {35, "activityIconDivoVaruv"},
};

// The loop shows that each listed value has its name, and the equal counts then show that no
// further value has one, as the listed values are all different. For acts that is 108 values from
// 0 to 107, 24 in the ten thousands and 9 in the twenty thousands, 141 in all. A new act type
// needs its row in the table, or the count fails.
TEST(ActTypeNames, EveryValueHasItsFixedNameAndNoOtherValueHasOne) {
    for (const auto& [value, name] : kActNames) {
        const std::string* named = ActTypeName::Get(static_cast<ActType>(value));
        // An assertion that stops the test, because the next line dereferences the pointer.
        ASSERT_NE(named, nullptr) << value << " has no name";
        EXPECT_EQ(*named, name) << value;
    }
    EXPECT_EQ(ActTypeName::Count(), std::size(kActNames));
    // The loop above casts from plain numbers and never touches the enumerators, so these two
    // checks tie enumerators from far apart in the list to their numbers.
    EXPECT_EQ(static_cast<int>(ActType::DuzeVezuClickProgressEnd), 85);
    EXPECT_EQ(static_cast<int>(ActType::TripleMagnifier), 20029);
    // Probes the edges of each run of values: 108 follows the first run, 10005 is the hole between
    // 10004 and 10006, 20002 and 20021 bound the gap after 20001, and 20030 lies past the last
    // value. A lookup there must answer null, not a neighbour's name.
    for (int gap : {108, 10000, 10005, 10026, 20000, 20002, 20021, 20030})
        EXPECT_EQ(ActTypeName::Get(static_cast<ActType>(gap)), nullptr) << gap;

    // The same proof for the anchors, which have 32 values: 0, 1, 4 to 10 and 13 to 35.
    for (const auto& [value, name] : kAnchorNames) {
        const std::string* named = ArtAnchorTypeName::Get(static_cast<ArtAnchorType>(value));
        ASSERT_NE(named, nullptr) << value << " has no name";
        EXPECT_EQ(*named, name) << value;
    }
    EXPECT_EQ(ArtAnchorTypeName::Count(), std::size(kAnchorNames));
    // The two holes, 2 to 3 and 11 to 12, and the first value past the end.
    for (int gap : {2, 3, 11, 12, 36})
        EXPECT_EQ(ArtAnchorTypeName::Get(static_cast<ArtAnchorType>(gap)), nullptr) << gap;
}

TEST_F(ArtActServiceTest, ActsReachObserversOneFrameLaterInOrderAndFiltered) {
    Listen();
    auto service = IArtActService::Instance();
    // Without arguments the observer takes acts of every type; with a list it takes those types
    // alone. Both are made before the first act so that they see the same sequence.
    auto all = service->On();
    auto clicks = service->On({ActType::ButtonClick, ActType::CommonPopupShow});
    std::vector<ActType> seenAll, seenClicks;
    // Wait goes on after the first act, so one posted routine gathers all three acts below; Next
    // would end after one.
    boot->Post(all->Wait([&](ActType act) { seenAll.push_back(act); }));
    boot->Post(clicks->Wait([&](ActType act) { seenClicks.push_back(act); }));

    auto* holder = engine::GameObject::Create("button");
    auto* button = holder->AddComponent<engine::ui::Text>();
    // None is no act: it reaches neither the boot event nor the unfiltered observer, as both
    // expected lists begin with the button click. That keeps None free to serve as the end marker.
    IArtActService::Act(ActType::None, {}, ActSource(button));
    IArtActService::Act(ActType::ButtonClick, Logic::Object(1), ActSource(button));
    // A source may be a plain value that is no component, and the act is still delivered.
    IArtActService::Act(ActType::TileHomeEnter, {}, ActSource(Logic::Object("plain")));
    // The last act has an empty source but carries data, which the checks after the frame use to
    // tell it from the earlier ones.
    IArtActService::Act(ActType::CommonPopupShow, Logic::Object(3), {});
    EXPECT_TRUE(seenAll.empty()) << "not in the frame of the act";
    // Read before any frame has run: the boot event is sent inside the Act call itself, while the
    // observers are still empty.
    EXPECT_EQ(*emitted_, (std::vector<std::string>{"button_click", "tile_home_enter", "common_popup_show"}));

    Frame();
    EXPECT_EQ(seenAll,
              (std::vector<ActType>{ActType::ButtonClick, ActType::TileHomeEnter, ActType::CommonPopupShow}));
    // Two of the three acts pass the filter; TileHomeEnter is dropped and the order of the others
    // is kept.
    EXPECT_EQ(seenClicks, (std::vector<ActType>{ActType::ButtonClick, ActType::CommonPopupShow}));
    // The last act had no component: no behaviour, object or view, but its data stays.
    EXPECT_EQ(all->Behaviour(), nullptr);
    EXPECT_EQ(all->ViewObject(), nullptr);
    EXPECT_EQ(all->Prefab(), nullptr);
    // The observer describes the act it handed out last, so this is the 3 of CommonPopupShow and
    // not the 1 of the button click.
    EXPECT_EQ(Logic::Value::IntValue(all->Data()), 3);

    bool ended = false;
    all->Dispose();
    // The observer and the flag are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, whereas captures would vanish with the temporary lambda at the end of this
    // statement.
    boot->Post([](std::shared_ptr<ArtCore::IArtActObserver> o, bool& done) -> engine::Routine {
        auto waiting = o->Wait({});
        // Yielding the inner routine suspends this one until the wait is over, so the flag is set
        // only if Wait on a disposed observer really ends. No Frame call stands before the check,
        // so it must end at once.
        co_yield std::move(waiting);
        done = true;
    }(all, ended));
    EXPECT_TRUE(ended);
    IArtActService::Act(ActType::ButtonClick, {}, {});
    Frame();
    EXPECT_EQ(seenAll.size(), 3u) << "a disposed observer hears nothing more";
}

TEST_F(ArtActServiceTest, AViewActsThroughItsAppsOwnServiceAndNextHandsOutItsSource) {
    auto own = std::make_shared<ArtCore::ArtActService>();
    auto app = std::make_shared<ArtCore::ArtApp>();
    // The explicit type argument is the key under which the app files the service. Here that is
    // the interface, not the concrete class of the object.
    app->SetService<IArtActService>(own);
    auto* plain = engine::GameObject::Create("plain");

    // A view of a package whose app has its own act service.
    struct OwnAppView : ArtCore::ArtPrefab {
        // The app reaches the view through its constructor, with AddComponent passing its argument
        // on.
        explicit OwnAppView(std::shared_ptr<ArtCore::IArtApp> a) : ArtPrefab(std::move(a)) {}
    };
    auto* other = engine::GameObject::Create("other");
    auto* otherView = other->AddComponent<OwnAppView>(app);
    // A view leads to its app's service, while an object without a view falls back to the shared
    // instance. The rest of the test listens on `own` alone, so it stops here if the lookup fails.
    ASSERT_EQ(IArtActService::Get(otherView), own);
    EXPECT_EQ(IArtActService::Get(plain), IArtActService::Instance());

    auto observer = own->On();
    // Starts at a value that is not sent here, so that a callback which never ran cannot look like
    // a success.
    ActType got = ActType::ButtonClick;
    boot->Post(observer->Next([&](ActType act) { got = act; }));
    // The call names no service. That the observer on `own` hears it shows that the service was
    // found through the view.
    ArtCore::ArtMonoBehaviour::Act(otherView, ActType::TileHomeCoinAdd, Logic::Object(5));
    Frame();
    EXPECT_EQ(got, ActType::TileHomeCoinAdd);
    // The source component is itself a view, so behaviour and view are the same pointer, and the
    // object is the one that holds it.
    EXPECT_EQ(observer->Behaviour(), otherView);
    EXPECT_EQ(observer->Prefab(), otherView);
    EXPECT_EQ(observer->ViewObject(), other);

    // Next after Dispose hands out the end marker.
    got = ActType::ButtonClick;
    boot->Post(observer->Next([&](ActType act) { got = act; }));
    // The Next posted above is already waiting when the observer goes; it has to end with None by
    // the close of the frame instead of waiting for an act that can no longer come.
    observer->Dispose();
    Frame();
    EXPECT_EQ(got, ActType::None);
}

}  // namespace
