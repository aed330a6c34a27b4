/*
 * Fixes the names under which acts travel on the bus. One table pairs act types with their names
 * as GetActName gives them, a second feeds plain strings to ActNameFromTypeName to fix the general
 * rule, and a last test covers a name passed by the caller. Handlers subscribed by a string or a
 * pattern depend on these exact texts, so a changed name would leave them silent without a compile
 * error.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "core/logic/object.h"
#include "modules/act/zur_act_name.h"
#include "modules/act_types/activity_acts.h"
#include "modules/act_types/story_acts.h"
#include "modules/tile_acts/view_acts.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace {

// A table row cannot hold a type, so it holds a pointer to the NameOf instance for that type; the
// name is worked out when the test calls it.
struct NameCase {
    const char* listed;
    std::string (*actual)();
};

// Prints the listed name in failure messages in place of the raw bytes of the two pointers.
std::ostream& operator<<(std::ostream& os, const NameCase& c) {
    return os << c.listed;
}

// GetActName can also take a name, so this wrapper gives each type a function without arguments
// that fits NameCase::actual.
template <class T>
std::string NameOf() {
    return Zur::GetActName<T>();
}

class ActTypeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ActTypeName, IsTheListedName) {
    // The left side is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(GetParam().actual(), GetParam().listed);
}

// A type's name need not follow the general rule. ZurTileActBuyCoin would become
// "zur.tile.act.buy.coin" by it, but is listed as "tile.buy_coin"; ActStoryWillEnter does follow
// it and has the same name in both tables. A new act type needs a row here to have its name
// checked.
INSTANTIATE_TEST_SUITE_P(
    Acts, ActTypeName,
    ::testing::Values(
        // the game's tile and level acts
        NameCase{"tile.asset_changed", NameOf<Zur::ZurTileActAssetChanged>},
        NameCase{"tile.buy_activity", NameOf<Zur::ZurTileActBuyActivity>},
        NameCase{"tile.buy_coin", NameOf<Zur::ZurTileActBuyCoin>},
        NameCase{"tile.buy_other", NameOf<Zur::ZurTileActBuyOther>},
        NameCase{"tile.buy_pack", NameOf<Zur::ZurTileActBuyPack>},
        NameCase{"tile.buy_success", NameOf<Zur::ZurTileActBuySuccess>},
        NameCase{"tile.coinuse_booster", NameOf<Zur::ZurTileActCoinuseBooster>},
        NameCase{"tile.coinuse_power", NameOf<Zur::ZurTileActCoinusePower>},
        NameCase{"tile.coinuse_reflash", NameOf<Zur::ZurTileActCoinuseReflash>},
        NameCase{"tile.coinuse_time", NameOf<Zur::ZurTileActCoinuseTime>},
        NameCase{"tile.launchgame_new_firsttime", NameOf<Zur::ZurTileActLaunchgameNewFirsttime>},
        NameCase{"tile.level_complete", NameOf<Zur::ZurTileActLevelXComplete>},
        NameCase{"tile.spend_time_mins", NameOf<Zur::ZurTileActSpendTimeXMins>},
        NameCase{"zur_act_tile_level_click", NameOf<Zur::ZurActTileLevelClick>},
        NameCase{"zur_act_tile_level_enter", NameOf<Zur::ZurActTileLevelEnter>},
        NameCase{"zur_act_tile_level_begin", NameOf<Zur::ZurActTileLevelBegin>},
        NameCase{"zur_act_tile_level_end", NameOf<Zur::ZurActTileLevelEnd>},
        NameCase{"zur_act_tile_level_index_change", NameOf<Zur::ZurActTileLevelIndexChange>},
        // activity acts
        NameCase{"zur.activity.state.changed", NameOf<Zur::ZurActActivityStateChanged>},
        NameCase{"zur.activity.bot.updated", NameOf<Zur::ZurActActivityBotUpdated>},
        NameCase{"zur.activity.log", NameOf<Zur::ZurActActivityLog>},
        NameCase{"zur.activity.hot.start", NameOf<Zur::ZurActActivityHotStart>},
        NameCase{"zur.activity.pve.start", NameOf<Zur::ZurActActivityPveStart>},
        NameCase{"zur.activity.pve.task.complete", NameOf<Zur::ZurActActivityPveTaskComplete>},
        NameCase{"zur.activity.pve.task.get.reward", NameOf<Zur::ZurActActivityPveTaskGetReward>},
        NameCase{"zur.activity.pve.all.task.end", NameOf<Zur::ZurActActivityPveAllTaskEnd>},
        NameCase{"zur_act_activity_start", NameOf<Zur::ZurActActivityStart>},
        NameCase{"zur_act_activity_finish", NameOf<Zur::ZurActActivityFinish>},
        NameCase{"zur_act_activity_page_show", NameOf<Zur::ZurActActivityPageShow>},
        NameCase{"zur_act_activity_page_click_close", NameOf<Zur::ZurActActivityPageClickClose>},
        NameCase{"zur_act_activity_task_begin", NameOf<Zur::ZurActActivityTaskBegin>},
        NameCase{"zur_act_activity_task_end", NameOf<Zur::ZurActActivityTaskEnd>},
        NameCase{"zur_act_activity_task_get_reward", NameOf<Zur::ZurActActivityTaskGetReward>},
        NameCase{"zur_act_activity_collected", NameOf<Zur::ZurActActivityCollected>},
        NameCase{"zur_act_bot_finish_race", NameOf<Zur::ZurActBotFinishRace>},
        // home, story and module acts
        NameCase{"act.core.play.trigger.enter", NameOf<Zur::ActCorePlayTriggerEnter>},
        NameCase{"act.core.play.will.enter", NameOf<Zur::ActCorePlayWillEnter>},
        NameCase{"act.story.trigger.enter", NameOf<Zur::ActStoryTriggerEnter>},
        NameCase{"act.story.will.enter", NameOf<Zur::ActStoryWillEnter>},
        NameCase{"act.story.did.exit", NameOf<Zur::ActStoryDidExit>},
        NameCase{"act.story.activity.show.scene", NameOf<Zur::ActStoryActivityShowScene>},
        NameCase{"act.story.unlock.scene", NameOf<Zur::ActStoryUnlockScene>},
        NameCase{"act.story.on.scene.entered", NameOf<Zur::ActStoryOnSceneEntered>},
        NameCase{"act.story.on.scene.completed", NameOf<Zur::ActStoryOnSceneCompleted>},
        NameCase{"act.story.on.action.finished", NameOf<Zur::ActStoryOnActionFinished>},
        NameCase{"act.story.on.action.build.finished", NameOf<Zur::ActStoryOnActionBuildFinished>},
        NameCase{"act.story.on.reward.claimed", NameOf<Zur::ActStoryOnRewardClaimed>},
        NameCase{"act.story.on.currency.count.changed", NameOf<Zur::ActStoryOnCurrencyCountChanged>},
        NameCase{"act.activity.story.on.open.scene", NameOf<Zur::ActActivityStoryOnOpenScene>},
        NameCase{"act.activity.story.data.changed", NameOf<Zur::ActActivityStoryDataChanged>},
        NameCase{"act.activity.story.inner.timeout", NameOf<Zur::ActActivityStoryInnerTimeout>},
        NameCase{"act.activity.story.checkout.popup.shown", NameOf<Zur::ActActivityStoryCheckoutPopupShown>},
        NameCase{"act.activity.story.collect.anim.end", NameOf<Zur::ActActivityStoryCollectAnimEnd>},
        NameCase{"act_activity_story_enter_scene", NameOf<Zur::ActActivityStoryEnterScene>},
        NameCase{"act_activity_story_timeout", NameOf<Zur::ActActivityStoryTimeout>},
        NameCase{"zur_activity_story_enter_scene", NameOf<Zur::ZurActivityStoryEnterScene>},
        NameCase{"zur_activity_story_timeout", NameOf<Zur::ZurActivityStoryTimeout>},
        NameCase{"act.vivud.oredaz.on.reward.claimed", NameOf<Zur::ActDivozAdudozOnRewardClaimed>},
        NameCase{"act.vivud.oredaz.collect.anim.end", NameOf<Zur::ActDivozAdudozCollectAnimEnd>},
        NameCase{"act.props.carnival.collect.anim.end", NameOf<Zur::ActZodidAzodadevCollectAnimEnd>},
        NameCase{"act.piggy.bank.buy.success", NameOf<Zur::ActPiggyBankBuySuccess>},
        NameCase{"act.piggy.bank.collect.anim.start", NameOf<Zur::ActPiggyBankCollectAnimStart>},
        NameCase{"act.piggy.bank.collect.anim.end", NameOf<Zur::ActPiggyBankCollectAnimEnd>},
        NameCase{"piggy.bank.param", NameOf<Zur::PiggyBankParam>}, NameCase{"object", NameOf<Logic::Object>}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so
        // "tile.buy_coin" becomes "tile_buy_coin". Two listed names that differ only in a dot
        // against an underscore would end up equal, and GoogleTest refuses duplicates.
        std::string name;
        for (const char* c = info.param.listed; *c; ++c)
            name.push_back(std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
        return name;
    });

// Type names are given here as plain strings, so the rule can be tried on forms that no act type
// has.
struct RuleCase {
    const char* typeName;
    const char* actName;
};

class ActNameRule : public ::testing::TestWithParam<RuleCase> {};

// Each capital is written in lower case with a dot before it, except at the very start, where
// there is no dot. Digits, underscores and small letters pass through unchanged.
TEST_P(ActNameRule, DotsBeforeCapitalsAndLowerCase) {
    EXPECT_EQ(Zur::ActNameFromTypeName(GetParam().typeName), GetParam().actName);
}

// In "Act2_LevelX9" the first A gets no dot, "2_" is copied, and L and X each get one, which gives
// "act2_.level.x9". An underscore does not stand in for the dot, as "_Leading" shows, and a run of
// capitals is split letter by letter: "ABC" gives "a.b.c". The empty string stays empty.
INSTANTIATE_TEST_SUITE_P(
    Acts, ActNameRule,
    ::testing::Values(RuleCase{"ActStoryWillEnter", "act.story.will.enter"}, RuleCase{"Object", "object"},
                      RuleCase{"Act2_LevelX9", "act2_.level.x9"}, RuleCase{"_Leading", "_.leading"},
                      RuleCase{"ABC", "a.b.c"}, RuleCase{"lower", "lower"}, RuleCase{"", ""},
                      RuleCase{"ActDivozAdudozCollectAnimEnd", "act.divoz.adudoz.collect.anim.end"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        // An empty string has the terminating zero as its first character. It needs a name of its
        // own, since GoogleTest does not accept an empty one.
        return info.param.typeName[0] ? std::string("T") + info.param.typeName : std::string("Empty");
    });

// An empty name counts as given: "" comes back as "" and does not fall back to the type's name.
// GetActName must therefore tell a missing argument from an empty one.
TEST(ActName, AGivenNameWinsEvenWhenEmpty) {
    EXPECT_EQ(Zur::GetActName<Zur::ZurTileActBuyCoin>("other"), "other");
    EXPECT_EQ(Zur::GetActName<Zur::ActStoryWillEnter>(""), "");
}

}  // namespace
