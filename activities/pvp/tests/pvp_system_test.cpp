/*
 * Runs whole races on the small TestRace: config in, race opened on a record, then level passes,
 * timer ticks or strategy answers, and finally ranks, rewards and reports out. The fixture owns
 * the info, record and reports that the race works on, so a test changes them from outside and
 * reads the results there. Game time stands still until SetNow moves it, which makes the bots'
 * cups predictable. With a model name in the record, opening the race also sends an act, and a
 * listener in the test plays the strategy that answers through the module data.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "pvp_test_support.h"

namespace pvptest {
namespace {

// Builds the argument dictionary that PvpConfig reads. Values are stored with exact types, hence
// the std::int32_t{1}: a duration given as a float is refused. Each call returns a new dictionary,
// so a test may remove or replace keys without touching another's.
Logic::Object Arguments(std::vector<Raw::ActivityBotRawMeta> bots) {
    Raw::ActivityBasicRawMeta basic;
    basic.activityId = 11;
    Logic::Dictionary entries;
    entries.Set("basicRawMeta", Logic::Object::Make<Raw::ActivityBasicRawMeta>(basic));
    entries.Set("loopRawMetas", Logic::Object::Make<std::vector<Raw::ActivityLoopRawMeta>>());
    // Rank rows out of order; the race sorts them.
    entries.Set("pvpRewardRawMetas",
                Logic::Object::Make<std::vector<Raw::PvpRewardRawMeta>>(std::vector<Raw::PvpRewardRawMeta>{
                    RewardRow(1, 3, "coin:10"), RewardRow(0, 0, "coin:5"), RewardRow(1, 1, "coin:30"),
                    RewardRow(1, 2, "coin:20")}));
    entries.Set("botRawMetas", Logic::Object::Make<std::vector<Raw::ActivityBotRawMeta>>(std::move(bots)));
    entries.Set("botCalculateDuration", std::int32_t{1});
    entries.Set("botRefreshDuration", std::int32_t{1});
    entries.Set("botFirstNDifficulty", std::int32_t{1});  // the launch's placeholder: no list
    entries.Set("botDifficultyRandom", std::int32_t{1});
    entries.Set("botModel", std::string("0"));
    return Logic::Object::Make<Logic::Dictionary>(std::move(entries));
}

TEST(PvpConfig, ReadsItsKeysAndRefusesMissingOnesAndWrongDurations) {
    PvpConfig config;
    config.Initialize(Arguments({BotRow(1)}));
    EXPECT_EQ(config.GetPvpRewardRawMetas()->size(), 4u);
    EXPECT_EQ(config.GetBotStrategyRawMetas()->size(), 1u);
    EXPECT_EQ(config.GetBotCalculateDuration(), 1);
    // The key is there but holds a number instead of a list, which reads as no list; a missing key
    // throws instead, as the loop below checks for three others.
    EXPECT_EQ(config.GetBotFirstNDifficulty(), nullptr);
    EXPECT_EQ(config.GetBotModel(), std::optional<std::string>("0"));

    for (const char* key : {"botRawMetas", "botRefreshDuration", "botDifficultyRandom"}) {
        auto args = Arguments({});
        args.As<Logic::Dictionary>()->Remove(key);
        EXPECT_THROW(config.Initialize(args), std::out_of_range) << key;
    }
    auto wrong = Arguments({});
    wrong.As<Logic::Dictionary>()->Set("botCalculateDuration", 1.5f);
    EXPECT_THROW(config.Initialize(wrong), std::invalid_argument);
    auto noModel = Arguments({});
    // The model is the one key tested here that may be missing: the config then loads and reports
    // none.
    noModel.As<Logic::Dictionary>()->Remove("botModel");
    config.Initialize(noModel);
    EXPECT_EQ(config.GetBotModel(), std::nullopt);
}

class PvpSystemTest : public PvpTest {
protected:
    PvpSystemTest() {
        // The loop began an hour before the fixed now and ends three days after it, so the race
        // opens in mid-loop.
        info.loop = LoopInfo(4, Start().AddSeconds(-3600), Start().AddDays(3));
        config = engine::GameObject::Create("race")->AddComponent<PvpConfig>();
        // A: quick 0.25 a minute; B: quick 0.5, then 0.125 once ahead.
        config->Initialize(Arguments(
            {BotRow(1, 0, 100, 0.125f, 0.25f, 0.1f, 0.1f), BotRow(2, 0, 100, 0.125f, 0.5f, 0.1f, 0.1f)}));
    }
    // Also used after a test has prepared the record: the race picks up what is stored there, such
    // as the bot model.
    void Open() {
        race = std::make_unique<TestRace>(info, reports);
        race->Initialize(*config, record);
    }
    // The entries are name and whole cups in rank order. RankPlayers also writes the ranks, so
    // calling this is more than a read.
    std::vector<std::string> Board() {
        std::vector<std::string> board;
        for (const auto& p : RankPlayers(race->GetAllPlayers()))
            board.push_back(p->GetName() + " " + std::to_string(p->GetCupCount()));
        return board;
    }

    Info info;
    PvpConfig* config = nullptr;
    PvpRecord record;
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    // Declared last and so destroyed first: the race refers to the info and the record above.
    std::unique_ptr<TestRace> race;
};

TEST_F(PvpSystemTest, ARaceFromJoinToClaim) {
    Open();
    // Active: the join task completed at once, its reward open.
    EXPECT_EQ(race->GetJoinTask()->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(race->GetRankTask()->GetRankRewards()[0].TaskReward(), std::optional<std::string>("coin:30"));
    EXPECT_EQ(race->GetAllPlayers().size(), 3u);
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 1);  // all at 0: the user first

    // No time has passed since the opening, so the bots gain nothing and the user gets the one cup
    // of the level.
    race->UpdateByLevelPass();
    EXPECT_EQ(race->GetCurrentPlayer()->GetCupCount(), 1);
    // Ten minutes on, the user has 2 cups. A gains at most 10 * 0.25 = 2.5 and shows 2. B at 0.5
    // throughout would have 5, but falls to 0.125 once ahead and ends between 3 and 4.
    SetNow(Start().AddSeconds(600));
    race->UpdateByLevelPass();
    EXPECT_EQ(Board()[0].substr(Board()[0].size() - 1), "3");  // B ran ahead and slowed down
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 2);         // tied with A at 2: the user first
    // GetAllPlayers keeps the order of joining, the user and then the bots, so index 1 is bot A
    // whatever its rank.
    EXPECT_EQ(race->GetAllPlayers()[1]->GetRank(), 3);

    race->Finish();
    // The join reward is still open but not counted here: the 1 is the rank reward alone.
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 1);
    EXPECT_EQ(race->GetRankTask()->GetCurrentRankReward()->TaskReward(),
              std::optional<std::string>("coin:20"));
    race->ClaimReward(race->GetRankTask()->TaskId(), 0);
    // The second claim must add neither a reward nor a report line.
    race->ClaimReward(race->GetRankTask()->TaskId(), 0);
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 0);
    EXPECT_EQ(reports->lines, (std::vector<std::string>{"complete 0", "complete 1", "reward 1 0"}));
}

TEST_F(PvpSystemTest, ReopeningKeepsTheBotsNamesScoresAndClocks) {
    Open();
    SetNow(Start().AddSeconds(600));
    race->UpdateByLevelPass();
    const auto before = Board();
    PvpRecord reloaded;
    // The new race gets its state from the saved bytes. The clock has not moved since, so names
    // and cups must match exactly.
    reloaded.ParseFrom(record.GetBytes());
    race = std::make_unique<TestRace>(info, reports);
    race->Initialize(*config, reloaded);
    EXPECT_EQ(Board(), before);
}

TEST_F(PvpSystemTest, ClaimingAnotherTaskOnlyNotifies) {
    Open();
    int told = 0;
    race->AddUpdateCallback([&told](Enum::ActivityUpdateSource) { ++told; });
    // A claim on the join task runs no callback, while one on id 99 runs it once.
    race->ClaimReward(race->GetJoinTask()->TaskId(), 0);
    EXPECT_EQ(told, 0);
    race->ClaimReward(99, 0);
    EXPECT_EQ(told, 1);
}

// The first callback removes the second and adds the third in the middle of a round. The removed
// one must not run any more, and the added one waits for the next round.
TEST_F(PvpSystemTest, CallbacksChangedWhileBeingToldStayValid) {
    Open();
    std::vector<std::string> calls;
    // Kept as named objects because removal needs the same callback again. The second and third
    // come before the first, which captures them.
    PvpSystem<PvpRecord>::UpdateCallback second(
        [&calls](Enum::ActivityUpdateSource) { calls.push_back("second"); });
    PvpSystem<PvpRecord>::UpdateCallback third(
        [&calls](Enum::ActivityUpdateSource) { calls.push_back("third"); });
    PvpSystem<PvpRecord>::UpdateCallback first([&](Enum::ActivityUpdateSource) {
        calls.push_back("first");
        race->RemoveUpdateCallback(second);
        race->AddUpdateCallback(third);
    });
    race->AddUpdateCallback(first);
    race->AddUpdateCallback(second);
    race->UpdateByLevelPass();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    race->RemoveUpdateCallback(first);
    race->UpdateByLevelPass();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(PvpSystemTest, TheBotTimerSendsTheStrategyActOnEverySixtiethTickOnlyWithAStrategy) {
    record.SetBotModel("race_model");
    int acts = 0;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&acts](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
            ++acts;
            return {};
        });
    Open();
    // Opening the race with a model has already sent an act, so the count starts again for the
    // ticks.
    acts = 0;
    for (int i = 0; i < 59; ++i) GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(acts, 0);
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(acts, 1);
    // The model is looked at on the ticks, not fixed at the opening: back at "0", two more rounds
    // of sixty send nothing.
    record.SetBotModel("0");
    for (int i = 0; i < 120; ++i) GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(acts, 1);
    off();
}

TEST_F(PvpSystemTest, TheStrategysAnswerInBotSetMovesTheBots) {
    // Must come before the answer is written, or the loading data could replace it.
    WaitForModuleData();
    record.SetBotModel("race_model");
    namespace BotUpdate = ZurActivityBotUpdateInterface;
    std::vector<Zur::ZurActActivityBotUpdated> seen;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&seen](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            seen.push_back(act);
            auto data = BotUpdate::App::Instance().Data();
            data->Set(nullptr, {"activityId"}, std::int32_t{act.activityId});
            // Bot 2 is in the race, 77 is not, and bot 1 gets no entry.
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(
                          BotUpdate::Gen::BotSet{{2, {9.5f, 2}}, {77, {50, 77}}}));
            return {};
        });
    Open();
    off();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].userCupNumberMax, 10000000);
    EXPECT_EQ(seen[0].botInfos.size(), 2u);
    EXPECT_FLOAT_EQ(record.LoadBotInfos().at(2)->CupNumber(), 9.5f);
    EXPECT_FLOAT_EQ(record.LoadBotInfos().at(1)->CupNumber(), 0);
    // Bot 2 with 9.5 is ahead, and the tie at 0 with bot 1 goes to the user. Had 77 come in with
    // its 50 cups, the user would be third.
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 2);
}

// The strategy answers a second after the act, past the race's wait.
engine::Routine LateAnswer(std::int32_t activityId) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < due) co_yield engine::NextFrame;
    namespace BotUpdate = ZurActivityBotUpdateInterface;
    auto data = BotUpdate::App::Instance().Data();
    data->Set(nullptr, {"activityId"}, activityId);
    data->Set(nullptr, {"botSet"},
              Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{2, {9.5f, 2}}}));
}

TEST_F(PvpSystemTest, AnAnswerAfterTheWaitMovesTheBotsWhenItComes) {
    WaitForModuleData();
    record.SetBotModel("race_model");
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            return LateAnswer(act.activityId);
        });
    Open();
    EXPECT_FLOAT_EQ(record.LoadBotInfos().at(2)->CupNumber(), 0) << "the race went on without the answer";
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames must run for the late routine to go on; the limit of ten real seconds ends the loop
    // if no answer comes.
    while (record.LoadBotInfos().at(2)->CupNumber() == 0 && std::chrono::steady_clock::now() < limit)
        engine.RunFrames(1);
    off();
    EXPECT_FLOAT_EQ(record.LoadBotInfos().at(2)->CupNumber(), 9.5f);
    // The late answer must also refresh the ranks, not just the cups.
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 2);
}

TEST_F(PvpSystemTest, AfterTheLoopEndsTheBotClockStopsAtTheEnd) {
    Open();
    // The clock and the state are set separately, since this info does not work out its state from
    // the time.
    SetNow(info.loop->EndTime.AddSeconds(3600));
    info.state = ActivityState::Expired;
    EXPECT_EQ(race->GetActivityDateTime(), info.loop->EndTime);
    race->UpdateCupBotByExpired(true);
    // An hour has passed since the end, yet the bots' time stops at the end itself, so that hour
    // earns them no cups.
    for (const auto& [id, entry] : record.LoadBotInfos()) EXPECT_EQ(entry->LastTime(), info.loop->EndTime);
}

}  // namespace
}  // namespace pvptest
