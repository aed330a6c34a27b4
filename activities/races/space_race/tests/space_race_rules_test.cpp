/*
 * Exercises the race's rules without any view: texts, bot parameters, choice of bots, joining,
 * winning, claiming and the end of the loop. Most tests prepare the configuration and the record,
 * build the race over them with Open, drive it with wins, lost levels and a clock they set
 * themselves, and then compare the race's state with the record and with the acts it sent. The
 * record outlives a single race object, so tests that loop over cases replace it to start clean.
 * Whatever is to shape a race has to be in place before Open.
 */
#include <gtest/gtest.h>

#include "activities/races/space_race/space_race_popups.h"
#include "space_race_test_support.h"

namespace spacetest {
namespace {

using ActivityCore::Enum::TaskRewardState;
using ActivityCore::Enum::TaskState;

// Numerals cover 1 to 3999; a number outside that range comes back as plain decimal text.
TEST(SpaceRaceText, RomanNumeralsAndGradeTexts) {
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {1, "I"}, {4, "IV"},      {9, "IX"}, {14, "XIV"}, {3999, "MMMCMXCIX"},
        {0, "0"}, {4000, "4000"}, {-1, "-1"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(ConvertToRoman(number), text) << number;
    EXPECT_EQ(GradeText(3), "grade3");
}

// The text must split at "|" into exactly two parts, so "1|2|3" and "grade1" both give 0 and no
// grade. With two parts, a clear number that is not wholly numeric becomes 0 while the grade is
// kept, as in "5x|grade3".
TEST(SpaceRaceBotParameters, ClearNumberAndGradeText) {
    struct Case {
        std::string text;
        std::int32_t clear;
        std::string grade;
    };
    const std::vector<Case> cases{{"5|grade2", 5, "grade2"}, {"x|grade1", 0, "grade1"},
                                  {"grade1", 0, ""},         {"", 0, ""},
                                  {"1|2|3", 0, ""},          {"5x|grade3", 0, "grade3"}};
    for (const auto& c : cases) {
        const auto [clear, grade] = PVP::Bot::ParseSpaceRaceBotParameters(c.text);
        EXPECT_EQ(clear, c.clear) << c.text;
        EXPECT_EQ(grade, c.grade) << c.text;
    }
}

TEST_F(SpaceRaceTest, RecordKeepsGradeMarkAndLookThroughAClearAndABytesRoundTrip) {
    EXPECT_EQ(record->GetGrade(), 1);
    EXPECT_TRUE(record->GetIsFirstShowInRace());
    for (const std::string& bytes : {record->GetBytes(), std::string()}) {
        SpaceRaceRecord fresh;
        fresh.ParseFrom(bytes);
        EXPECT_EQ(fresh.GetGrade(), 1) << "a new race starts at grade 1";
        EXPECT_TRUE(fresh.GetIsFirstShowInRace());
    }
    // The values differ from the defaults of grade 1 and true, so a clear that reset them would
    // show.
    record->RecordGrade(3);
    record->RecordIsFirstShowInRace(false);
    record->RecordUiType("shopping_race");
    record->ChangeItemCount(4);
    // The clear drops the 4 items but has to leave the grade, the first-show mark and the look
    // alone.
    record->ClearRecord();
    // Reading into another record proves that the values are in the bytes and not merely still in
    // memory.
    SpaceRaceRecord read;
    read.ParseFrom(record->GetBytes());
    EXPECT_EQ(read.GetGrade(), 3);
    EXPECT_FALSE(read.GetIsFirstShowInRace());
    EXPECT_EQ(read.GetUiType(), "shopping_race");
    EXPECT_EQ(read.LeftItemCount(), 0);
}

// Bots are chosen in two passes over the rows: first those of the race's grade, then the others,
// until there are four. For grade 2 in the second case, rows 3 and 5 match and rows 1 and 2 fill
// up, while 4 and 6 are left out. A row such as "grade2" without a "|" has no readable grade and
// can come in only through the second pass.
TEST_F(SpaceRaceTest, FourBotsOfTheGradeFirstThenOtherRowsInRowOrder) {
    struct Case {
        const char* name;
        std::vector<Raw::ActivityBotRawMeta> rows;
        std::int32_t grade;
        std::vector<std::int32_t> chosen;
    };
    auto rows = [](std::vector<std::pair<std::int32_t, std::string>> list) {
        std::vector<Raw::ActivityBotRawMeta> out;
        for (auto& [id, custom] : list) out.push_back(BotRow(id, custom));
        return out;
    };
    const std::vector<Case> cases{
        {"grade 2 of eight",
         rows({{1, "0|grade1"},
               {2, "0|grade1"},
               {3, "0|grade1"},
               {4, "0|grade1"},
               {5, "0|grade2"},
               {6, "0|grade2"},
               {7, "0|grade2"},
               {8, "0|grade2"}}),
         2,
         {5, 6, 7, 8}},
        {"two of the grade, then the first others",
         rows({{1, "0|grade1"},
               {2, "0|grade1"},
               {3, "0|grade2"},
               {4, "0|grade1"},
               {5, "0|grade2"},
               {6, "0|grade1"}}),
         2,
         {3, 5, 1, 2}},
        {"fewer rows than four", rows({{1, "0|grade3"}, {2, "grade2"}}), 2, {1, 2}},
        {"no grade text: second pass only", rows({{1, "grade2"}, {2, "0|grade2"}}), 2, {2, 1}},
    };
    for (const auto& c : cases) {
        // Rows and grade are set before Open, because that is when the bots are chosen.
        bots = c.rows;
        // A new record for each case, as bots stored by the case before would otherwise carry
        // over.
        record = std::make_unique<SpaceRaceRecord>();
        record->RecordGrade(c.grade);
        Open();
        std::vector<std::int32_t> chosen;
        for (const auto& bot : race->GetAllPlayers())
            if (!bot->IsCurrentUser()) chosen.push_back(bot->GetPlayerNumber());
        // The board order is by location; the choice order is what the record holds.
        std::vector<std::int32_t> stored;
        for (const auto& [id, entry] : record->LoadBotInfos()) stored.push_back(id);
        std::vector<std::int32_t> expected = c.chosen;
        // The stored ids come out in ascending order, so the expected ones are sorted to match;
        // the check covers which bots were chosen, not the order of choice.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(stored, expected) << c.name;
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(chosen, expected) << c.name << ": each bot once";
    }
}

// A bot that gets within its clear number of the requirement drops to 0. With 50 required and a
// margin of 5, a score of 45.2 is cleared and 44.9 is kept. A requirement of 0 or a margin of 0
// turns the rule off, so 49 stays 49 in both of those cases.
TEST_F(SpaceRaceTest, ABotWithinItsClearMarginFallsBackToZeroAndRestartsItsClock) {
    struct Case {
        float score;
        std::int32_t requirement;
        std::int32_t clear;
        float after;
    };
    const std::vector<Case> cases{{45.2f, 50, 5, 0}, {44.9f, 50, 5, 44.9f}, {49, 0, 5, 49}, {49, 50, 0, 49}};
    // The clock stands 90 seconds after the entry's own time, so a restarted clock can be told
    // from an untouched one.
    SetNow(Start().AddSeconds(90));
    for (const auto& c : cases) {
        // The entry is shared with the bot, so what TryClearItem does is read back through it.
        auto entry = std::make_shared<PVP::Bot::ActivityBotRecord>(1, "Ada", c.score, Start());
        PVP::PvpConfig pvpConfig;
        PVP::Bot::SpaceRaceBot bot(entry, BotRow(1, std::to_string(c.clear) + "|grade1"), 1, pvpConfig);
        bot.SetRequirement(c.requirement);
        bot.TryClearItem();
        EXPECT_FLOAT_EQ(entry->CupNumber(), c.after) << c.score << " of " << c.requirement;
        EXPECT_EQ(entry->LastTime(), c.after == 0 ? Start().AddSeconds(90) : Start()) << c.score;
    }
}

TEST_F(SpaceRaceTest, TheStrategyGetsTheGradesNumber) {
    botModel = "race_model";
    record->RecordGrade(3);
    std::vector<Zur::ZurActActivityBotUpdated> seen;
    // Subscribed before Open and the join, so the acts sent on the way are all collected; the call
    // returns the function that ends the subscription.
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&seen](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            seen.push_back(act);
            return {};
        });
    Open();
    ASSERT_TRUE(race->ClaimJoinReward());
    // Ended before the checks, because the handler writes to a local of this test.
    off();
    ASSERT_FALSE(seen.empty());
    // The act carries the bare number "3", not the text "grade3" used in the bot rows.
    EXPECT_EQ(seen.back().grade, "3");
    EXPECT_EQ(seen.back().userCupNumberMax, 5) << "the grade's requirement";
}

// Follows one record through a whole race. Grade 1 asks for 3 cups, grade 2 for 4 and grade 3 for
// 5. Each Take returns only the acts since the one before, so the lists below show what each
// stretch added.
TEST_F(SpaceRaceTest, ARaceFromStartToTheNextGrade) {
    Acts acts;
    Open();
    ASSERT_EQ(race->GetState(), ActivityState::CanJoin) << "inside the loop from the start level";
    EXPECT_EQ(acts.Take(), (std::vector<std::string>{"state CanJoin"}));
    EXPECT_EQ(race->GetUiType(), "space_race");
    EXPECT_EQ(race->GetRequirement(), 3);
    EXPECT_EQ(BotIds().size(), 4u);

    Win();
    EXPECT_EQ(race->GetSelfCupCount(), 0) << "a win before the start counts nothing";
    ASSERT_TRUE(race->ClaimJoinReward());
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    EXPECT_EQ(race->GetInfo().GetLoopInfo()->StartTime, Start()) << "the loop starts at the join";
    EXPECT_FALSE(race->ClaimJoinReward()) << "joined once";

    Win(2);
    EXPECT_EQ(race->GetSelfCupCount(), 2);
    EXPECT_EQ(race->RankTaskOf()->GetTaskState(), TaskState::Ongoing);
    // The cups in hand go back to 0, but the total in the record stays at 2, since it counts all
    // cups won.
    race->UpdateByLevelFail();
    EXPECT_EQ(race->GetSelfCupCount(), 0) << "a lost level takes the cups";
    EXPECT_EQ(record->TotalItemCount(), 2);
    EXPECT_EQ(race->RankTaskOf()->GetTaskState(), TaskState::Ongoing);
    // The lost level took the earlier two, so three wins are needed again. The third reaches the
    // requirement and completes the race at once, without a timer tick.
    Win(3);
    EXPECT_EQ(race->GetState(), ActivityState::Completed);
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 1);
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 1);
    EXPECT_EQ(race->CurrentRankRewardText(), "100_11");
    EXPECT_EQ(acts.Take(), (std::vector<std::string>{"state Active", "end 0 rank 1", "state Completed"}));

    Win();
    EXPECT_EQ(race->GetSelfCupCount(), 3) << "a win after the end counts nothing";
    // Claiming does several things in one call: it gives the reward, raises the grade, empties the
    // cups, picks new bots and opens the next race for joining.
    race->ClaimRankReward();
    EXPECT_EQ(acts.Take(), (std::vector<std::string>{"reward grade 1", "state CanJoin"}));
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin);
    EXPECT_EQ(race->GetGrade(), 2);
    EXPECT_EQ(race->GetRequirement(), 4);
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 0);
    std::vector<std::int32_t> ids = BotIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{20, 21, 22, 23})) << "the new grade's bots";
    std::vector<std::int32_t> stored;
    for (const auto& [id, entry] : record->LoadBotInfos()) stored.push_back(id);
    EXPECT_EQ(stored, ids) << "shown and stored bots agree";

    // The highest grade stays the grade of the next race.
    record->RecordGrade(3);
    // The grade was written behind the race's back, so the race is built again from the record
    // before it is joined.
    Restart();
    ASSERT_TRUE(race->ClaimJoinReward());
    // Five wins meet the requirement of grade 3; with no grade above it, the claim leaves the
    // grade where it is.
    Win(5);
    race->ClaimRankReward();
    EXPECT_EQ(race->GetGrade(), 3);
}

// The race ends as soon as anyone reaches the requirement of 3. When bot and player both stand at
// 3, the player is ranked first and gets the next grade.
TEST_F(SpaceRaceTest, ABotAtTheRequirementEndsTheRaceAndATieGoesToThePlayer) {
    struct Case {
        const char* name;
        float botCups;
        int wins;
        std::int32_t rank;
        std::string end;
    };
    const std::vector<Case> cases{{"bot first", 3, 1, 2, "end 1 rank 2"},
                                  {"tie at the requirement", 3, 3, 1, "end 0 rank 1"}};
    for (const auto& c : cases) {
        record = std::make_unique<SpaceRaceRecord>();
        Open();
        Acts acts;
        ASSERT_TRUE(race->ClaimJoinReward());
        // Stops one win short. In the tie case the player has 2 cups when the bot is put at 3, and
        // the last win below makes it 3 to 3.
        Win(c.wins - 1);
        // The bot's cups are written straight into its record, so the race learns of them only at
        // its next update.
        record->LoadBotInfos().begin()->second->Update(c.botCups, QxFramework::DateTime::Now());
        // In this case the player has won nothing so far, and pressing the icon is enough to make
        // the race notice the bot and end.
        if (c.wins == 1) {
            race->UpdateByIconPressed();
        } else {
            Win();
        }
        EXPECT_EQ(race->GetState(), ActivityState::Completed) << c.name;
        EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), c.rank) << c.name;
        const auto lines = acts.Take();
        // Only the end line is looked for; other acts may surround it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.end), lines.end()) << c.name;
        race->ClaimRankReward();
        EXPECT_EQ(race->GetGrade(), c.rank == 1 ? 2 : 1) << c.name << ": only a winner climbs";
    }
}

// Once the loop's time is over, what follows depends on a held reward. Without one the race goes
// through Expired to NotEnable by itself; with one it stays Expired until the claim. In both cases
// the grade falls back to 1.
TEST_F(SpaceRaceTest, LoopEnds) {
    struct Case {
        const char* name;
        int wins;
        bool claimBefore;
        std::vector<std::string> acts;
        std::int32_t unclaimed;
    };
    const std::vector<Case> cases{
        {"nobody at the requirement: no reward, the loop finishes",
         1,
         false,
         {"end 2 rank 1", "state Expired", "state NotEnable"},
         0},
        {"completed, then the loop ends before the claim", 3, false, {"end 2 rank 1", "state Expired"}, 1},
    };
    for (const auto& c : cases) {
        record = std::make_unique<SpaceRaceRecord>();
        Open();
        ASSERT_TRUE(race->ClaimJoinReward());
        Win(c.wins);
        // Written only after the wins, so that grade 1 at the end is a real reset and not the
        // value the race began with.
        record->RecordGrade(2);
        Acts acts;
        // Moving the clock does nothing by itself; the tick on the next line makes the race see
        // that the loop is over.
        SetNow(LoopEnd().AddSeconds(1));
        GrandTickTimer::Instance().TimerTick();
        auto lines = acts.Take();
        // The NotEnable line is taken out and added back by the case's expectation, so this
        // comparison covers the other lines; the state itself is checked further down.
        lines.erase(std::remove(lines.begin(), lines.end(), "state NotEnable"), lines.end());
        if (c.unclaimed == 0) lines.push_back("state NotEnable");
        EXPECT_EQ(lines, c.acts) << c.name;
        EXPECT_EQ(race->GetUnclaimedRewardCount(), c.unclaimed) << c.name;
        if (c.unclaimed) {
            EXPECT_EQ(race->GetState(), ActivityState::Expired) << c.name;
            // The late claim is still accepted after the loop's end, and it is what lets the loop
            // finish.
            race->ClaimRankReward();
        }
        EXPECT_EQ(race->GetState(), ActivityState::NotEnable) << c.name;
        EXPECT_EQ(race->GetGrade(), 1) << c.name << ": the grade returns to 1";
        // The clear comes first: the next race's bots are grade 1's, as shown so stored.
        std::vector<std::int32_t> ids = BotIds();
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::int32_t>{10, 11, 12, 13})) << c.name;
        std::vector<std::int32_t> stored;
        for (const auto& [id, entry] : record->LoadBotInfos()) stored.push_back(id);
        EXPECT_EQ(stored, ids) << c.name;
        EXPECT_EQ(record->LoadFinishInfo().size(), 1u) << c.name;
        // Coming home is one of the calls that update the race, so it is used to show that the
        // ended loop is not opened again.
        race->UpdateByBackHome();
        EXPECT_EQ(race->GetState(), ActivityState::NotEnable) << c.name << ": a finished loop stays finished";
        // The clock goes back so that the next case opens inside the loop.
        SetNow(Start());
    }
}

// A requirement has to be a number above 0. Anything else is reported once when the race opens,
// and the race then stays in CanJoin because the join is refused.
TEST_F(SpaceRaceTest, AGradeWithoutAValidRequirementCannotBeJoined) {
    for (const std::string requirement : {"x", "0", "-2", ""}) {
        // The rows are built anew for each value, and then only the row with task index 1, which
        // holds the requirement, is changed.
        rewards = GradeRows(1);
        for (auto& row : rewards)
            if (row.taskIndex == 1) row.customParameters = requirement;
        record = std::make_unique<SpaceRaceRecord>();
        // The count of reports runs on over the cases, so each one compares with the number before
        // its own Open.
        const int before = Fatal("no valid requirement");
        Open();
        EXPECT_EQ(Fatal("no valid requirement") - before, 1) << "'" << requirement << "'";
        EXPECT_FALSE(race->ClaimJoinReward()) << "'" << requirement << "'";
        EXPECT_EQ(race->GetState(), ActivityState::CanJoin);
        EXPECT_EQ(race->GetUnclaimedRewardCount(), 0);
    }
}

// Grade 2 supplies the numbers in the texts: "II" in the title and its requirement of 4 in the
// descriptions. The skin changes only the race's name.
TEST_F(SpaceRaceTest, ThePopupsTextsFollowTheStateAndTheLook) {
    struct Case {
        const char* uiType;
        std::string title, join, ended;
    };
    const std::vector<Case> cases{
        {"space_race", "Space Race  II",
         "Space Race has started! Beat 4 grades before others to win amazing rewards!",
         "Congratulations! You finished 4 grades and won a reward!"},
        {"shopping_race", "Shopping Race  II",
         "Shopping Race has started! Beat 4 grades before others to win amazing rewards!",
         "Congratulations! You finished 4 grades and won a reward!"}};
    for (const auto& c : cases) {
        // Set before Open and with a new record, since a race keeps the look its loop started
        // with.
        basic.UiType = c.uiType;
        record = std::make_unique<SpaceRaceRecord>();
        record->RecordGrade(2);
        Open();
        EXPECT_EQ(SpaceRaceTexts::Title(*race), c.title);
        EXPECT_EQ(SpaceRaceTexts::JoinDesc(*race), c.join);
        EXPECT_EQ(SpaceRaceTexts::Desc(*race), "Beat 4 grades before others to win amazing rewards!");
        ASSERT_TRUE(race->ClaimJoinReward());
        Win(4);
        EXPECT_EQ(SpaceRaceTexts::Desc(*race), c.ended) << c.uiType;
        // The reward has not been claimed, so passing the loop's end leaves the race in Expired,
        // the state whose text is checked next.
        SetNow(LoopEnd().AddSeconds(1));
        race->UpdateByBackHome();
        ASSERT_EQ(race->GetState(), ActivityState::Expired) << "the reward is still held";
        EXPECT_NE(SpaceRaceTexts::Desc(*race).find("has finished! See you next time!"), std::string::npos)
            << c.uiType;
        SetNow(Start());
    }
}

TEST_F(SpaceRaceTest, TheShoppingLookComesFromTheLoopsStart) {
    basic.UiType = "shopping_race";
    Open();
    EXPECT_TRUE(race->IsShoppingRace());
    EXPECT_EQ(record->GetUiType(), "shopping_race");
    basic.UiType = "space_race";
    // The second race is opened over the same record, and the look stored there wins over the
    // changed configuration.
    Open();
    EXPECT_TRUE(race->IsShoppingRace()) << "the running loop keeps its look";
}

// With a bot strategy in use, the end of the loop is put off while the race waits for the
// strategy's last result. An answer, five seconds without one, or a restart each end the wait, and
// the end of the race then follows as usual.
TEST_F(SpaceRaceTest, AStrategysLastResultEndsTheExpiryOrFiveSecondsDo) {
    botModel = "race_model";
    struct Case {
        const char* name;
        bool answer;
        bool restart;
    };
    for (const Case c : {Case{"answered", true, false}, Case{"no answer", false, false},
                         Case{"restart while waiting", false, true}}) {
        record = std::make_unique<SpaceRaceRecord>();
        Open();
        ASSERT_TRUE(race->ClaimJoinReward());
        Win();
        Acts acts;
        // The handler takes the act and does nothing with it, so the race has asked but has no
        // answer yet.
        auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
            [](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
                return {};
            });
        SetNow(LoopEnd().AddSeconds(1));
        GrandTickTimer::Instance().TimerTick();
        off();
        EXPECT_TRUE(race->IsExpiryWaiting()) << c.name;
        EXPECT_EQ(race->GetState(), ActivityState::Expired) << c.name;
        // While waiting, the race is already Expired but has sent no end act; the loop is not
        // finished yet.
        EXPECT_EQ(race->GetUnclaimedRewardCount(), 1) << c.name << ": the loop waits";
        EXPECT_EQ(acts.Take(), std::vector<std::string>{}) << c.name;
        if (c.restart) {
            // The race is built again from the same record, which carries the pending mark; it
            // does not wait a second time but ends the race.
            Restart();
        } else if (c.answer) {
            namespace BotUpdate = ZurActivityBotUpdateInterface;
            // The answer comes in through the update interface's data: the activity id 11 names
            // this race, and the set holds an entry for bot 10, one of grade 1's bots.
            auto data = BotUpdate::App::Instance().Data();
            data->Set(nullptr, {"activityId"}, std::int32_t{11});
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{10, {0.5f, 10}}}));
        } else {
            // The wait began one second after the loop's end, so this is four seconds into it; one
            // second more makes five and ends it.
            SetNow(LoopEnd().AddSeconds(5));
            GrandTickTimer::Instance().TimerTick();
            EXPECT_TRUE(race->IsExpiryWaiting()) << c.name << ": four seconds";
            SetNow(LoopEnd().AddSeconds(6));
            GrandTickTimer::Instance().TimerTick();
        }
        EXPECT_FALSE(race->IsExpiryWaiting()) << c.name;
        EXPECT_FALSE(record->GetExpiryPending()) << c.name;
        const auto lines = acts.Take();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "end 2 rank 1"), lines.end()) << c.name;
        // The player won once where 3 were needed, so there is no reward to hold the race in
        // Expired.
        EXPECT_EQ(race->GetState(), ActivityState::NotEnable) << c.name;
        SetNow(Start());
    }
}

}  // namespace
}  // namespace spacetest
