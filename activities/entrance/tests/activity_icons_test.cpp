/*
 * Checks what activity icons show and how they answer a tap, for the default icon, the PVE
 * reporter and the PVP reporter. Fakes stand in for the activity's info, system, tasks and
 * players; a test sets their public fields, calls Init, and compares the built icon data.
 * Collected keys and cups follow one pattern: the icon remembers the count it last showed, reports
 * the difference as pending, and takes over the new values when the collect animation ends. The
 * full-bar flag, the home services and the connectivity override are static, so they have to be
 * reset between tests.
 */
#include "activities/entrance/activity_icons.h"

#include <gtest/gtest.h>

#include "activities/entrance/activity_collect_anim_views.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/platform/connectivity.h"
#include "entrance_test_support.h"
#include "home/popup_stack/home_services.h"
#include "home/tile_art/icon_data.h"
#include "ui_kit/animation/animation_script_group.h"

namespace entrancetest {
namespace {

using namespace Corvane::Activity::Icons;
using ArtTile::ArtActivityIcon::IconData;
using QxFramework::DateTimeUtils;
namespace Rel = Corvane::ServerData::Requests::ActivityRelated;
namespace Pve = Rel::Systems::PVE;

// State and loop are plain fields that a test writes at will. Update callbacks are dropped, so a
// change here notifies nobody and the test has to ask the icon again itself.
class FakeInfo final : public Rel::System::Interface::IInfo {
public:
    void Init(std::shared_ptr<const Rel::System::Interface::ActivityMeta>) override {}
    std::shared_ptr<const Rel::System::Interface::ActivityMeta> GetMeta() const override { return nullptr; }
    // Null until a test sets a loop, so icons must cope with an activity that has no loop.
    std::shared_ptr<Rel::Data::LoopInfo> GetLoopInfo() const override { return loop; }
    Rel::Enums::ActivityState GetState() const override { return state; }
    void AddUpdateCallback(const Rel::ActivityUpdateCallback&) override {}
    void RemoveUpdateCallback(const Rel::ActivityUpdateCallback&) override {}
    std::int32_t GetRepeatJoinCount() const override { return 0; }

    Rel::Enums::ActivityState state = Rel::Enums::ActivityState::NotEnable;
    std::shared_ptr<Rel::Data::LoopInfo> loop;
};

class FakeReward final : public Pve::IPveTaskReward {
public:
    Pve::PveRewardType GetRewardType() override { return Pve::PveRewardType::Free; }
    Pve::PveRewardType GetRewardId() override { return Pve::PveRewardType::Free; }
    Rel::Enums::TaskRewardState GetTaskRewardState() override {
        return Rel::Enums::TaskRewardState::Available;
    }
    const Corvane::ServerData::Model::Reward2& GetTaskReward() override { return reward; }
    Corvane::ServerData::Model::Reward2 reward;
};

// Progress is fixed at 3 of 10, so a bar showing other numbers got them from the icon's own rules
// and not from the task.
class FakeTask final : public Pve::IPveTask {
public:
    Pve::IPveTaskReward& GetFreeReward() override { return reward; }
    Pve::IPveTaskReward& GetIAPReward() override { return reward; }
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() override { return {3, 10}; }
    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    std::int32_t GetTaskId() override { return 1; }
    Rel::Enums::TaskState GetTaskState() override { return state; }
    Rel::Enums::TaskState state = Rel::Enums::TaskState::Completed;
    FakeReward reward;
};

// Implements both interfaces in one object, because the icon receives a general system while the
// PVE side needs tasks and keys from it. All tasks and the current task are the same object, so
// the two views can't disagree.
class FakeSystem final : public Rel::System::Interface::ISystem, public Pve::IPveSystem {
public:
    std::int32_t GetUnclaimedRewardCount() override { return unclaimed; }
    void AddUpdateCallback(const Rel::ActivityUpdateCallback&) override {}
    void RemoveUpdateCallback(const Rel::ActivityUpdateCallback&) override {}
    bool CanReplaceTiles() override { return false; }
    void Init() override {}
    std::vector<std::shared_ptr<Pve::IPveTask>> GetAllTasks() override { return {task}; }
    std::shared_ptr<Pve::IPveTask> GetCurrentTask() override { return task; }
    std::int32_t GetTotalKeysCount() override { return keys; }

    std::int32_t unclaimed = 0;
    std::int32_t keys = 0;
    std::shared_ptr<FakeTask> task = std::make_shared<FakeTask>();
};

// Overrides the two lookup steps of Init so that the reporter works on the fakes. The shared
// pointers stay with the test as well, which lets it change state after Init and watch the
// reporter follow.
class TestPveReporter final : public ActivityPveIconViewReporter {
public:
    std::shared_ptr<FakeInfo> info = std::make_shared<FakeInfo>();
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();

protected:
    void InitInfo() override { Info = info; }
    void InitSystem() override { System = system; }
};

// Records tip texts in the order shown, and leaves the popups without effect.
class Tips final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    // Completes at once, so code that waits for the coin animation carries on without frames being
    // run.
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> done) override {
        if (done) done();
    }
    void ShowTips(const std::string& text, float) override { shown.push_back(text); }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    std::vector<std::string> shown;
};

class ActivityIconsTest : public EntranceTest {
protected:
    // A fixed clock makes the countdown texts exact, since loops are placed relative to now.
    ActivityIconsTest() { SetNow(QxFramework::DateTime(2026, 3, 10, 12)); }
    // Puts the static state back, or the next test would start with a full bar, a stale tip
    // recorder or a forced network state.
    ~ActivityIconsTest() override {
        ActivityIconViewHelper::SetShouldShowOpen(false);
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        engine::Connectivity::ClearOverride();
    }
    // Leaves Init to the caller, because Init takes over the values to show first, such as the key
    // count; fields of the fakes have to be set before it.
    TestPveReporter* NewReporter() {
        auto* object = engine::ui::RectTransform::Create("Icon", nullptr)->GetGameObject();
        objects.push_back(object);
        auto* reporter = object->AddComponent<TestPveReporter>();
        reporter->activityType = 2;
        return reporter;
    }
    // The end is worked out in Unix milliseconds, hence the factor 1000: with 3599 seconds and a
    // clock that stands still, the text reads 00:59:59.
    static std::shared_ptr<Rel::Data::LoopInfo> LoopEndingIn(std::int64_t seconds) {
        const auto now = DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime::Now());
        return std::make_shared<Rel::Data::LoopInfo>(1, QxFramework::DateTime::Now(),
                                                     DateTimeUtils::UnixMsToDateTime(now + seconds * 1000));
    }
    std::vector<engine::GameObject*> objects;
};

TEST_F(ActivityIconsTest, AnIconAnswersByStateAndUnclaimedCount) {
    struct Case {
        Rel::Enums::ActivityState state;
        std::int32_t unclaimed;
        bool enabled, timer, mark, question;
        // Null means that the running countdown is expected in place of a fixed word.
        const char* text;
    };
    using S = Rel::Enums::ActivityState;
    // An ended activity keeps its icon only while rewards wait: Expired with 0 unclaimed is
    // disabled, with 1 it is enabled and gains both marks. The question mark also goes with
    // CanJoin, but the timer belongs to Active alone.
    const Case cases[] = {
        {S::NotEnable, 0, false, false, false, false, ""},
        {S::CanJoin, 0, true, false, false, true, "Open"},
        {S::Active, 0, true, true, false, false, nullptr},
        {S::Expired, 0, false, false, false, false, "Finish"},
        {S::Expired, 1, true, false, true, true, "Finish"},
        {S::Completed, 0, false, false, false, false, "Complete"},
        {S::Completed, 2, true, false, true, true, "Complete"},
    };
    for (const auto& c : cases) {
        auto info = std::make_shared<FakeInfo>();
        info->state = c.state;
        info->loop = LoopEndingIn(3599);
        auto system = std::make_shared<FakeSystem>();
        system->unclaimed = c.unclaimed;
        DefaultIcon icon;
        icon.Init(info, system);
        // Folds state and count into one number for the failure message: the last digit is the
        // unclaimed count, the rest the state.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.unclaimed);
        EXPECT_EQ(icon.IconEnabled(), c.enabled);
        EXPECT_EQ(icon.HasTimer(), c.timer);
        EXPECT_EQ(icon.HasUnclaimedRewardMark(), c.mark);
        EXPECT_EQ(icon.HasQuestionMark(), c.question);
        EXPECT_EQ(icon.IconText(), c.text ? c.text : "00:59:59");
    }
}

TEST_F(ActivityIconsTest, TheTimerTextTakesTheDayFormFromADayOn) {
    auto info = std::make_shared<FakeInfo>();
    info->state = Rel::Enums::ActivityState::Active;
    // 90061 seconds is a day, an hour, a minute and a second, and the day form drops the last two.
    // The switch sits at exactly 86400; one second less still gives the clock form.
    const std::pair<std::int64_t, const char*> cases[] = {
        {90061, "1d 1h"}, {86400, "1d 0h"}, {86399, "23:59:59"}, {3599, "00:59:59"}};
    for (const auto& [seconds, text] : cases) {
        info->loop = LoopEndingIn(seconds);
        DefaultIcon icon;
        // No system is needed for the timer text, so null is passed.
        icon.Init(info, nullptr);
        EXPECT_EQ(icon.IconText(), text) << seconds;
    }
}

TEST_F(ActivityIconsTest, APveIconShowsItsStateTextsMarksAndTheFullBarAfterAWin) {
    using S = Rel::Enums::ActivityState;
    struct Case {
        S state;
        std::int32_t unclaimed;
        // The static flag that makes an active icon present its bar as full after a win.
        bool open;
        const char* status;
        const char* uiType;
        std::pair<int, int> bar;
        const char* mark;
    };
    // The flag changes Active icons: with a reward waiting, the status becomes Open and the bar 10
    // of 10 instead of the task's 3 of 10; with none waiting the bar is still full, but the status
    // stays a countdown. Completed shows 1 of 1 and CanJoin 0 of 0, whatever the task says.
    // Expired keeps the task's real progress and warns about the reward left behind.
    const Case cases[] = {
        {S::Active, 1, true, "Open", IconData::StatusUiTypeOpen, {10, 10}, IconData::AngleMaskTypeReward},
        {S::Active, 1, false, "", IconData::StatusUiTypeCountdown, {3, 10}, IconData::AngleMaskTypeReward},
        {S::Active, 0, true, "", IconData::StatusUiTypeCountdown, {10, 10}, IconData::AngleMaskTypeNoReward},
        {S::Expired,
         1,
         false,
         "Finished",
         IconData::StatusUiTypeActivity,
         {3, 10},
         IconData::AngleMaskTypeWarning},
        {S::Completed,
         0,
         false,
         "Completed",
         IconData::StatusUiTypeActivity,
         {1, 1},
         IconData::AngleMaskTypeNoReward},
        {S::Completed, 2, false, "Open", IconData::StatusUiTypeOpen, {1, 1}, IconData::AngleMaskTypeReward},
        {S::CanJoin, 0, false, "", IconData::StatusUiTypeActivity, {0, 0}, IconData::AngleMaskTypeNoReward},
    };
    for (const auto& c : cases) {
        // The hundred marks the cases with the flag set, so the two Active rows with one reward
        // can be told apart.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.unclaimed + (c.open ? 100 : 0));
        // Written for every case, as the flag is static and would otherwise carry over from the
        // row before.
        ActivityIconViewHelper::SetShouldShowOpen(c.open);
        auto* reporter = NewReporter();
        reporter->info->state = c.state;
        reporter->system->unclaimed = c.unclaimed;
        reporter->activityEntranceLocation = ActivityEntranceLocation::Right;
        reporter->Init();
        const IconData data = reporter->BuildIconData();
        EXPECT_EQ(data.StatusText, c.status);
        EXPECT_EQ(data.StatusUiType, c.uiType);
        EXPECT_EQ(std::make_pair(data.Progress, data.Total), c.bar);
        EXPECT_EQ(data.AngleMaskType, c.mark);
        // Follows from the Right location set above, for every state.
        EXPECT_EQ(data.AngleMaskDirection, IconData::AngleMaskDirectionRight);
        EXPECT_EQ(data.ActivityType, IconData::ActivityTypePve);
    }
}

TEST_F(ActivityIconsTest, ATapWithoutNetworkShowsTheConnectionTipAndKeepsTheFullBar) {
    auto tips = std::make_shared<Tips>();
    Corvane::Home::IHomeServices::SetInstance(tips);
    ActivityIconViewHelper::SetShouldShowOpen(true);
    auto* reporter = NewReporter();
    reporter->info->state = Rel::Enums::ActivityState::Active;
    reporter->system->unclaimed = 1;
    reporter->Init();

    // The override has to be in place before the tap, which checks the network first. A refused
    // tap must not use up the flag, or the player would lose the full bar without having seen the
    // progress.
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    reporter->IconPressed();
    ASSERT_EQ(tips->shown, std::vector<std::string>{"You need an internet connection to see your progress!"});
    EXPECT_TRUE(ActivityIconViewHelper::ShouldShowOpen());

    engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // This tap goes through and clears the flag, so the bar falls from 10 to the real 3 and the
    // status returns to the countdown, although the reward is still unclaimed.
    reporter->IconPressed();
    EXPECT_FALSE(ActivityIconViewHelper::ShouldShowOpen());
    EXPECT_EQ(reporter->BuildIconData().StatusUiType, IconData::StatusUiTypeCountdown);
    EXPECT_EQ(reporter->BuildIconData().Progress, 3);
}

TEST_F(ActivityIconsTest, KeysShowOnlyOnceTheyArrived) {
    auto* reporter = NewReporter();
    reporter->info->state = Rel::Enums::ActivityState::Active;
    // Init takes these 4 keys as already shown, so nothing is pending at first. Raising the count
    // to 7 leaves 7 - 4 = 3 to collect.
    reporter->system->keys = 4;
    reporter->Init();
    EXPECT_EQ(reporter->GetCollectNum(), 0);
    reporter->system->keys = 7;
    EXPECT_EQ(reporter->GetCollectNum(), 3);
    // A refresh in between must not adopt the new count, or the difference would drop to 0 and the
    // fly-in would have nothing to play.
    reporter->UpdateUi();
    EXPECT_EQ(reporter->GetCollectNum(), 3) << "pending items keep the old count";

    auto* fly = Node("Fly", reporter->GetGameObject())->AddComponent<ActivityCollectMultiAnimView>();
    // The list holds factories, not finished objects: each call makes a fresh copy under the given
    // parent, with an animation script on it that the group can play.
    fly->leftAniList.emplace_back([](engine::GameObject* parent, bool) {
        auto* copy = Node("Key", parent);
        copy->AddComponent<Corvane::AnimationScript::Base::AnimationScriptBase>();
        return copy;
    });
    reporter->flyIn.collectMultiView = fly;
    // A short delay, so that the whole flight fits into the frames run below.
    reporter->playDelay = 0.1f;
    auto* group = reporter->GetPlayAsg(3);
    ASSERT_TRUE(group);
    // Play hands back a routine that does nothing until it is started, after which frames drive
    // it.
    RuvelCoroutine::StartCoroutine(group->Play());
    // Three frames end while the keys are in flight, and the count must still be pending. Thirty
    // more carry the group past its end, where the shown count catches up with 7.
    engine.RunFrames(3);
    EXPECT_EQ(reporter->GetCollectNum(), 3) << "the keys are still on their way";
    engine.RunFrames(30);
    EXPECT_EQ(reporter->GetCollectNum(), 0);
}

}  // namespace
}  // namespace entrancetest

namespace entrancetest {
namespace {

// Starts at rank 3 with 5 cups, the values the icon shows first; a test then writes new ones to
// play a won level.
class FakePlayer final : public Corvane::Activities::IPvpPlayer {
public:
    std::int32_t GetRank() override { return rank; }
    std::int32_t GetCupCount() override { return cups; }
    std::int32_t rank = 3, cups = 5;
};

// Active unless a test says otherwise, which spares the cup test from setting a state.
class ClientInfo final : public Corvane::Activities::IInfo {
public:
    Corvane::Activities::ActivityState GetState() const override { return state; }
    const Corvane::Activities::ActivityMeta& GetMeta() const override { return meta; }
    Corvane::Activities::ActivityState state = Corvane::Activities::ActivityState::Active;
    Corvane::Activities::ActivityMeta meta;
};

class Race final : public Corvane::Activities::IPvpSystem {
public:
    explicit Race(std::int32_t id) : id_(id) {}
    std::int32_t GetActivityId() const override { return id_; }
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo() const override { return info; }
    std::shared_ptr<Corvane::Activities::IPvpPlayer> GetCurrentPlayer() override { return player; }
    // Public and shared, so that a test can alter the state or the player while the registered
    // race is in use.
    std::shared_ptr<ClientInfo> info = std::make_shared<ClientInfo>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();

private:
    std::int32_t id_;
};

// The registry takes scripts rather than systems, so this wraps the race and hands out the same
// object on each call.
class RaceScript final : public Corvane::Activities::IActivitySystemScript {
public:
    explicit RaceScript(std::int32_t id) : race(std::make_shared<Race>(id)) {}
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return race; }
    std::shared_ptr<Race> race;
};

class ActivityPvpIconTest : public EntranceTest {
protected:
    // Registers the race under the id that the icon then carries as its activityType, which is how
    // the two find each other. The registry gets a raw pointer while the fixture keeps ownership;
    // a second call replaces the script, so a test works with one race at a time. Init is left to
    // the caller.
    ActivityPvpIconViewReporter* NewRace(std::int32_t id) {
        script = std::make_unique<RaceScript>(id);
        ActivityZurHelper::RegisterSystem(script.get());
        auto* object = engine::ui::RectTransform::Create("Race", nullptr)->GetGameObject();
        auto* reporter = object->AddComponent<ActivityPvpIconViewReporter>();
        reporter->activityType = id;
        reporter->activityEntranceLocation = ActivityEntranceLocation::Left;
        return reporter;
    }
    std::unique_ptr<RaceScript> script;
};

TEST_F(ActivityPvpIconTest, CupsAndRankHoldTheirShownValuesUntilTheCupsArrive) {
    auto* icon = NewRace(11);
    icon->Init();
    EXPECT_EQ(icon->BuildIconData().Rank, 3);
    EXPECT_EQ(icon->BuildIconData().IconAnimatorState, IconData::IconAnimatorStateIdle);

    script->race->player->cups = 7;
    script->race->player->rank = 1;
    // The icon showed 5 cups at Init, so 7 - 5 = 2 are on their way.
    EXPECT_EQ(icon->GetCollectNum(), 2);
    icon->UpdateUi();
    const IconData pending = icon->BuildIconData();
    // The rank waits together with the cups: the player is already first, but the icon goes on
    // showing 3 until the cups that earned it arrive.
    EXPECT_EQ(pending.Rank, 3);
    // The idle animation is halted while items are pending, and resumes once the collect ends.
    EXPECT_EQ(pending.IconAnimatorState, IconData::IconAnimatorStateStop);
    EXPECT_TRUE(pending.ShowRank);
    EXPECT_EQ(pending.ActivityType, IconData::ActivityTypePvp);

    // Called directly here, in place of playing a group, to show that this call is what adopts
    // both cups and rank.
    icon->OnEndCollectAnim();
    EXPECT_EQ(icon->GetCollectNum(), 0);
    EXPECT_EQ(icon->BuildIconData().Rank, 1);
    EXPECT_EQ(icon->BuildIconData().IconAnimatorState, IconData::IconAnimatorStateIdle);
}

TEST_F(ActivityPvpIconTest, ARaceOpenToJoinWarnsCountsDownAndATapShowsTheJoinTip) {
    auto tips = std::make_shared<Tips>();
    Corvane::Home::IHomeServices::SetInstance(tips);
    auto* icon = NewRace(6);
    // Set before Init, so the icon meets the race as one that can be joined from the start.
    script->race->info->state = Corvane::Activities::ActivityState::CanJoin;
    icon->Init();
    const IconData data = icon->BuildIconData();
    EXPECT_EQ(data.AngleMaskType, IconData::AngleMaskTypeWarning);
    EXPECT_EQ(data.StatusUiType, IconData::StatusUiTypeCountdown);
    // There is no standing to show before the player has joined.
    EXPECT_FALSE(data.ShowRank);
    icon->IconPressed();
    EXPECT_EQ(tips->shown,
              std::vector<std::string>{
                  "Win levels to earn cups and compete with other players for amazing rewards!"});
    // This fixture has no teardown for the home services, so the recorder is taken out here.
    Corvane::Home::IHomeServices::SetInstance(nullptr);
}

}  // namespace
}  // namespace entrancetest
