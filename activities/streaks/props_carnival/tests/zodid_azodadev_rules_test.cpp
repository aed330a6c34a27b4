/*
 * Checks the event's rules by sending level acts over the act bus and then reading the saved keys,
 * the host's asset count, the grants and the reports. The fixture places the config and the fakes
 * first; Launch then adds the rule component and the data service and waits for the first check. A
 * test that needs another target for its first run sets it before Launch, because the run takes
 * its target there. The later tests put questions to the data service and ask the two flow entries
 * when their popups are due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/props_carnival/activity_zodid_azodadev_data_service.h"
#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/tests/streak_fixture.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "modules/context/zur_context.h"

namespace streaktest {
namespace {

using ZurActivityZodidAzodadev::ActivityZodidAzodadevDataService;
using ZurActivityZodidAzodadev::ZodidAzodadevActivityDataLogic;
using ZurActivityZodidAzodadevInterface::Scheme;
using End = Zur::LevelEndType;

class CarnivalConfig final
    : public ZurActivityZodidAzodadevInterface::ZurActivityZodidAzodadevInterfaceConfig {
public:
    // Tests change this and the target in mid-run. The flow entries follow the switch at once,
    // without an act, while a new target waits for the next run.
    bool on = true;
    std::int32_t target = 3;
    std::int32_t ActivityId() const override { return 91; }
    bool Enabled() const override { return on; }
    std::int32_t TargetLevel() const override { return target; }
    // The fake reward service turns this into one unit of asset 530, the count that Progress holds
    // as owned.
    std::optional<std::string> RewardStr() const override { return "530_1"; }
};

// Gathers three saved keys and the host's count, so that one comparison checks a whole step.
struct Progress {
    std::int32_t cur, target;
    bool rewardPopup;
    std::int32_t owned;  // of asset 530
    bool operator==(const Progress&) const = default;
};
// GoogleTest finds this operator and uses it to print a mismatch, for example as "3/3 popup 1
// owned 1".
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.cur << "/" << p.target << " popup " << p.rewardPopup << " owned " << p.owned;
}

class ZodidAzodadevRulesTest : public StreakTest {
protected:
    ZodidAzodadevRulesTest() {
        engine::GameObject* configs = engine::GameObject::Create("ModuleConfigs", Root());
        config = configs->AddComponent<CarnivalConfig>();
        rewards = configs->AddComponent<FakeRewardService>();
        host = configs->AddComponent<FakeTileTemp>();
        // Recording starts before Launch, so the reports of the very first check are caught too.
        reports = Record("^zur_act_activity_");
    }

    // Can be called again once the old module is destroyed: the saved keys outlive it, so the
    // second call acts as a restart. A failed ASSERT leaves just this helper, and the test itself
    // goes on.
    void Launch() {
        module = engine::GameObject::Create("ZurActivityZodidAzodadev", Root());
        logic = module->AddComponent<ZodidAzodadevActivityDataLogic>();
        service = module->AddComponent<ActivityZodidAzodadevDataService>();
        ASSERT_TRUE(Run(WaitReady()));
    }
    // Tests the condition before each frame, so one that already holds costs no frame. It gives up
    // after 600 frames, 10 s of game time at Run's step.
    static engine::Routine WaitFor(std::function<bool()> done) {
        for (int frame = 0; frame < 600 && !done(); ++frame) co_yield engine::NextFrame;
    }
    // Has no limit of its own; Run's time limit ends the test's wait if the data does not become
    // ready.
    engine::Routine WaitReady() {
        while (!logic->IsDataReady()) co_yield engine::NextFrame;
    }
    // Runs the level-end act to its end before going on, so the rules have dealt with the result
    // when the index change follows. A loss or a quit sends no index change.
    void Play(End end) {
        ASSERT_TRUE(
            Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelEnd{{}, end, {}})));
        if (end == End::Pass) LevelChange();
    }
    // Also used alone, to let the rules notice a changed config without a level having ended.
    void LevelChange() {
        ASSERT_TRUE(Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelIndexChange{})));
    }
    Progress Now() {
        return {Scheme().CurProgress.As(), Scheme().TargetProgress.As(), Scheme().NeedToShowRewardPopup.As(),
                host->assets[ZurTile::AssetEnum::props_carvinal]};
    }
    // Empties the list in place and returns what it held. The recorder's handler keeps filling the
    // same list, so putting a new one in reports would cut the test off from it.
    std::vector<std::string> TakeReports() { return std::exchange(*reports, {}); }

    CarnivalConfig* config = nullptr;
    FakeRewardService* rewards = nullptr;
    FakeTileTemp* host = nullptr;
    engine::GameObject* module = nullptr;
    ZodidAzodadevActivityDataLogic* logic = nullptr;
    ActivityZodidAzodadevDataService* service = nullptr;
    std::shared_ptr<std::vector<std::string>> reports;
};

TEST_F(ZodidAzodadevRulesTest, WonLevelsActivateOnceAndTheNextLossEndsTheActivation) {
    Launch();
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"zur_act_activity_start", "zur_act_activity_task_begin"}));
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);

    struct Step {
        End end;
        Progress after;
        std::vector<std::string> reports;
    };
    // A loss or a quit before the activation leaves the count as it is. The pass that takes 2 to 3
    // grants the reward, sets the popup flag and sends two reports. The pass after it changes
    // nothing, since the progress is already at its target.
    const std::vector<Step> steps{
        {End::Pass, {1, 3, false, 0}, {}},
        {End::Fail, {1, 3, false, 0}, {}},
        {End::Pass, {2, 3, false, 0}, {}},
        {End::Quit, {2, 3, false, 0}, {}},
        {End::Pass, {3, 3, true, 1}, {"zur_act_activity_task_end", "zur_act_activity_task_get_reward"}},
        {End::Pass, {3, 3, true, 1}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Play(steps[i].end);
        EXPECT_EQ(Now(), steps[i].after) << "level " << i + 1;
        EXPECT_EQ(TakeReports(), steps[i].reports) << "level " << i + 1;
    }
    EXPECT_EQ(rewards->grants,
              (std::vector<std::pair<std::string, std::string>>{{"530_1", "props_carnival"}}));

    // A target changed meanwhile counts from the next run; the loss takes every unit away.
    config->target = 4;
    // Three units where the grant gave one, so the check can tell emptying from taking one back:
    // the count must become 0, not 2.
    host->assets[ZurTile::AssetEnum::props_carvinal] = 3;
    Play(End::Fail);
    // The popup flag outlives the activation, because the reward has been granted but not yet
    // presented.
    EXPECT_EQ(Now(), (Progress{0, 4, true, 0}));
    EXPECT_TRUE(TakeReports().empty()) << "the loss reports nothing";
    Play(End::Fail);
    EXPECT_EQ(Now(), (Progress{0, 4, true, 0})) << "a loss while collecting changes nothing";
}

TEST_F(ZodidAzodadevRulesTest, SwitchingOffClearsTheRunAndSwitchingOnStartsANewOne) {
    Launch();
    for (int i = 0; i < 3; ++i) Play(End::Pass);
    ASSERT_EQ(Now(), (Progress{3, 3, true, 1}));
    // Set by hand, as no popup has run here, so that switching off has a true value to clear.
    Scheme().ProgressPopupShown.Set(nullptr, true);
    TakeReports();

    config->on = false;
    // A pass sends two acts and the LevelChange below a third, so a finish report sent on each act
    // would show up three times.
    Play(End::Pass);
    LevelChange();
    // With no run under way both the progress and the target are 0, and the granted unit is gone
    // as well.
    EXPECT_EQ(Now(), (Progress{0, 0, false, 0}));
    EXPECT_FALSE(Scheme().ProgressPopupShown.As());
    // The start count is not part of the run, so it survives the switch-off and reaches 2 with the
    // next start.
    EXPECT_EQ(Scheme().LtStartCount.As(), 1);
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"zur_act_activity_finish"})) << "once";

    config->on = true;
    config->target = 2;
    // The index change alone starts the new run, and the run takes the target of 2 from the config
    // at that moment.
    LevelChange();
    EXPECT_EQ(Now(), (Progress{0, 2, false, 0}));
    EXPECT_EQ(Scheme().LtStartCount.As(), 2);
    EXPECT_EQ(TakeReports(),
              (std::vector<std::string>{"zur_act_activity_start", "zur_act_activity_task_begin"}));
}

TEST_F(ZodidAzodadevRulesTest, ARestartDropsThePendingFlyInAndKeepsTheRest) {
    Launch();
    Play(End::Pass);
    ASSERT_EQ(Scheme().CollectCount.As(), 1);
    // Just the module goes; the saved keys and the fakes stay for the next Launch. The frame that
    // follows separates the old rule component from the new one.
    engine::Object::Destroy(module);
    e.RunFrames(1);
    Launch();
    // Before the restart the icon would show 1 - 1 = 0; with the pending point dropped it shows 1,
    // so the win itself is not lost.
    EXPECT_EQ(Scheme().CollectCount.As(), 0);
    EXPECT_EQ(Now(), (Progress{1, 3, false, 0}));
    EXPECT_EQ(Scheme().LtStartCount.As(), 1) << "the run goes on, it does not start again";
}

TEST_F(ZodidAzodadevRulesTest, TheRewardPopupIsQueuedOnlyForAGrantThatWentThrough) {
    struct Case {
        const char* name;
        bool failGrant;
        int convertFrames;
        bool popup;
        std::size_t grants;
    };
    for (const Case& c : {Case{"granted", false, 0, true, 1}, Case{"slow conversion", false, 30, true, 1},
                          Case{"grant failed", true, 0, false, 0}}) {
        SCOPED_TRACE(c.name);
        // The first case has no module yet; the later ones remove the one left by the case before.
        if (module) engine::Object::Destroy(module);
        e.RunFrames(1);
        // Zero target and progress put the saved keys back to no run. Otherwise Launch would go on
        // with the finished run of the case before.
        Scheme().TargetProgress.Set(nullptr, 0);
        Scheme().CurProgress.Set(nullptr, 0);
        Scheme().NeedToShowRewardPopup.Set(nullptr, false);
        rewards->failGrant = c.failGrant;
        rewards->convertFrames = c.convertFrames;
        rewards->grants.clear();
        // With a target of 1 a single pass activates and asks for the grant.
        config->target = 1;
        Launch();
        Play(End::Pass);
        // Read straight after Play with no extra frames, so in the slow case the level act must
        // itself have waited through the 30 frames of conversion.
        EXPECT_EQ(Scheme().NeedToShowRewardPopup.As(), c.popup);
        EXPECT_EQ(rewards->grants.size(), c.grants);
    }
}

TEST_F(ZodidAzodadevRulesTest, TheDataServiceAnswersOnlyOnceTheFirstCheckHasEnded) {
    // Launch is not used because it waits until the data is ready; here the first question must be
    // asked before that.
    module = engine::GameObject::Create("ZurActivityZodidAzodadev", Root());
    logic = module->AddComponent<ZodidAzodadevActivityDataLogic>();
    service = module->AddComponent<ActivityZodidAzodadevDataService>();
    std::vector<std::pair<std::int32_t, bool>> answers;  // (value, ready when answered)
    // Takes a pointer to a member function, so the three questions share one callback that notes
    // the value and whether the data was ready at that moment.
    auto ask = [&](auto op) {
        return (service->*op)(
            [&](std::exception_ptr, std::int32_t v) { answers.emplace_back(v, logic->IsDataReady()); },
            std::make_shared<Zur::ZurContext>());
    };
    ASSERT_TRUE(Run(ask(&ActivityZodidAzodadevDataService::GetTaskIndex)));
    ASSERT_TRUE(Run(ask(&ActivityZodidAzodadevDataService::GetRequirement)));
    ASSERT_TRUE(Run(ask(&ActivityZodidAzodadevDataService::GetCurProgress)));
    EXPECT_EQ(answers, (std::vector<std::pair<std::int32_t, bool>>{{1, true}, {3, true}, {0, true}}));
}

TEST_F(ZodidAzodadevRulesTest, WithoutARuleComponentTheServiceAnswersFromTheSavedKeys) {
    // The object holds the service alone, so there is no rule component whose first check it could
    // wait for.
    engine::GameObject* lone = engine::GameObject::Create("Lone", Root());
    service = lone->AddComponent<ActivityZodidAzodadevDataService>();
    ASSERT_TRUE(Run(ZurActivityZodidAzodadevInterface::Data()->WaitForReady()));
    // Differs from the config's target of 3, so an answer of 5 can have come only from the saved
    // key.
    Scheme().TargetProgress.Set(nullptr, 5);
    std::int32_t answer = -1;
    ASSERT_TRUE(Run(service->GetRequirement([&](std::exception_ptr, std::int32_t v) { answer = v; },
                                            std::make_shared<Zur::ZurContext>())));
    EXPECT_EQ(answer, 5);
    EXPECT_TRUE(Logged("no rule component"));
}

TEST_F(ZodidAzodadevRulesTest, TheRewardEntryIsDueFromTheActivationUntilTheRewardPopupHasRun) {
    using ZurActivityZodidAzodadev::ZodidAzodadevShowRewardPopupFlowChancePlugin;
    using ZurActivityZodidAzodadev::ZodidAzodadevShowRewardPopupLogic;
    config->target = 2;
    Launch();
    auto* entry = module->AddComponent<ZodidAzodadevShowRewardPopupFlowChancePlugin>();
    EXPECT_EQ(entry->FlowName(), "ShowPropCarnivalRewardPopup");
    EXPECT_TRUE(entry->NeedInteract());
    struct Step {
        const char* name;
        std::function<void()> act;
        bool due;
    };
    auto* popup = engine::GameObject::Create("ShowRewardPopupLogic", Root())
                      ->AddComponent<ZodidAzodadevShowRewardPopupLogic>();
    // Each step builds on the one before. With a target of 2 the second pass activates. Switching
    // off hides the entry but leaves the flag, as no act is sent in between, so switching on makes
    // it due again. Opening the popup then ends that.
    const std::vector<Step> steps{
        {"collecting", [&] { Play(End::Pass); }, false},
        {"activated", [&] { Play(End::Pass); }, true},
        {"switched off", [&] { config->on = false; }, false},
        {"switched on again", [&] { config->on = true; }, true},
        {"presented", [&] { ASSERT_TRUE(Run(popup->Open(nullptr, nullptr))); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(entry->CanShow(), step.due) << step.name;
    }
    // The host was handed the reward text itself, and the steps that merely asked CanShow
    // presented nothing.
    EXPECT_EQ(host->rewardPopups, (std::vector<std::string>{"530_1"})) << "the configured reward, shown once";
}

TEST_F(ZodidAzodadevRulesTest, TheProgressEntryIsDueWhileCollectingUntilThePopupHasShownOnce) {
    config->target = 2;
    Launch();
    auto* entry =
        module->AddComponent<ZurActivityZodidAzodadev::ZodidAzodadevShowProgressPopupFlowChancePlugin>();
    EXPECT_EQ(entry->FlowName(), "ShowPropCarnivalProgressPopup");
    struct Step {
        const char* name;
        std::function<void()> act;
        bool due;
    };
    // The entry is due while the run is collecting, the event is on and the popup has not been
    // shown. The last step clears the shown flag again, so that reaching the target of 2 is the
    // one reason left for it not to be due.
    const std::vector<Step> steps{
        {"a new run", [] {}, true},
        {"switched off", [&] { config->on = false; }, false},
        {"switched on", [&] { config->on = true; }, true},
        {"shown from the icon", [&] { Scheme().ProgressPopupShown.Set(nullptr, true); }, false},
        {"not shown, activated",
         [&] {
             Scheme().ProgressPopupShown.Set(nullptr, false);
             Play(End::Pass);
             Play(End::Pass);
         },
         false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(entry->CanShow(), step.due) << step.name;
    }
    // A popup that cannot open is logged and the flow goes on.
    bool completed = false;
    // The callback may come some frames later, so the test ticks on through WaitFor instead of
    // checking at once.
    entry->Show([&] { completed = true; });
    EXPECT_TRUE(Run(WaitFor([&] { return completed; })));
    EXPECT_TRUE(Logged("ZodidAzodadevProgressFlowChancePlugin.Show OpenLogicPrefab error - "));
}

TEST_F(ZodidAzodadevRulesTest, WithoutAHostTheRewardPopupKeepsItsFlag) {
    config->target = 1;
    Launch();
    Play(End::Pass);
    ASSERT_TRUE(Scheme().NeedToShowRewardPopup.As());
    // Destroyed after the activation, so the reward is already granted and only its presentation
    // lacks a host.
    engine::Object::Destroy(host);
    e.RunFrames(1);
    auto* popup = engine::GameObject::Create("ShowRewardPopupLogic", Root())
                      ->AddComponent<ZurActivityZodidAzodadev::ZodidAzodadevShowRewardPopupLogic>();
    // Open has to end even without a host, since a routine that hung here would hold up whoever
    // waits for the popup.
    ASSERT_TRUE(Run(popup->Open(nullptr, nullptr)));
    EXPECT_TRUE(Scheme().NeedToShowRewardPopup.As()) << "the flow offers it again";
}

}  // namespace
}  // namespace streaktest
