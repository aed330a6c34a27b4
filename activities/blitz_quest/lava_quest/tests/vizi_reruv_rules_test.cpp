// The lava race's step maths, difficulty, bots, tuning and record on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"
#include "activities/tests/client_test_support.h"
#include "core/log/log_manager.h"
#include "testing/log/log_recorder.h"

namespace {

using namespace ActivityViziReruv;
using Bots = RacingState::Bots;

// Hands out the given answers in turn (each clamped into the asked range), then the lowest.
struct Script {
    std::vector<std::int32_t> answers;
    std::size_t next = 0;
    // The returned function keeps a pointer to this Script, so the Script must outlive it, and
    // functions taken from the same Script share one position in the answers. The upper bound is
    // exclusive: an answer of 10 for the range 0 to 9 becomes 8. The range must hold at least one
    // value, or the clamp has no valid bounds.
    RandomRange Range() {
        return [this](std::int32_t low, std::int32_t high) {
            std::int32_t value = next < answers.size() ? answers[next++] : low;
            return std::clamp(value, low, high - 1);
        };
    }
};

// Sets the curve and the lists that the step and difficulty tests compute with. Members not set
// here, such as the cap of step 6, keep the config's own defaults.
void Defaults(ViziReruvConfig& config) {
    config.Level1RandomRange = std::vector<std::int32_t>{40, 80};
    config.Level2To5B = -0.5f;
    config.DifficultyFirstN = std::vector<float>{0.2f, 0.3f};
    config.DifficultyCycle = std::vector<float>{0.2f, 0.3f, 0.5f};
}

// Builds bots in the order of the names, all with head type 1, so the results can be compared by
// name alone.
Bots Named(const std::vector<std::string>& names) {
    Bots bots;
    for (const auto& name : names) {
        Pb::ViziReruvBot bot;
        bot.set_botname(name);
        bot.set_botheadtype(1);
        bots.push_back(bot);
    }
    return bots;
}

std::vector<std::string> NamesOf(const Bots& bots) {
    std::vector<std::string> names;
    for (const auto& bot : bots) names.push_back(bot.botname());
    return names;
}

// Each row is one call of GetNextPlayerCount. The list holds the players left so far, starting
// with the full 100, so step n normally comes with n entries.
TEST(ViziReruvSteps, PlayersLeftFollowTheStepRules) {
    struct Case {
        const char* what;
        std::int32_t step;
        float b;
        std::int32_t cost;
        float difficulty;
        std::vector<std::int32_t> list;
        std::int32_t level1Draw;
        std::vector<std::int32_t> level1Range;
        std::int32_t expected;
    };
    // The rows for steps 2 to 5 fit s1 * step^b rounded up: for s1 = 60 and b = -0.5, step 2 is
    // 42.4 and so 43, step 5 is 26.8 and so 27. With b = 0.85 the curve would rise to about 108
    // and is cut back to 60. Step 6 at cost 0 gives the smaller of the previous count and 19, so
    // 27 becomes 19 but 18 stays.
    const Case cases[] = {
        {"step 1 draws from the range", 1, -0.5f, 0, 0.2f, {100}, 57, {40, 80}, 57},
        {"step 1 never adds players", 1, -0.5f, 0, 0.2f, {100}, 150, {150, 200}, 100},
        {"step 2 of s1 60", 2, -0.5f, 0, 0.2f, {100, 60}, 0, {40, 80}, 43},
        {"step 5 of s1 60", 5, -0.5f, 0, 0.2f, {100, 60, 43, 35, 30}, 0, {40, 80}, 27},
        {"a rising curve is cut to s1", 2, 0.85f, 0, 0.2f, {100, 60}, 0, {40, 80}, 60},
        {"step 6 at cost 0 keeps the cap", 6, -0.5f, 0, 0.2f, {100, 60, 43, 35, 30, 27}, 0, {40, 80}, 19},
        {"step 6 at cost 0 under the cap", 6, -0.5f, 0, 0.2f, {100, 40, 29, 24, 20, 18}, 0, {40, 80}, 18},
        {"step 6 at a high cost", 6, -0.5f, 10000, 0.5f, {100, 60, 43, 35, 30, 27}, 0, {40, 80}, 15},
        {"step 7 at cost 0 keeps the last",
         7,
         -0.5f,
         0,
         0.2f,
         {100, 60, 43, 35, 30, 27, 19},
         0,
         {40, 80},
         19},
        {"step 7 at a high cost", 7, -0.5f, 10000, 0.5f, {100, 60, 43, 35, 30, 27, 15}, 0, {40, 80}, 2},
        {"step 7 never leaves nobody",
         7,
         -0.5f,
         2000000000,
         0.5f,
         {100, 60, 43, 35, 30, 27, 15},
         0,
         {40, 80},
         1},
        {"a list shorter than the step leaves one", 3, -0.5f, 0, 0.2f, {100, 60}, 0, {40, 80}, 1},
        {"step 0", 0, -0.5f, 0, 0.2f, {100}, 0, {40, 80}, 0},
        {"below 0", -1, -0.5f, 0, 0.2f, {100}, 0, {40, 80}, 0},
        {"above 7", 8, -0.5f, 0, 0.2f, {100, 60, 43, 35, 30, 27, 19, 19}, 0, {40, 80}, 0},
    };
    for (const auto& c : cases) {
        ViziReruvConfig config;
        Defaults(config);
        config.Level2To5B = c.b;
        config.Level1RandomRange = c.level1Range;
        // A new Script for each row, so the row's draw is the first answer given and nothing
        // carries over from the row before.
        Script script{{c.level1Draw}};
        // The call takes the difficulty before the cost, the reverse of their order in Case.
        EXPECT_EQ(
            RacingState::GetNextPlayerCount(c.step, c.difficulty, c.cost, c.list, config, script.Range()),
            c.expected)
            << c.what;
    }
}

TEST(ViziReruvSteps, TheTempValueIsOneHundredWithoutCostAndSafeForABadDifficulty) {
    // The expected values fit 10000 / (cost * difficulty): 200 * 0.5 gives 100 and 1000 * 0.5
    // gives 20. A cost of 0 would divide by zero and gives 100 instead.
    EXPECT_FLOAT_EQ(RacingState::GetTempA(0, 0.5f), 100.0f);
    EXPECT_FLOAT_EQ(RacingState::GetTempA(200, 0.5f), 100.0f);
    EXPECT_FLOAT_EQ(RacingState::GetTempA(1000, 0.5f), 20.0f);
    EXPECT_FLOAT_EQ(RacingState::GetTempA(1000, 0.0f), 50.0f);  // read as 0.2
    // NaN fails every ordinary comparison, so a plain check for values at or below zero would let
    // it through. The result must still be a finite number.
    EXPECT_TRUE(std::isfinite(RacingState::GetTempA(1000, std::numeric_limits<float>::quiet_NaN())));
}

TEST(ViziReruvSteps, DifficultyTakesTheFirstRacesThenCycles) {
    ViziReruvConfig config;
    Defaults(config);
    // Races 1 and 2 read the first list. From race 3 the cycle starts at its own first entry, so
    // race 5 reads 0.5 and race 6 wraps round to 0.2.
    const float expected[] = {0.2f, 0.3f, 0.2f, 0.3f, 0.5f, 0.2f, 0.3f};
    for (int race = 1; race <= 7; ++race)
        EXPECT_FLOAT_EQ(RacingState::GetCurDifficulty(race, config), expected[race - 1]) << "race " << race;

    // Race 3 is the first to need the cycle. An empty cycle has no entry to wrap round to, so the
    // difficulty falls back to 0.2, and the same holds when the list has no value at all.
    ViziReruvConfig empty;
    Defaults(empty);
    empty.DifficultyCycle = std::vector<float>{};
    EXPECT_FLOAT_EQ(RacingState::GetCurDifficulty(3, empty), 0.2f);
    empty.DifficultyCycle.reset();
    EXPECT_FLOAT_EQ(RacingState::GetCurDifficulty(3, empty), 0.2f) << "an absent cycle reads as empty";
    empty.DifficultyFirstN.reset();
    EXPECT_FLOAT_EQ(RacingState::GetCurDifficulty(1, empty), 0.2f);
}

TEST(ViziReruvBots, TheStartingFieldHasThirtyDistinctNames) {
    std::vector<std::string> names;
    // More names than the thirty seats, so the field can be filled with distinct names without
    // numbering any of them.
    for (int i = 0; i < 40; ++i) names.push_back("bot" + std::to_string(i));
    // Every draw first lands on name 0: only a redraw finds a free one.
    Script repeats;
    for (int i = 0; i < 30; ++i) {
        repeats.answers.push_back(0);
        repeats.answers.push_back(i);
    }
    const Bots bots = RacingState::CreateStartViziReruvBots(names, repeats.Range());
    ASSERT_EQ(bots.size(), 30U);
    const auto picked = NamesOf(bots);
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), 30U);
    // Head types run from 1 to 5 with both ends included.
    for (const auto& bot : bots) {
        EXPECT_GE(bot.botheadtype(), 1);
        EXPECT_LE(bot.botheadtype(), 5);
    }

    // Three names: the rest are numbered rather than drawn for ever.
    Script low;
    // With no answers the script always gives the lowest value, so each pick lands on "Sam". The
    // number added is the bot's place in the field: the second is "Sam 2" and the thirtieth "Sam
    // 30".
    const auto few = NamesOf(RacingState::CreateStartViziReruvBots({"Sam", "Ann", "Joe"}, low.Range()));
    ASSERT_EQ(few.size(), 30U);
    EXPECT_EQ(std::set<std::string>(few.begin(), few.end()).size(), 30U);
    EXPECT_EQ(few[0], "Sam");
    EXPECT_EQ(few[1], "Sam 2");
    EXPECT_EQ(few[29], "Sam 30");
    // A source stuck on one name still ends with thirty distinct ones.
    std::vector<std::string> many;
    // Exactly as many names as seats, with a source that only ever returns the first. Redrawing
    // until a free name turns up would never end here, so the redraws have to be bounded.
    for (int i = 0; i < 30; ++i) many.push_back("n" + std::to_string(i));
    const auto stuck = NamesOf(RacingState::CreateStartViziReruvBots(many, low.Range()));
    EXPECT_EQ(std::set<std::string>(stuck.begin(), stuck.end()).size(), 30U);
    // Without any names the numbering still works, on the base name "Player".
    const auto none = NamesOf(RacingState::CreateStartViziReruvBots({}, low.Range()));
    EXPECT_EQ(none[1], "Player 2");
}

// The number that fall is the drop from before to after, but at most three and no more than there
// are bots. The fallen come back in the order drawn, the survivors in their old order.
TEST(ViziReruvBots, AStepPicksItsFallenFromTheShownBots) {
    struct Case {
        const char* what;
        std::int32_t before;
        std::int32_t after;
        std::vector<std::string> bots;
        std::vector<std::int32_t> draws;
        std::vector<std::string> fallen;
        std::vector<std::string> survivors;
    };
    // Draws are places in the original list, which does not shrink as bots are picked: draws 1, 1,
    // 3 give b, a repeat that is drawn again, then d. In the row with eleven bots the draw 10 is
    // clamped to 8, the ninth bot i. The following 8 is a repeat, and 0 and 1 give a and b.
    const Case cases[] = {
        {"two eliminated, a repeat drawn again",
         5,
         3,
         {"a", "b", "c", "d", "e"},
         {1, 1, 3},
         {"b", "d"},
         {"a", "c", "e"}},
        {"none eliminated", 5, 5, {"a", "b", "c", "d", "e"}, {}, {}, {"a", "b", "c", "d", "e"}},
        {"more players after", 3, 4, {"a", "b", "c"}, {}, {}, {"a", "b", "c"}},
        {"at most three fall", 99, 59, {"a", "b", "c", "d", "e"}, {4, 0, 2}, {"e", "a", "c"}, {"b", "d"}},
        {"only the first nine can fall",
         29,
         26,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
         {10, 8, 0, 1},
         {"i", "a", "b"},
         {"c", "d", "e", "f", "g", "h", "j", "k"}},
        {"the survivors are cut to the count",
         29,
         2,
         {"a", "b", "c", "d", "e"},
         {0, 1, 2},
         {"a", "b", "c"},
         {"d", "e"}},
        {"fewer bots than picks", 40, 10, {"a", "b"}, {1, 0}, {"b", "a"}, {}},
    };
    for (const auto& c : cases) {
        // Must stay alive during the call below, because the function from Range() reads its
        // answers and moves its position.
        Script script{c.draws};
        auto [fail, survivors] =
            RacingState::CalculateNextStepBots(c.before, c.after, Named(c.bots), script.Range());
        EXPECT_EQ(NamesOf(fail), c.fallen) << c.what;
        EXPECT_EQ(NamesOf(survivors), c.survivors) << c.what;
    }
}

// ---- tuning ----

Logic::Dictionary Arguments() {
    // A complete set of valid settings. The tests start from it and spoil single keys, so a
    // failure can be traced to the key that was changed. Lists are stored as typed vectors, not as
    // text.
    Logic::Dictionary arguments;
    arguments.Set("lava_quest_level1_random_range",
                  Logic::Object::Make<std::vector<std::int32_t>>(std::vector<std::int32_t>{40, 80}));
    arguments.Set("lava_quest_level2_5_b", -0.5f);
    arguments.Set("lava_quest_difficulty_firstn",
                  Logic::Object::Make<std::vector<float>>(std::vector<float>{0.2f, 0.3f}));
    arguments.Set("lava_quest_difficulty_cycle",
                  Logic::Object::Make<std::vector<float>>(std::vector<float>{0.2f, 0.3f, 0.5f}));
    arguments.Set("lava_quest_level6_max", 19);
    arguments.Set("lava_quest_reward_count", 1);
    return arguments;
}

class ViziReruvConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // The lines the recorder has caught. Their number shows whether a setting was replaced, as
    // accepted values log nothing.
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(ViziReruvConfigTest, TheSixKeysAreReadAndBadValuesReplaced) {
    ViziReruvConfig config;
    config.Initialize(Logic::Object(Arguments()));
    EXPECT_EQ(*config.Level1RandomRange, (std::vector<std::int32_t>{40, 80}));
    EXPECT_FLOAT_EQ(config.Level2To5B, -0.5f);
    EXPECT_EQ(config.DifficultyCycle->size(), 3U);
    EXPECT_EQ(config.Level6Max, 19);
    EXPECT_EQ(config.RewardCount, 1);
    EXPECT_TRUE(logged.empty());

    // Three kinds of bad list: one present without a value, a range with one bound instead of two,
    // and difficulties that are zero, negative or infinite.
    Logic::Dictionary odd = Arguments();
    odd.Set("lava_quest_difficulty_cycle", nullptr);
    odd.Set("lava_quest_level1_random_range",
            Logic::Object::Make<std::vector<std::int32_t>>(std::vector<std::int32_t>{5}));
    odd.Set("lava_quest_difficulty_firstn", Logic::Object::Make<std::vector<float>>(std::vector<float>{
                                                0.0f, -1.0f, std::numeric_limits<float>::infinity()}));
    ViziReruvConfig replaced;
    replaced.Initialize(Logic::Object(odd));
    EXPECT_FALSE(replaced.DifficultyCycle) << "present without a value: absent";
    EXPECT_EQ(*replaced.Level1RandomRange, (std::vector<std::int32_t>{40, 80}));
    // Bad difficulties are replaced one by one, so the list keeps its length and the later races
    // keep their places in it.
    EXPECT_EQ(*replaced.DifficultyFirstN, (std::vector<float>{0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(replaced.Level6Max, 19);
    // One line for the range and one for each of the three difficulties. The cycle without a value
    // is taken as absent and adds none.
    EXPECT_EQ(logged.size(), 4U) << "each replaced value logged";
}

TEST_F(ViziReruvConfigTest, AMissingKeyOrAWrongTypeFailsTheOpen) {
    const char* keys[] = {"lava_quest_level1_random_range", "lava_quest_level2_5_b",
                          "lava_quest_difficulty_firstn",   "lava_quest_difficulty_cycle",
                          "lava_quest_level6_max",          "lava_quest_reward_count"};
    // Only one key is removed at a time from a fresh copy, so each of the six is proved to be
    // required on its own.
    for (const char* key : keys) {
        Logic::Dictionary missing = Arguments();
        missing.Remove(key);
        ViziReruvConfig config;
        EXPECT_THROW(config.Initialize(Logic::Object(missing)), std::invalid_argument) << key;
    }
    Logic::Dictionary wrong = Arguments();
    wrong.Set("lava_quest_difficulty_firstn", "0.2|0.3");
    ViziReruvConfig config;
    EXPECT_THROW(config.Initialize(Logic::Object(wrong)), std::invalid_argument);
    Logic::Dictionary empty = Arguments();
    // A null is refused for this number, while for the cycle list in the test above it only means
    // absent.
    empty.Set("lava_quest_reward_count", nullptr);
    EXPECT_THROW(config.Initialize(Logic::Object(empty)), std::invalid_argument);
}

// ---- record and race view ----

TEST(ViziReruvRecordTest, ADefaultRecordWritesEveryMember) {
    ViziReruvRecord record;
    record.Serialize(true);
    // Seven members; each scalar at its default, the loop-time record's two fields as well.
    EXPECT_EQ(
        clienttest::Hex(record.GetBytes()),
        "0a 02 08 00 12 06 12 04 08 00 12 00 1a 04 08 00 10 00 22 06 08 00 10 00 18 00 2a 09 08 00 10 00 1d "
        "00 00 00 00 32 04 08 00 10 00 3a 0c 08 00 10 00 18 00 20 00 28 00 50 00");

    ViziReruvRecord back;
    back.ParseFrom(record.GetBytes());
    // A new record reads 0 here, while a cleared race reads -1, so the two states can be told
    // apart.
    EXPECT_EQ(back.RaceRecord.GetRacingResult(), 0);
    // Bytes that cannot be parsed raise an exception instead of leaving a record that looks empty.
    EXPECT_THROW(back.ParseFrom("\xff\xff\xff"), std::runtime_error);
}

TEST(ViziReruvRecordTest, EveryChangeMarksTheRecordAndClearEmptiesTheRace) {
    ViziReruvRecord record;
    // Written out before the first change, so the mark tested next is looked for on a record that
    // has already been saved once.
    record.Serialize(true);
    record.EnrollRecord.RecordLevelPassCountWhenEnrolling();
    EXPECT_TRUE(record.IsDirty());
    record.RaceRecord.RecordCurBots(Named({"a", "b"}));
    record.RaceRecord.RecordFailBots(Named({"a"}));
    record.RaceRecord.RecordProgressPlayerCountList(100);
    record.RaceRecord.RecordRaceResult(1);
    // Saves the filled race, so the dirty mark after Clear() has to come from the clearing and not
    // from the records made above.
    record.Serialize(true);
    record.RaceRecord.Clear();
    EXPECT_TRUE(record.IsDirty());
    EXPECT_TRUE(record.RaceRecord.GetCurBots().empty());
    EXPECT_TRUE(record.RaceRecord.GetFailBots().empty());
    EXPECT_TRUE(record.RaceRecord.GetProgressPlayerCountList().empty());
    EXPECT_EQ(record.RaceRecord.GetRacingResult(), -1);

    ViziReruvRecord back;
    // The bytes already show the cleared race, although Serialize was not called again after
    // Clear(). The count of levels passed while enrolling lies outside the race record and
    // survives.
    back.ParseFrom(record.GetBytes());
    EXPECT_EQ(back.EnrollRecord.GetLevelPassCountWhenEnrolling(), 1);
    EXPECT_EQ(back.RaceRecord.GetRacingResult(), -1);
}

// A user with a name and nothing else. The getters return references, so the empty answers need a
// member to refer to: a temporary string would be gone when the getter returns.
class UserInfo final : public ActivityCore::IFakeUserInfo {
public:
    explicit UserInfo(std::string name) : name_(std::move(name)) {}
    const std::string& UserID() const override { return empty_; }
    const std::string& UserName() const override { return name_; }
    const std::string& ClanID() const override { return empty_; }
    const std::string& ClanName() const override { return empty_; }
    bool IsSeasonVip() const override { return false; }
    const std::string& ClanIcon() const override { return empty_; }

private:
    std::string name_;
    std::string empty_;
};

TEST(ViziReruvDetail, TheRaceViewTellsResultPlayersAndShare) {
    // Builds a race with two bots, of which "bo" has fallen. The result is 0 for a loss or 1 for a
    // win, and left is the number of players still in.
    auto race = [](std::int32_t result, std::int32_t left) {
        Pb::ViziReruvRaceRecord r;
        r.set__racingresult(result);
        r.set__nextplayercount(left);
        for (const auto& bot : Named({"amy", "bo"})) *r.add__curbots() = bot;
        *r.add__failbots() = Named({"bo"})[0];
        return r;
    };
    using ActivityCore::Enum::ActivityStateV2;
    const ViziReruvDetailData lost(race(0, 40), ActivityStateV2::Settling);
    EXPECT_FALSE(lost.IsSuccess());
    EXPECT_EQ(lost.GetPlayerRewardCoin(), 0);
    // A lost race names the player as the only one fallen, although the record also lists "bo".
    const auto fallen = lost.GetFailPlayers();
    ASSERT_EQ(fallen.size(), 1U);
    EXPECT_TRUE(fallen[0]->IsCurPlayer());
    EXPECT_TRUE(lost.CanShowTapToContinue());

    struct Share {
        std::int32_t left;
        std::int32_t coins;
    };
    // The coins are 10000 shared among the players left, rounded down: 10000 / 19 is 526.3 and
    // gives 526. With nobody left the share is 0 rather than a division by zero.
    for (const auto& s : {Share{19, 526}, Share{1, 10000}, Share{0, 0}})
        EXPECT_EQ(ViziReruvDetailData(race(1, s.left), ActivityStateV2::Settling).GetPlayerRewardCoin(),
                  s.coins)
            << s.left;
    const ViziReruvDetailData won(race(1, 19), ActivityStateV2::Settling);
    // For a won race the tap is offered while the state is Racing but not once it is Settling. The
    // lost race above offers it in Settling as well.
    EXPECT_FALSE(won.CanShowTapToContinue());
    EXPECT_EQ(won.GetFailPlayers().at(0)->GetName(), "Bo");
    EXPECT_TRUE(ViziReruvDetailData(race(1, 19), ActivityStateV2::Racing).CanShowTapToContinue());
    // The player comes first, followed by the current bots in record order, so two bots make three
    // entries.
    const auto [progress, count, players] = won.GetCurProgress();
    ASSERT_EQ(players.size(), 3U);
    EXPECT_TRUE(players[0]->IsCurPlayer());
    EXPECT_EQ(players[0]->GetName(), "You") << "no player host: the player is 'You'";
    EXPECT_EQ(players[1]->GetName(), "Amy");
}

TEST(ViziReruvDetail, NamesAreShownInTitleCase) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // A word written wholly in capitals is kept, while mixed case is evened out. Runs of spaces
    // stay as they are, and an apostrophe does not start a new word.
    const Case cases[] = {{"anna maria", "Anna Maria"},   {"NASA", "NASA"},
                          {"mIXed  case", "Mixed  Case"}, {"", ""},
                          {"o'neil", "O'neil"},           {"  lead", "  Lead"}};
    for (const auto& c : cases) EXPECT_EQ(ViziReruvUtil::GetTitleCaseString(c.name), c.shown) << c.name;
    EXPECT_EQ(CurRacingPlayer(std::make_shared<UserInfo>("sam lee"), 0).GetName(), "Sam Lee");
    // An empty user name is treated like a missing user: both give "You".
    EXPECT_EQ(CurRacingPlayer(std::make_shared<UserInfo>(""), 0).GetName(), "You");
}

}  // namespace
