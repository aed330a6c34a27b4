// The action vocabulary and the player's recorder: the booster mapping, the replay text written
// step by step and read back, and the "user_level_replay" report behind its switch.
#include "devtools/bot/user_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/core/action_models.h"
#include "devtools/bot/user_action_recorder.h"
#include "devtools/tests/bot_fixture.h"
#include "remote_config/server_logs/server_log.h"

namespace useractiontest {

using namespace devtoolstest;
using namespace Corvane::LevelBot;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileDataList;
using Corvane::GamePlayer::Data::ActionModels::MoveActionModel;
using Corvane::GamePlayer::Data::ActionModels::TileActionList;
using Corvane::GamePlayer::Data::ActionModels::Prop::PropActionModel;
using Corvane::ServerData::Actions::AssetEnum;

// Builds one more model than there are tiles. MovesOf({}) still returns the booster model, so a
// step without tiles reaches the recorder as a non-empty list.
TileActionList MovesOf(const TileDataList& tiles) {
    TileActionList actions;
    // A booster model first: only the moves carry tiles.
    actions.push_back(std::make_shared<PropActionModel>(AssetEnum::magneto));
    for (const auto& tile : tiles)
        actions.push_back(
            std::make_shared<MoveActionModel>(AreaEnum::CoreArea, AreaEnum::BagArea, tile, TileDataList{}));
    return actions;
}

// As gives null when the value holds another type; the placeholder then makes the comparison fail
// with a readable text instead of dereferencing null.
std::string Text(const Logic::Object& value) {
    const auto* text = value.As<std::string>();
    return text ? *text : std::string("(not text)");
}

TEST(BoosterMapping, EveryBoosterTypeMapsBackAndTheRestIsNoBooster) {
    int mapped = 0;
    // Runs past both ends of the booster range, so 0, 1, 6 and 22 check the "no booster" answer.
    for (int type = 0; type <= 22; ++type) {
        const auto asset = GetPropTypeFromUserActionType(static_cast<UserActionType>(type));
        if (type >= 2 && type <= 21 && type != 6) {
            ASSERT_NE(asset, AssetEnum::none) << type;
            EXPECT_EQ(static_cast<int>(GetUserActionTypeFromPropType(asset)), type);
            ++mapped;
        } else {
            EXPECT_EQ(asset, AssetEnum::none) << type;
        }
    }
    // Types 2 to 21 are 20 values; leaving out 6 makes 19. The count shows that the first branch
    // really ran.
    EXPECT_EQ(mapped, 19);
    EXPECT_EQ(GetPropTypeFromUserActionType(UserActionType::PropShuffle), AssetEnum::shuffle);
    // A booster without an action type maps to Unknown, which the recorder test below expects in
    // the text as type 0.
    EXPECT_EQ(GetUserActionTypeFromPropType(AssetEnum::add_skill), UserActionType::Unknown);
}

// When reads is false, the parse must give nothing and step is not looked at.
struct StepCase {
    const char* name;
    const char* text;
    bool reads;
    ReplayStep step;
};

class ReplayStepRead : public ::testing::TestWithParam<StepCase> {};

TEST_P(ReplayStepRead, ReadsItsOwnFormAndTheUnambiguousOlderOne) {
    const auto& c = GetParam();
    const auto step = UserActionReplayText::ParseStep(c.text);
    ASSERT_EQ(step.has_value(), c.reads) << c.text;
    if (step) {
        EXPECT_EQ(*step, c.step);
    }
}

// A step is interval#type#tiles, all in hex, with dashes between tiles: "78#11#1A" is 120, type
// 17, tile 26. The older form has no second hash, so type and first tile run together. "3#1F" can
// only be type 1 with tile 15, because 0x1F is 31 and beyond the last type, 21. "3#11A" could be
// type 1 with tile 0x1A or type 0x11 with tile 0xA, so it is refused. 0x16 is 22, one past the
// range.
INSTANTIATE_TEST_SUITE_P(
    Steps, ReplayStepRead,
    ::testing::Values(StepCase{"Tap", "3#1#1A", true, {3, 1, {26}}},
                      StepCase{"MagnetThreeTiles", "A#5#5-9-C", true, {10, 5, {5, 9, 12}}},
                      StepCase{"ShuffleOfTwoDigits", "78#11#1A", true, {120, 17, {26}}},
                      StepCase{"NoTiles", "5#8#", true, {5, 8, {}}},
                      StepCase{"OldMagnet", "A#55-9-C", true, {10, 5, {5, 9, 12}}},
                      StepCase{"OldWithoutTiles", "5#8", true, {5, 8, {}}},
                      StepCase{"OldTapOfHighTile", "3#1F", true, {3, 1, {15}}},
                      StepCase{"OldTypeOrTileCannotBeTold", "3#11A", false, {}},
                      StepCase{"NoHash", "31A", false, {}}, StepCase{"IntervalNotHex", "x#1#1A", false, {}},
                      StepCase{"TileNotHex", "3#1#1Z", false, {}},
                      StepCase{"TypeOutOfRange", "3#16#1", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotTest, RecorderTextReadsBackToTheSameStepsForEveryActionType) {
    auto& game = StartLevel("T1", "6|1|100|6");
    const auto& tiles = game.GetLevelPlayDatas().front()->TileDatas();
    ASSERT_GE(tiles.size(), 3u);
    double now = 0;
    // The board getter returns null because writing the replay text needs no board here. The clock
    // reads now by reference, so moving now before a call sets that step's interval.
    UserActionRecorder recorder([] { return nullptr; }, [&] { return now; });
    std::vector<ReplayStep> expected;

    // The interval is kept in whole seconds: 3.5 is expected back as 3.
    now = 3.5;
    recorder.OnClickTileFinished(MovesOf({tiles[0]}));
    expected.push_back({3, 1, {tiles[0]->TileNum()}});
    for (int type = 2; type <= 21; ++type) {
        const auto asset = GetPropTypeFromUserActionType(static_cast<UserActionType>(type));
        if (asset == AssetEnum::none) continue;
        // Advancing by the type makes interval and type equal, while both differ from step to
        // step, so a step lost or out of order shows up.
        now += type;
        recorder.OnUsePropFinished(asset, MovesOf({tiles[1], tiles[2]}));
        expected.push_back({type, type, {tiles[1]->TileNum(), tiles[2]->TileNum()}});
    }
    // 130 seconds exceed the limit of 120, so the step is expected as 120, written 78 in hex.
    now += 130;  // capped
    recorder.OnUsePropFinished(AssetEnum::add_skill, MovesOf({}));
    expected.push_back({120, 0, {}});

    EXPECT_EQ(recorder.CurStep(), static_cast<int>(expected.size()));
    EXPECT_EQ(UserActionReplayText::Parse(recorder.ReplayText()), expected) << recorder.ReplayText();
    // Reading back alone would miss a mistake shared by writer and parser, so the written form is
    // checked too: capped interval, type 0, and a closing hash although no tiles follow.
    EXPECT_NE(recorder.ReplayText().find("|78#0#"), std::string::npos) << recorder.ReplayText();
    // rfind from position 0 matches only at the start, so the first step must have no separator
    // before it.
    EXPECT_EQ(recorder.ReplayText().rfind("3#1#", 0), 0u) << recorder.ReplayText();
}

// Two of the four steps cannot be read: "junk" has no hash and "3#11A" is ambiguous. Each is
// logged once, and the good step after them is still parsed.
TEST_F(BotTest, UnreadableStepsAreLoggedAndTheOthersKept) {
    const auto steps = UserActionReplayText::Parse("3#1#1A|junk|3#11A|A#5#5-9-C");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].TileNums, (std::vector<std::int32_t>{5, 9, 12}));
    EXPECT_EQ(Fatals("Replay step unreadable"), 2);
}

// Keeps the reported events in a vector owned by the test, since the logger itself is handed over
// to ServerLog. The vector has to outlive the logger's use.
class EventLog final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EventLog(std::vector<std::pair<std::string, Logic::Dictionary>>* events) : events_(events) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& param) override {
        // platform is a set of bits, so an event meant for several targets is kept as long as the
        // ES bit is among them.
        if (platform & Infrastructure::ServerLogs::ES) events_->emplace_back(name, param);
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::vector<std::pair<std::string, Logic::Dictionary>>* events_;
};

// Reports three times: switch on without a step, switch on with one step, and switch off with that
// step still recorded. Only the second may add an event.
TEST_F(BotTest, ReportGoesOutOnlyWithTheSwitchOnAndAStepRecorded) {
    auto& game = StartLevel("T2", "6|1|100|6");
    std::vector<std::pair<std::string, Logic::Dictionary>> events;
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EventLog>(&events));
    UserActionRecorder recorder([&] { return CurrentBoard(game); });

    // The recorder already exists when the table text is set, so the switch has to be read at
    // report time for this test to pass.
    tables_->SetTableText("config_client_game",
                          "Key,Value,U0_0,U1_0,U2_0,U0_2\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
                          "user_level_replay_report_switch,true,true,true,true,true\n");
    recorder.ReportUserRecord();
    EXPECT_TRUE(events.empty()) << "no step yet";
    recorder.OnClickTileFinished(MovesOf({game.GetLevelPlayDatas().front()->TileDatas().front()}));
    recorder.ReportUserRecord();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "user_level_replay");
    EXPECT_EQ(Text(events[0].second["level_template_id"]), "T2");
    EXPECT_EQ(Text(events[0].second["level_dup_para"]), "6|1|100|6");
    EXPECT_EQ(Text(events[0].second["replay_info"]), recorder.ReplayText());

    tables_->SetTableText("config_client_game",
                          "Key,Value,U0_0,U1_0,U2_0,U0_2\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
                          "user_level_replay_report_switch,false,false,false,false,false\n");
    recorder.ReportUserRecord();
    // Still the one event from before: the report with the switch off added nothing.
    EXPECT_EQ(events.size(), 1u);
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
}

}  // namespace useractiontest
