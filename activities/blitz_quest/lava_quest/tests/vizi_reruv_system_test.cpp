// The lava race through its triggers, on a fixed clock and random source: enrolment, the seven
// steps and their popups, losses, the loop's end, restarts and the reports.
#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/core/tests/activity_test_support.h"
#include "activities/tests/client_test_support.h"
#include "core/logic/value.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"

namespace {

using namespace ActivityViziReruv;
using ActivityCore::Core::Loop::MainCycleManager;
using QxFramework::DateTime;

struct Event {
    std::string name;
    Logic::Dictionary fields;
};

// Copies the reports into the fixture's list, where tests can look them up by name. The list is
// not owned and must outlive this logger.
class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventLog(std::vector<Event>* seen) : seen_(seen) {}
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        // The platform is a set of bits, so a report sent to several targets at once is still
        // caught as long as the ES bit is among them.
        if (platform & Infrastructure::ServerLogs::ES) seen_->push_back({eventName, param});
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<Event>* seen_;
};

class Names final : public ActivityCore::ITileProvider {
public:
    Names() {
        // Twice the thirty bots a race needs, so a field can be drawn without numbered names.
        for (int i = 0; i < 60; ++i) names.push_back("name" + std::to_string(i));
    }
    const std::vector<std::string>& GetCmsNames() override { return names; }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override { return {}; }
    std::function<ActivityCore::FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        return {};
    }
    // No user is known, so the player appears in the race views under the fallback name.
    std::shared_ptr<const ActivityCore::IFakeUserInfo> GetCurrentUserInfo() override { return nullptr; }
    std::vector<std::string> names;
};

// Packaged art by default; `downloaded` false keeps a downloadable icon missing.
class Art final : public IViziReruvArt {
public:
    std::string PreloadIcon() override {
        ++preloads;
        return path;
    }
    std::string IconPath() override { return path; }
    bool IsDownloaded(const std::string&) override { return downloaded; }
    // Keeps the callbacks without running them, so a test can see that something waits for the
    // download while nothing goes on by itself.
    void OnDownloaded(const std::string&, std::function<void()> action) override {
        waiting.push_back(action);
    }
    std::string path;
    bool downloaded = true;
    int preloads = 0;
    std::vector<std::function<void()>> waiting;
};

// The store tests' clock: 2026-03-10 12:00, in cycle 54 from 2026-02-23. Loop 2400 runs on
// cycle day 15 (2026-03-09) for seven days.
class ViziReruvSystemTest : public activitytest::ActivityTest {
protected:
    void SetUp() override {
        activitytest::ActivityTest::SetUp();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventLog>(&events));
        ActivityCore::TileProvider::Initialize(names, durnel, nullptr);
        ViziReruvSystem::SetArtForTests(art);
        config.basicRawMeta =
            ActivityCore::Raw::ActivityBasicRawMeta{13, "Lava Quest", 1, 45, true, "lava_night"};
        // The last number is the length in hours: 168 hours from 2026-03-09 00:00 end at
        // 2026-03-16 00:00, the moment the loop end tests set the clock to.
        config.loopRawMetas = {
            ActivityCore::Raw::ActivityLoopRawMeta{2400, "lava_3", "", 13, true, 15, 0, 168}};
        config.Level1RandomRange = std::vector<std::int32_t>{40, 80};
        config.DifficultyFirstN = std::vector<float>{0.2f, 0.3f};
        config.DifficultyCycle = std::vector<float>{0.2f, 0.3f, 0.5f};
    }
    void TearDown() override {
        // The race goes first, while the art, the cycle manager, the tile provider and the logger
        // it works with are still in place. The base fixture is taken down last, the reverse of
        // SetUp.
        race.reset();
        ViziReruvSystem::SetArtForTests(nullptr);
        MainCycleManager::ResetForTests();
        ActivityCore::TileProvider::Reset();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        activitytest::ActivityTest::TearDown();
    }

    // A fresh race over `record` (the stored bytes of an earlier one when given).
    ViziReruvSystem& Open(const std::string& stored = {}) {
        // The old race works on the old record, so it has to go before the record is replaced. A
        // reference returned by an earlier Open() is dead from here on. Changes to the config or
        // the level that the opening should see must be made before the call.
        race.reset();
        record = std::make_unique<ViziReruvRecord>();
        if (!stored.empty()) record->ParseFrom(stored);
        race = std::make_unique<ViziReruvSystem>();
        // Step 1 leaves 60; every other draw takes the lowest value.
        race->SetRandom([this](std::int32_t low, std::int32_t high) {
            // Counts every draw, including those answered with 60, and is not reset between races.
            // A test can compare it before and after a step to see whether anything was computed
            // again.
            ++draws;
            if (low == 40 && high == 80) return 60;
            // The counter moves on with each draw, so a repeated request for the same range gets a
            // different answer and redraws come to an end. For instance, the seventh draw from a
            // range of 0 to 5 gives 7 % 5 = 2.
            return low + draws % (high - low);
        });
        race->Initialize(config, *record);
        return *race;
    }
    // One won level. What it does depends on the state: while enrolling it makes the sign-up due,
    // and in a race it computes the next step.
    ViziReruvSystem& Win() {
        race->UpdateByLevelPass();
        return *race;
    }
    void Shown(const char* popup) { race->OnPopupShown(popup); }
    // Takes the shortest way into a race: the sign-up needs a won level before the start click.
    // The race stands at step 0 afterwards, as that level does not count for it.
    ViziReruvSystem& Racing() {
        auto& r = Open();
        Win();
        r.OnStartClick();
        return r;
    }
    // Searches from the newest report back, so a repeated event gives its latest one, or null if
    // there was none. The pointer leads into the events list and may become invalid when another
    // report is added.
    const Event* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    static std::int32_t Int(const Event& e, const char* key) {
        return Logic::Value::IntValue(e.fields.Get(key));
    }
    static std::string Text(const Event& e, const char* key) {
        // A missing field or one that is not text reads as empty, so the comparison in the test
        // fails instead of the lookup.
        return Logic::Value::StringValue(e.fields.Get(key)).value_or("");
    }

    std::shared_ptr<Names> names = std::make_shared<Names>();
    std::shared_ptr<clienttest::MemoryDurnel> durnel = [] {
        auto at45 = std::make_shared<clienttest::MemoryDurnel>();
        // The lowest level at which the activity enrols: with 44 it stays closed.
        at45->level = 45;
        return at45;
    }();
    std::shared_ptr<Art> art = std::make_shared<Art>();
    ViziReruvConfig config;
    // Declared before the race, so that it is destroyed after it, since members go in reverse
    // order.
    std::unique_ptr<ViziReruvRecord> record;
    std::unique_ptr<ViziReruvSystem> race;
    std::vector<Event> events;
    int draws = 0;
};

TEST_F(ViziReruvSystemTest, TheColdStartEnrolsAndAWonLevelOffersTheSignUp) {
    auto& r = Open();
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Enrolling);
    EXPECT_EQ(r.GetWinCountLimit(), 1);
    // Enrolling alone is not enough for the popup. It waits for a won level, and showing it once
    // uses that up.
    EXPECT_FALSE(r.CanShowSignUpPopup());
    EXPECT_EQ(r.GetViziReruvDetailData(), nullptr);
    Win();
    EXPECT_TRUE(r.CanShowSignUpPopup());
    EXPECT_FALSE(r.CanShowRacingPopup());
    Shown(ViziReruvConst::ViziReruvSignUpPopupShown);
    EXPECT_FALSE(r.CanShowSignUpPopup());

    // Below the start level nothing enrols; a switched-off or invalid event stays closed.
    durnel->level = 44;
    EXPECT_EQ(Open().GetCurActivityState(), ActivityStateV2::Closing);
    durnel->level = 45;
    // With no rewards to win the settings are invalid. The event then stays closed even after a
    // won level and has no timer.
    config.RewardCount = 0;
    auto& invalid = Open();
    Win();
    EXPECT_EQ(invalid.GetCurActivityState(), ActivityStateV2::Closing);
    EXPECT_EQ(invalid.ActivityTimer(), nullptr);
}

TEST_F(ViziReruvSystemTest, SevenSeenWinsSettleTheRaceAndTheRewardClosesTheLoop) {
    durnel->level = 120;
    auto& r = Racing();
    ASSERT_EQ(r.GetCurActivityState(), ActivityStateV2::Racing);
    auto start = r.GetViziReruvDetailData();
    ASSERT_TRUE(start);
    const auto [progress, count, players] = start->GetCurProgress();
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(players.size(), 31U) << "the player and 30 bots";
    // The start is entered as the first count, so the list is always one longer than the number of
    // computed steps.
    EXPECT_EQ(record->RaceRecord.GetProgressPlayerCountList(), (std::vector<std::int32_t>{100}));
    EXPECT_FLOAT_EQ(record->RaceCommonRecord.GetDifficulty(), 0.2f);
    const Event* started = Last("activity_race_start");
    ASSERT_TRUE(started);
    EXPECT_EQ(Int(*started, "loop_id"), 2400);
    EXPECT_EQ(Int(*started, "lt_race_start_times"), 1);

    // Step 1 is the fixed draw of 60. Steps 2 to 5 follow 60 * step^-0.5 rounded up, for example
    // 60 / 1.73 = 34.6 and so 35 at step 3. Step 6 is capped at 19, and step 7 keeps that count.
    const std::int32_t expected[] = {60, 43, 35, 30, 27, 19, 19};
    for (int step = 1; step <= 7; ++step) {
        Win();
        // The seventh win settles the race at once, so the checks for a step that waits for its
        // popup apply to the first six only.
        if (step < 7) {
            EXPECT_TRUE(r.CanShowRacingPopup()) << step;
            // The computed step and the shown step are kept apart: GetNextProgress has already
            // moved on, while GetCurrentProgress follows when the success popup is reported.
            EXPECT_EQ(r.GetCurrentProgress().first, step - 1) << "unseen until its popup";
            Win();  // a second win before the popup does not move the race
            EXPECT_EQ(record->RaceRecord.GetNextProgress(), step);
            Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
            EXPECT_EQ(r.GetCurrentProgress(), std::make_pair(step, expected[step - 1]));
            EXPECT_LE(record->RaceRecord.GetFailBots().size(), 3U);
        }
        durnel->level++;
    }
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Settling);
    EXPECT_TRUE(r.CanShowSettlingPopup());
    EXPECT_EQ(r.GetSettlingResult(), ViziReruvConst::RacingResultWin);
    EXPECT_EQ(r.GetWonCount(), 1);
    EXPECT_EQ(record->RaceRecord.GetProgressPlayerCountList(),
              (std::vector<std::int32_t>{100, 60, 43, 35, 30, 27, 19, 19}));
    // The 10000 coins shared among the 19 players left, rounded down.
    EXPECT_EQ(r.GetViziReruvDetailData()->GetPlayerRewardCoin(), 526);
    const Event* ended = Last("activity_race_end");
    ASSERT_TRUE(ended);
    EXPECT_EQ(Text(*ended, "race_end_reason"), "win");
    EXPECT_EQ(Int(*ended, "rank"), 19);

    // The racing popup of the last step shows the won race; then the reward at the limit.
    Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
    // The one race allowed in this loop is won, so the reward popup closes the event instead of
    // enrolling again. The race is cleared and the loop noted as finished, which keeps later
    // triggers from opening it again.
    Shown(ViziReruvConst::ViziReruvRewardPopupShown);
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Closing);
    EXPECT_EQ(record->RaceRecord.GetRacingResult(), -1);
    EXPECT_EQ(record->TimeRecord.LoadLoopFinishInfo().size(), 1U);
    Win();
    r.UpdateByBackHome();
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Closing) << "the loop is finished";
}

TEST_F(ViziReruvSystemTest, AWinBelowTheLimitStartsAFreshRaceInTheSameLoop) {
    // Set before Racing() opens the activity. With three wins allowed, the first one leaves the
    // loop open.
    config.RewardCount = 3;
    auto& r = Racing();
    for (int step = 1; step <= 7; ++step) {
        Win();
        if (step < 7) Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
    }
    Shown(ViziReruvConst::ViziReruvRewardPopupShown);
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Enrolling);
    EXPECT_FALSE(r.CanShowSignUpPopup()) << "only after another won level";
    Win();
    EXPECT_TRUE(r.CanShowSignUpPopup());
    r.OnStartClick();
    EXPECT_EQ(r.GetCurrentProgress(), std::make_pair(0, 100));
    EXPECT_EQ(record->RaceRecord.GetCurBots().size(), 30U);
    // The race number goes on counting over the races of a loop, so this one reads the second
    // entry of the first list.
    EXPECT_FLOAT_EQ(record->RaceCommonRecord.GetDifficulty(), 0.3f) << "the second race's difficulty";
    EXPECT_EQ(record->SingleLoopRecord.GetLoopRaceStartCount(), 2);
}

TEST_F(ViziReruvSystemTest, ALossEndsTheRunAndTheFailPopupOffersANewRace) {
    durnel->level = 120;
    auto& r = Racing();
    for (int step = 1; step <= 3; ++step) {
        Win();
        Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
    }
    // Two above the level at the start of the race, which is the 2 expected in the report's
    // level_sum.
    durnel->level = 122;
    r.UpdateByLevelFail();
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Settling);
    EXPECT_EQ(r.GetSettlingResult(), ViziReruvConst::RacingResultFail);
    // Three steps were won and seen. The loss still computes the fourth, so the fail screen has a
    // step to show.
    EXPECT_EQ(record->RaceRecord.GetNextProgress(), 4) << "the lost step is computed";
    auto detail = r.GetViziReruvDetailData();
    EXPECT_FALSE(detail->IsSuccess());
    EXPECT_EQ(detail->GetPlayerRewardCoin(), 0);
    ASSERT_EQ(detail->GetFailPlayers().size(), 1U);
    EXPECT_TRUE(detail->GetFailPlayers()[0]->IsCurPlayer());
    const Event* ended = Last("activity_race_end");
    ASSERT_TRUE(ended);
    EXPECT_EQ(Text(*ended, "race_end_reason"), "fail");
    EXPECT_EQ(Int(*ended, "level_sum"), 2);
    EXPECT_EQ(Int(*ended, "score_sum"), 2);
    Shown(ViziReruvConst::ViziReruvSignUpPopupShown);
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Settling) << "another state's popup moves nothing";
    Shown(ViziReruvConst::ViziReruvFailPopupShown);
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Enrolling);

    // Out of the loop's time the fail popup closes the event.
    auto& late = Racing();
    late.UpdateByLevelFail();
    // One hour after the loop's end. The clock is moved only after the loss, so the race has
    // settled as failed and not as timed out, and without a tick it is the popup that finds the
    // time over.
    SetNow(DateTime(2026, 3, 16, 1));
    Shown(ViziReruvConst::ViziReruvFailPopupShown);
    EXPECT_EQ(late.GetCurActivityState(), ActivityStateV2::Closing);
}

TEST_F(ViziReruvSystemTest, TheLoopEndSettlesARaceWithTimeoutAndClosesAnEnrolment) {
    auto& r = Racing();
    Win();
    // Exactly the end of the loop, which already counts as over. Setting the clock does nothing to
    // the race until Tick() runs.
    SetNow(DateTime(2026, 3, 16, 0));
    Tick();
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Settling);
    EXPECT_EQ(r.GetSettlingResult(), ViziReruvConst::RacingResultTimeout);
    EXPECT_EQ(Text(*Last("activity_race_end"), "race_end_reason"), "timeout");
    Shown(ViziReruvConst::ViziReruvTimeoutPopupShown);
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Closing);

    // Back inside the loop before opening again, as an activity opened after the end would have
    // nothing to enrol in.
    SetNow(DateTime(2026, 3, 10, 12));
    auto& enrolled = Open();
    ASSERT_EQ(enrolled.GetCurActivityState(), ActivityStateV2::Enrolling);
    SetNow(DateTime(2026, 3, 16, 0));
    Tick();
    EXPECT_EQ(enrolled.GetCurActivityState(), ActivityStateV2::Closing);
    // The count of won levels is back at zero, so nothing is carried into a later enrolment.
    EXPECT_EQ(record->EnrollRecord.GetLevelPassCountWhenEnrolling(), 0);
}

TEST_F(ViziReruvSystemTest, ARestartKeepsAnUnseenStepDue) {
    auto& r = Racing();
    Win();
    Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
    Win();
    ASSERT_TRUE(r.CanShowRacingPopup());
    // Saved with step 1 seen and step 2 computed but not yet shown. This is the state the restart
    // has to bring back.
    record->Serialize(true);
    const std::string bytes = record->GetBytes();

    auto& again = Open(bytes);
    EXPECT_EQ(again.GetCurActivityState(), ActivityStateV2::Racing);
    EXPECT_TRUE(again.CanShowRacingPopup());
    EXPECT_EQ(again.GetCurrentProgress(), std::make_pair(1, 60));
    // Taken after the reopening, so only draws made by the next win would show up in the
    // comparison.
    const int before = draws;
    Win();
    EXPECT_EQ(record->RaceRecord.GetNextProgress(), 2) << "the next win waits for the popup";
    EXPECT_EQ(draws, before) << "nothing recomputed";
    Shown(ViziReruvConst::ViziReruvSuccessPopupShown);
    // The 43 was stored with step 2 before the restart. The popup only makes it visible.
    EXPECT_EQ(again.GetCurrentProgress(), std::make_pair(2, 43));
}

TEST_F(ViziReruvSystemTest, OnlyANewEnrolmentWaitsForTheArt) {
    // A path marks the icon as one to be downloaded, in contrast to the empty default for packaged
    // art.
    art->path = "Packages/art.lava.quest/lava_night/Art/ArtViziReruvIcon.prefab";
    art->downloaded = false;
    auto& r = Open();
    EXPECT_EQ(r.GetCurActivityState(), ActivityStateV2::Enrolling) << "the cold start enrols";
    EXPECT_EQ(art->waiting.size(), 1U) << "its start act waits for the download";
    // Won while the art is missing, so it asks for the download but is not counted towards the
    // sign-up.
    Win();
    EXPECT_EQ(art->preloads, 1) << "the won level starts the download";
    EXPECT_FALSE(r.CanShowSignUpPopup()) << "and does not count before it";

    art->downloaded = true;
    Win();
    r.OnStartClick();
    // Missing again, but now in a running race, where the next win must still move the step on.
    art->downloaded = false;
    Win();
    EXPECT_EQ(record->RaceRecord.GetNextProgress(), 1) << "a race counts every level";
}

}  // namespace
