// What the pass's screens show, on the packaged tables.
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "state/rules/reward_helper.h"

namespace activitytest {
namespace {

using Corvane::Activity::Systems::DuzeVezu::DuzeVezuDataHelper;
using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem;
using Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu::RegisterDuzeVezuActivity;
using QxFramework::QxPreferences;

// Works on the packaged tables with the player at level 20, so the numbers expected below, such as
// 30 tasks and 3 keys for the early ones, change when those tables do.
class DuzeVezuDataHelperTest : public ActivityTest {
protected:
    DuzeVezuDataHelperTest() {
        RuvelCoroutine::ResetForTests();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        SetLevel(20);
        RegisterDuzeVezuActivity();
        // The tables, the level and the registration have to be in place before the launch, which
        // brings the pass up from them.
        Launch();
    }
    static std::shared_ptr<IDuzeVezuSystem> Pass() {
        return Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
    }
    // Adds to the keys held instead of setting them, so calls within one test sum up: 4 and then 9
    // make 13.
    static void Keys(std::int32_t n) { ActivityManager::Instance().AddItemNumber(ActivityType::DuzeVezu, n); }
    static void Buy() {
        Corvane::ServerData::Requests::ProductRelated::DurnelProduct product;
        product.ProductId = "duze_vezu_pass";
        product.GroupId = "duze_vezu";
        IActivityUpdates::Instance().UpdateByBuyProduct(product);
    }
    // (free state, premium state) of row i.
    static std::pair<std::string, std::string> Row(std::size_t i) {
        // The list is fetched again at each call, so a row read after a purchase or a claim shows
        // its new state. An index past the end throws from at() and fails the test.
        const auto rows = DuzeVezuDataHelper::GetDuzeVezuRewardListData();
        return {rows.at(i)->RewardData->State, rows.at(i)->IapRewardData->State};
    }
    static Pb::duze_vezu_record& Record() {
        // Entry 2 belongs to the pass. The map and the mutable_ calls create what is missing, so
        // even a read through here can add an empty record.
        return *(*storetest::Root().mutable_activity()->mutable_activity_records())[2]
                    .mutable_default_activity()
                    ->mutable_duze_vezu();
    }
};

TEST_F(DuzeVezuDataHelperTest, TheTrackHasARowPerTaskInOrderAndSignsTheCurrentOne) {
    ASSERT_EQ(StateOf(ActivityType::DuzeVezu), ActivityState::Active);
    Keys(7);  // tasks 0 and 1 (3 keys each), one key into task 2
    const auto rows = DuzeVezuDataHelper::GetDuzeVezuRewardListData();
    ASSERT_EQ(rows.size(), 30u);
    std::vector<std::int32_t> signed_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Level, static_cast<std::int32_t>(i));
        if (rows[i]->IsSign) signed_.push_back(rows[i]->Level);
    }
    // Seven keys less 3 and 3 leave 1 in task 2, the first unfinished task, and no other row
    // carries the sign.
    EXPECT_EQ(signed_, std::vector<std::int32_t>{2});

    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t row;
        std::pair<std::string, std::string> states;
    };
    // The steps run in order on one pass and build on each other: the purchase made in the third
    // still holds in the fifth. Before it a premium reward is locked whether or not its task is
    // reached; after it an unreached one has the same empty state as the free one.
    const Step steps[] = {
        {"reached, not bought", [] {}, 0, {"claim", "lock"}},
        {"not reached", [] {}, 2, {"", "lock"}},
        {"bought", [] { Buy(); }, 0, {"claim", "claim"}},
        {"bought, not reached", [] {}, 2, {"", ""}},
        {"free claimed",
         [] { ActivityManager::Instance().ClaimReward(ActivityType::DuzeVezu, 0, 1); },
         0,
         {"complete", "claim"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Row(s.row), s.states);
    }
}

TEST_F(DuzeVezuDataHelperTest, ACellShowsItsRewardsIconCountAndBox) {
    using Corvane::ServerData::Helper::RewardHelper;
    struct Case {
        const char* text;
        std::int32_t type;
        std::int32_t count;
        bool box;
    };
    // With several rewards the first gives the icon and the count, so the second text shows 502
    // with 1. A box, its id written before the bar, shows a count of 0 and has a text of its own.
    const Case cases[] = {
        {"100_50", 100, 50, false}, {"502_1;100_80", 502, 1, false}, {"901|100_2000;503_2", 901, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reward = RewardHelper::ParseReward(c.text);
        EXPECT_EQ(DuzeVezuDataHelper::GetCurrencyType(reward), c.type);
        EXPECT_EQ(DuzeVezuDataHelper::GetCurrencyInfo(reward)->Count, c.count);
        EXPECT_EQ(DuzeVezuDataHelper::GetBoxRewardStr(reward).empty(), !c.box);
    }
}

TEST_F(DuzeVezuDataHelperTest, TheLastShownProgressReplaysWithinTheSeasonOnly) {
    Keys(4);  // task 0 done, 1 of 3 into task 1
    auto shown = DuzeVezuDataHelper::GetProgressData();
    // Level, progress and need: 4 keys less the 3 of task 0 leave 1 of 3 in task 1.
    EXPECT_EQ(*shown, (Corvane::Activity::Systems::DuzeVezu::Def::ProgressData{1, 1, 3}));
    // The record's text puts the need before the keys, unlike ProgressData.
    EXPECT_EQ(Record().lastprogress(), "1|3|1");
    DuzeVezuDataHelper::SaveLastProgressData();
    Keys(9);  // tasks 1, 2 and 3 done, 1 into task 4
    // The replay begins with the level shown last, not the one after it, since that level's bar
    // still has to fill from 1 to 3.
    const auto list = DuzeVezuDataHelper::GetProgressDataList();
    std::vector<std::int32_t> levels;
    for (const auto& p : list) levels.push_back(p->Level);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2, 3, 4}));

    // The record lost its text: the preference of this season stands in; another season's, an
    // unreadable one or an unreadable record count as nothing shown.
    const std::string stored = QxPreferences::GetString(DuzeVezuDataHelper::PopupAniKey);
    // Task, keys, purchase flag and season end. It still names 1 key in task 1, because the nine
    // keys came after the save.
    EXPECT_EQ(stored, "1|1|0|1774224000");  // 2026-03-23 00:00
    struct Case {
        const char* record;
        std::string preference;
        Corvane::Activity::Systems::DuzeVezu::Def::ProgressData last;
    };
    // The second preference ends 31 days earlier, hence another season. A record that is present
    // but broken, like the fourth, does not fall back to the good preference. Nothing shown reads
    // as level 1 with 0 of 1.
    const Case cases[] = {{"", stored, {1, 1, 3}},
                          {"", "1|1|0|1771545600", {1, 0, 1}},
                          {"", "1|x|0|1774224000", {1, 0, 1}},
                          {"2|9", stored, {1, 0, 1}},
                          {"3|4|2", "", {3, 2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " / " + c.preference);
        Record().set_lastprogress(c.record);
        QxPreferences::SetString(DuzeVezuDataHelper::PopupAniKey, c.preference);
        EXPECT_EQ(*DuzeVezuDataHelper::GetLastProgressData(), c.last);
    }
}

}  // namespace
}  // namespace activitytest
