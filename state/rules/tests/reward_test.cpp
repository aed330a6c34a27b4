/*
 * Checks how reward texts such as "901|100_50;502_1" become Reward2 values and are written back.
 * Each id is looked up in a small asset table, which supplies the asset's type. Text that gives no
 * usable reward ends in a fallback of 100 coins, so the tests compare the fatal log lines as well
 * as the result. The fixture records those lines through a logger that writes into its own list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "state/config/csv_table_source.h"
#include "state/rules/reward_helper.h"
#include "testing/log/log_recorder.h"

namespace Corvane::ServerData::Model {
// Readable failures.
void PrintTo(const Asset2& a, std::ostream* os) {
    *os << Actions::ToInt(a.AssetId) << "_" << a.Value << "(type " << static_cast<int>(a.Type) << ")";
}
// GoogleTest finds PrintTo through the namespace of the argument, so both overloads have to live
// beside Asset2 and Reward2.
void PrintTo(const Reward2& r, std::ostream* os) {
    *os << "{type " << static_cast<int>(r.Type) << " ";
    // The comma keeps the bar under the same condition as the head. A box whose id has no row
    // therefore prints without a bar, and its type number still shows that it is a box.
    if (r.Head) PrintTo(*r.Head, os), *os << "|";
    for (const Asset2& a : r.Content) PrintTo(a, os), *os << ";";
    *os << "}";
}
}  // namespace Corvane::ServerData::Model

namespace {

using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Actions::AssetType;
using Corvane::ServerData::Helper::RewardHelper;
using Corvane::ServerData::Model::Asset2;
using Corvane::ServerData::Model::Reward2;
using Corvane::ServerData::Model::RewardType;

// 801 is the one ByTime row, which shows that the type is read from here. magneto is left out on
// purpose: CreateReward2 is tested with an asset that has no row.
constexpr const char* kAssetTable =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
    "-,-,-,-,-,-,-,-\n"
    "-,-,-,-,-,-,-,-\n"
    "100,ByCount,coin,0,0,0,0,1\n"
    "502,ByCount,undo,3,0,0,0,5\n"
    "801,ByTime,unlimited_extra_space_booster,0,0,0,0,2\n"
    "901,ByCount,story_box,0,0,0,0,0\n";

Asset2 Coin(int n) {
    return {AssetType::ByCount, AssetEnum::coin, n};
}
Asset2 Undo(int n) {
    return {AssetType::ByCount, AssetEnum::undo, n};
}

class RewardTest : public ::testing::Test {
protected:
    // The singletons are reset first, so the recorder joins a fresh log manager. The list is
    // cleared last, so a test starts without the lines logged while setting up.
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
        tables_->SetTableText("config_server_asset", kAssetTable);
        logged_.clear();
    }
    // The recorder holds a pointer to logged_. The reset has to happen here, while that list still
    // exists, and not after the fixture is gone.
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Fatal records of module "Durnel" whose message contains `part`, as "level: message"
    // (without the module prefix the log manager adds).
    std::vector<std::string> Fatals(const std::string& part) const {
        const std::string prefix = "Durnel - ";
        std::vector<std::string> found;
        for (const auto& line : logged_) {
            if (!line.fatal || line.module != "Durnel" || line.msg.find(part) == std::string::npos) continue;
            // rfind with position 0 looks at the start of the message only, so it works as a test
            // for the prefix.
            std::string msg = line.msg.rfind(prefix, 0) == 0 ? line.msg.substr(prefix.size()) : line.msg;
            found.push_back(line.level + ": " + msg);
        }
        return found;
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::vector<corvane::testing::LoggedLine> logged_;
};

// The final type follows from what was kept, not from the marks: "99999_x;502_1" loses its first
// part and becomes Single. Spaces around ids, values and separators are ignored, and a value may
// carry a plus or minus sign.
TEST_F(RewardTest, ParsesTheThreeFormsAndSkipsWhatItCannotUse) {
    struct Case {
        const char* text;
        Reward2 expected;
    };
    const Case cases[] = {
        {"100_50", {RewardType::Single, {}, {Coin(50)}}},
        {"100_50;502_1", {RewardType::Multi, {}, {Coin(50), Undo(1)}}},
        {" \t100_50;502_1 \n", {RewardType::Multi, {}, {Coin(50), Undo(1)}}},
        {"100_50; 502_1", {RewardType::Multi, {}, {Coin(50), Undo(1)}}},
        {"100 _ +50 ;502_-1", {RewardType::Multi, {}, {Coin(50), Undo(-1)}}},
        {"100_5;100_5", {RewardType::Multi, {}, {Coin(5), Coin(5)}}},
        {"901|100_50;502_1",
         {RewardType::Box, Asset2{AssetType::ByCount, AssetEnum::story_box, 0}, {Coin(50), Undo(1)}}},
        {" 901 | 100_50", {RewardType::Box, Asset2{AssetType::ByCount, AssetEnum::story_box, 0}, {Coin(50)}}},
        // The kind comes from the table, not the text.
        {"801_30",
         {RewardType::Single, {}, {{AssetType::ByTime, AssetEnum::unlimited_extra_space_booster, 30}}}},
        // A box without a table row keeps its content.
        {"7777|100_5", {RewardType::Box, std::nullopt, {Coin(5)}}},
        // A trailing separator: guessed Multi, read as Single.
        {"100_5;", {RewardType::Single, {}, {Coin(5)}}},
        // An empty segment is skipped, the rest stays.
        {"100_5;;502_1", {RewardType::Multi, {}, {Coin(5), Undo(1)}}},
        // An id without a row is dropped (its value is not even read).
        {"99999_x;502_1", {RewardType::Single, {}, {Undo(1)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewardHelper::ParseReward(c.text), c.expected) << "[" << c.text << "]";
    }
}

// The log line shows which way the parse failed. "content.count = 0" means that no asset was left,
// as with an id without a row. The shorter line means that a number could not be read: 2147483648
// is one above the 32-bit limit, and "_5" has no id.
TEST_F(RewardTest, EveryUnusableTextYieldsOneHundredCoinsAndNamesTheText) {
    const Reward2 fallback{RewardType::Single, {}, {Coin(100)}};
    struct Case {
        const char* text;
        const char* logged;  // the fallback line
    };
    const Case cases[] = {
        {"", "ParseReward Fail! content.count = 0; return 100_100... []"},
        {"abc", "ParseReward Fail! content.count = 0; return 100_100... [abc]"},
        {"99999_5", "ParseReward Fail! content.count = 0; return 100_100... [99999_5]"},
        {"901|", "ParseReward Fail! content.count = 0; return 100_100... [901|]"},
        {"100_x", "ParseReward Fail! return 100_100... [100_x]"},
        {"100_", "ParseReward Fail! return 100_100... [100_]"},
        {"_5", "ParseReward Fail! return 100_100... [_5]"},
        {"100_2147483648", "ParseReward Fail! return 100_100... [100_2147483648]"},
        {"100_1.5", "ParseReward Fail! return 100_100... [100_1.5]"},
        {"|100_5", "ParseReward Fail! return 100_100... [|100_5]"},
        {"x|100_5", "ParseReward Fail! return 100_100... [x|100_5]"},
    };
    for (const Case& c : cases) {
        // The cases share one list, and the check below expects exactly one fallback line for each
        // text.
        logged_.clear();
        EXPECT_EQ(RewardHelper::ParseReward(c.text), fallback) << "[" << c.text << "]";
        EXPECT_EQ(Fatals(c.logged), std::vector<std::string>{std::string("P0: ") + c.logged}) << c.text;
    }
}

TEST_F(RewardTest, LogsWhatThePartsOfAParseFoundWrong) {
    RewardHelper::ParseReward("");
    EXPECT_EQ(Fatals("空字符串"), std::vector<std::string>{"P0: ParseReward Fail! 空字符串"});
    EXPECT_EQ(Fatals("guessType != ret.Type").size(), 1u);  // Unknown guessed, Single read

    logged_.clear();
    RewardHelper::ParseReward("100_5;;502_1");
    // An empty segment is reported at the lower level P1. The parse still succeeds, so the
    // fallback line must be absent.
    EXPECT_EQ(Fatals("is error!"), std::vector<std::string>{"P1: assetList [100_5;;502_1] is error!"});
    EXPECT_TRUE(Fatals("ParseReward Fail!").empty());

    logged_.clear();
    RewardHelper::ParseReward("100_5;");
    auto mismatch = Fatals("ParseReward Fail! guessType != ret.Type 100_5; \n ");
    ASSERT_EQ(mismatch.size(), 1u);
    // The logged message goes on after this text. The test asks only that something follows and
    // leaves its wording open.
    EXPECT_GT(mismatch[0].size(),
              std::string("P0: ParseReward Fail! guessType != ret.Type 100_5; \n ").size());

    logged_.clear();
    RewardHelper::ParseReward("abc");
    // Two lines are due: one for the segment that cannot be split, one because the list ended up
    // empty.
    EXPECT_EQ(Fatals("assetList"),
              (std::vector<std::string>{"P1: assetList [abc] is error!",
                                        "P1: assetList [abc] is error! ret.Count <= 0"}));

    logged_.clear();
    RewardHelper::ParseReward("12345_1");
    EXPECT_EQ(Fatals("asset not found"), std::vector<std::string>{"P0: asset not found with id : 12345"});
}

// The marks are tried in order: a bar makes a Box, then a semicolon Multi, then an underscore
// Single. The first text contains all three and is still a Box. No table is needed for the guess.
TEST_F(RewardTest, GuessesTheFormFromItsMarks) {
    EXPECT_EQ(RewardHelper::GuessRewardTypeByStr("901|100_1;502_1"), RewardType::Box);
    EXPECT_EQ(RewardHelper::GuessRewardTypeByStr("100_1;502_1"), RewardType::Multi);
    EXPECT_EQ(RewardHelper::GuessRewardTypeByStr("100_1"), RewardType::Single);
    EXPECT_EQ(RewardHelper::GuessRewardTypeByStr("100"), RewardType::Unknown);
}

TEST_F(RewardTest, WritesTextsBackAndSumsAssets) {
    for (const char* text : {"901|100_50;502_1", "100_50;502_1", "100_-3"})
        EXPECT_EQ(RewardHelper::ConvertRewardToStr(RewardHelper::ParseReward(text)), text);
    // The text written back is the plain form, so the spaces of the input are gone.
    EXPECT_EQ(RewardHelper::ConvertRewardToStr(RewardHelper::ParseReward(" 901 | 100_50 ; 502_1 ")),
              "901|100_50;502_1");

    Reward2 twice = RewardHelper::ParseReward("100_5;502_1;100_7");
    // Repeated entries of one asset are added, 5 + 7, while the undo between them is not counted.
    EXPECT_EQ(RewardHelper::GetAssetNum(twice, AssetEnum::coin), 12);
    EXPECT_EQ(RewardHelper::GetAssetNum(twice, AssetEnum::magneto), 0);
    // A sum beyond 32 bits stops at the edge instead of wrapping round; one within them is exact.
    EXPECT_EQ(
        RewardHelper::GetAssetNum(RewardHelper::ParseReward("100_2147483647;100_1;502_1"), AssetEnum::coin),
        2147483647);
    // The limit applies to the final sum: -2147483648 - 1 + 5 is -2147483644. Stopping at the edge
    // after each step would give -2147483643.
    EXPECT_EQ(
        RewardHelper::GetAssetNum(RewardHelper::ParseReward("100_-2147483648;100_-1;100_5"), AssetEnum::coin),
        -2147483644);

    EXPECT_EQ(RewardHelper::CreateReward2Str(AssetEnum::coin, 30), "100_30");
    // An asset without a row gives a reward with empty content here, not the 100 coins that
    // ParseReward falls back to.
    EXPECT_EQ(RewardHelper::CreateReward2(AssetEnum::magneto, 1), (Reward2{RewardType::Single, {}, {}}));
}

TEST_F(RewardTest, DefaultRewardHasItsCoinsEvenWithoutTheTable) {
    // With no rows left, even the coin cannot be looked up, so the fallback must know the coin's
    // type by itself.
    tables_->SetTableText("config_server_asset", "AssetId,Type\n-,-\n-,-\n");
    Reward2 reward = RewardHelper::ParseReward("502_1");
    EXPECT_EQ(reward, (Reward2{RewardType::Single, {}, {Coin(100)}}));
    EXPECT_EQ(RewardHelper::ConvertRewardToStr(RewardHelper::DefaultRewardCoin100()), "100_100");
}

}  // namespace
