// The treasure screens' rules that need no event running: the bar's frame runs, the tasks a
// progress run passes, the track's cells and their index pieces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "activities/contests/treasure/screens/treasure_icon_view.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "home/view/home_view_home_show.h"
#include "level/pregame/pre_game_popup_manager.h"

namespace {

namespace T = Corvane::Activity::Systems::Treasure;
namespace Rel = Corvane::ServerData::Requests::ActivityRelated;
using Rel::Enums::TaskRewardState;
using Rel::Enums::TaskState;

// Checks the treasure screens with hand-made tasks instead of a running event. The first tests
// call plain functions that turn a task track into bar values, a list of tasks to pass or cell
// data. The fixtures further down build views on engine objects, put them in a state and read
// which pieces are shown, which tip came up or where the bar stopped. The two events share these
// views, and a traits object passed in by the test selects the golden or the bounty behaviour.
class FakeReward final : public Rel::Systems::PVE::IPveTaskReward {
public:
    Rel::Systems::PVE::PveRewardType GetRewardType() override {
        return Rel::Systems::PVE::PveRewardType::Free;
    }
    Rel::Systems::PVE::PveRewardType GetRewardId() override { return Rel::Systems::PVE::PveRewardType::Free; }
    TaskRewardState GetTaskRewardState() override { return state; }
    const Corvane::ServerData::Model::Reward2& GetTaskReward() override { return reward; }
    TaskRewardState state = TaskRewardState::Unavailable;
    Corvane::ServerData::Model::Reward2 reward;
};

// Progress is fixed at 0 of 10 and no reward is ever counted as unclaimed, so only the id, the
// task state and the reward state tell these tasks apart.
class FakeTask final : public Rel::Systems::PVE::IPveTask {
public:
    FakeTask(std::int32_t id, TaskState s) : id_(id), state_(s) {}
    Rel::Systems::PVE::IPveTaskReward& GetFreeReward() override { return free; }
    // Returns the same object as the free reward, so a state set on free shows up on both.
    Rel::Systems::PVE::IPveTaskReward& GetIAPReward() override { return free; }
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() override { return {0, 10}; }
    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    std::int32_t GetTaskId() override { return id_; }
    TaskState GetTaskState() override { return state_; }
    FakeReward free;

private:
    std::int32_t id_;
    TaskState state_;
};

// Builds tasks with ids from 1, so id n sits at position n - 1. Track(5, 4) gives three completed
// tasks with claimed rewards, task 4 ongoing and task 5 not completed. A current of 0 would leave
// no task ongoing.
std::vector<std::shared_ptr<T::TreasureTask>> Track(int count, int current) {
    std::vector<std::shared_ptr<T::TreasureTask>> track;
    for (int i = 1; i <= count; ++i) {
        auto task = std::make_shared<FakeTask>(i, i < current    ? TaskState::Completed
                                                  : i == current ? TaskState::Ongoing
                                                                 : TaskState::NotCompleted);
        task->free.state = i < current ? TaskRewardState::Claimed : TaskRewardState::Unavailable;
        track.push_back(task);
    }
    return track;
}

// The run goes from last, the amount the bar showed before, to cur. With frames at 0 the two value
// fields are not compared.
struct FrameCase {
    const char* name;
    bool golden;
    int cur, total;
    float last;
    std::size_t frames;
    float firstValue, lastValue;
};

TEST(TreasureProgressFrames, RunLengthsAndValuesByEvent) {
    // A whole golden task takes 60 frames. Half of it is 30, raised by half to 45, while 30 to 40
    // of 40 is a quarter and keeps its 15. The golden run begins on the old value, the bounty run
    // one step past it: 2 after 0, or 13 after 12. At 2 a frame, 24 bounty frames would come to
    // 48, so the values have to be held at the target 24.
    const FrameCase cases[] = {
        {"golden half of a task: 30 frames, half again as many", true, 50, 100, 0, 45, 0, 50},
        {"golden whole task", true, 100, 100, 0, 60, 0, 100},
        {"golden from 30 to 40 of 40", true, 40, 40, 30, 15, 30, 40},
        {"golden no change", true, 20, 100, 20, 0, 0, 0},
        {"bounty to 24 of 48 in steps of 2", false, 24, 48, 0, 24, 2, 24},
        {"bounty from 12 to 24 of 48 in steps of 1", false, 24, 48, 12, 24, 13, 24},
        {"bounty whole task", false, 48, 48, 0, 48, 2, 48},
        {"bounty below one frame", false, 0, 48, 0, 0, 0, 0},
        {"no requirement", true, 5, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto& traits = c.golden ? T::TreasureScreenTraits::Golden() : T::TreasureScreenTraits::Bounty();
        const auto values = T::ProgressFrameValues(traits, c.cur, c.total, c.last);
        ASSERT_EQ(values.size(), c.frames) << c.name;
        // An empty run has no first or last value to read.
        if (values.empty()) continue;
        EXPECT_FLOAT_EQ(values.front(), c.firstValue) << c.name;
        EXPECT_FLOAT_EQ(values.back(), c.lastValue) << c.name;
        // Equal neighbours are allowed, since a run that reaches its target early stays there for
        // the remaining frames.
        for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i - 1], values[i]) << c.name;
        // The bar must not overshoot, not even for one frame in the middle of the run.
        for (const float v : values) EXPECT_LE(v, static_cast<float>(c.cur)) << c.name;
    }
}

TEST(TreasureProgressRun, PassesEveryTaskFromTheLastShownToTheCurrent) {
    // The states stay those of a track at task 4 in all cases, while the case with task 2 as the
    // target ends at 2. The run follows the two tasks passed in, not their states.
    const auto track = Track(5, 4);
    // A from of 0 stands for no task shown before. Both ends belong to the run, so 2 to 4 passes
    // three tasks.
    struct Case {
        const char* name;
        int from, to;
        std::vector<int> ids;
    } cases[] = {
        {"two tasks completed since", 2, 4, {2, 3, 4}},
        {"same task", 4, 4, {4}},
        {"no task shown yet", 0, 4, {4}},
        {"a later task than the current (a new run)", 5, 2, {2}},
    };
    for (const auto& c : cases) {
        // Ids count from 1 and positions from 0. Position -1 must not be read, so 0 becomes a null
        // task.
        auto from = c.from > 0 ? track[c.from - 1] : nullptr;
        const auto run = T::ProgressRunTasks(track, from, track[c.to - 1]);
        std::vector<int> ids;
        for (const auto& task : run) ids.push_back(task->GetTaskId());
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // Without a current task there is no end to run to, so the result is empty even though a start
    // is given.
    EXPECT_TRUE(T::ProgressRunTasks(track, track[0], nullptr).empty());
}

TEST(TreasureTrack, CellsPutTheLastTaskFirstAndMarkTheCurrent) {
    const auto track = Track(8, 5);
    // The cells run backwards: cell i holds task 8 - i, and its ShowIndex 7 - i is the task's
    // place counted from the start of the track.
    const auto metas = T::BuildCellMetas(track, track[4]);
    ASSERT_EQ(metas.size(), 8u);
    EXPECT_EQ(metas.front()->TaskDate.TaskId, 8);
    EXPECT_EQ(metas.front()->ShowIndex, 7);
    // The end mark belongs to the last task, which is the first cell of the list.
    EXPECT_TRUE(metas.front()->IsEnd);
    EXPECT_EQ(metas.back()->ShowIndex, 0);
    int current = -1;
    // Goes through all the cells, so a second current mark would be noticed and not just the first
    // one found.
    for (std::size_t i = 0; i < metas.size(); ++i)
        if (metas[i]->IsCurrent) {
            EXPECT_EQ(current, -1) << "one current cell";
            current = static_cast<int>(i);
        }
    // Task 5 of 8 is at cell 8 - 5 = 3, and its ShowIndex is 4.
    EXPECT_EQ(current, 3);
    EXPECT_EQ(metas[3]->ShowIndex, 4);
    // The last cell is task 1, which lies before the current task and is claimed.
    EXPECT_EQ(metas[7]->TaskDate.RewardState, TaskRewardState::Claimed);
    EXPECT_TRUE(T::BuildCellMetas({}, nullptr).empty());
}

class TreasureViewsTest : public ::testing::Test {
protected:
    static engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    // Built before each test body and destroyed after it, so the objects made in a test have an
    // engine for as long as the test uses them.
    engine::Engine engine_;
};

TEST_F(TreasureViewsTest, IndexPiecesAndMarksByPlaceAndState) {
    auto* root = Make("Index");
    auto* view = root->AddComponent<T::TreasureCellIndexView>();
    // Makes a child of the index object and wraps it in the reference type the view's fields take.
    auto piece = [&](const char* name) { return engine::Ref<engine::GameObject>(Make(name, root)); };
    view->indexIconTop = piece("Top");
    view->indexIconBottom = piece("Bottom");
    view->indexIconNormal = piece("Normal");
    view->completedIcon = piece("Completed");
    view->unCompleteIcon = piece("Uncomplete");
    view->currentGo = piece("Current");
    // The first three flags are the background piece, of which one shows at a time. Index 0 wins
    // over the end mark, so a one-task track shows the bottom piece. A reward that is available or
    // claimed counts as completed; unavailable does not.
    struct Case {
        const char* name;
        int index;
        TaskRewardState state;
        bool current, end;
        bool top, bottom, normal, completed;
    } cases[] = {
        {"first task", 0, TaskRewardState::Claimed, false, false, false, true, false, true},
        {"last task", 7, TaskRewardState::Unavailable, false, true, true, false, false, false},
        {"a one-task track is the first", 0, TaskRewardState::Unavailable, true, true, false, true, false,
         false},
        {"middle, waiting reward", 3, TaskRewardState::Available, true, false, false, false, true, true},
    };
    // One view goes through all the cases, so Init has to switch pieces off as well as on, or
    // those of the previous case would stay visible.
    for (const auto& c : cases) {
        view->Init(c.index, c.state, c.current, c.end);
        EXPECT_EQ(view->indexIconTop->ActiveSelf(), c.top) << c.name;
        EXPECT_EQ(view->indexIconBottom->ActiveSelf(), c.bottom) << c.name;
        EXPECT_EQ(view->indexIconNormal->ActiveSelf(), c.normal) << c.name;
        EXPECT_EQ(view->completedIcon->ActiveSelf(), c.completed) << c.name;
        EXPECT_EQ(view->unCompleteIcon->ActiveSelf(), !c.completed) << c.name;
        EXPECT_EQ(view->currentGo->ActiveSelf(), c.current) << c.name;
    }
}

TEST_F(TreasureViewsTest, ARewardTapShowsTheTipOfItsKind) {
    auto* root = Make("Reward");
    auto* view = root->AddComponent<T::TreasureTaskRewardView>();
    auto* lock = Make("Lock", root);
    view->taskRewardLockView = engine::Ref<engine::GameObject>(lock);
    Corvane::ServerData::Model::Reward2 coins;
    coins.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount,
                             static_cast<Corvane::ServerData::Actions::AssetEnum>(100), 50});
    Corvane::ServerData::Model::Reward2 buff;
    buff.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount,
                            static_cast<Corvane::ServerData::Actions::AssetEnum>(810), 1});
    // A copy of the coin reward that differs in type and head, so the different tip comes from it
    // being a box and not from its content.
    Corvane::ServerData::Model::Reward2 box = coins;
    box.Type = Corvane::ServerData::Model::RewardType::Box;
    box.Head =
        Corvane::ServerData::Model::Asset2{Corvane::ServerData::Actions::AssetType::ByCount,
                                           static_cast<Corvane::ServerData::Actions::AssetEnum>(901), 0};
    // The lock shows and plays only for an unavailable reward of a task that is not current. A box
    // lists its assets in either place, and a later box does both on one tap. The double-buff text
    // needs the golden traits as well as the buff.
    struct Case {
        const char* name;
        bool golden;
        Corvane::ServerData::Model::Reward2 reward;
        TaskRewardState state;
        bool current;
        T::TreasureTipKind tip;
        const char* text;
        int lockPlays;
        bool lockShown;
    } cases[] = {
        {"a later locked task", true, coins, TaskRewardState::Unavailable, false, T::TreasureTipKind::Text,
         "Collect more tiles to unlock the stage and get this reward!", 1, true},
        {"the double buff says so", true, buff, TaskRewardState::Unavailable, false, T::TreasureTipKind::Text,
         "level reward for tournaments and events will be doubled for a limited time!", 1, true},
        {"the bounty has no double-buff tip", false, buff, TaskRewardState::Unavailable, false,
         T::TreasureTipKind::Text, "Collect more tiles to unlock the stage and get this reward!", 1, true},
        {"the current task's reward", true, coins, TaskRewardState::Unavailable, true,
         T::TreasureTipKind::None, "", 0, false},
        {"a box, current", true, box, TaskRewardState::Unavailable, true, T::TreasureTipKind::Assets, "", 0,
         false},
        {"a box, later", true, box, TaskRewardState::Unavailable, false, T::TreasureTipKind::Assets, "", 1,
         true},
        {"a waiting reward is paid by the flow", true, coins, TaskRewardState::Available, false,
         T::TreasureTipKind::None, "", 0, false},
        {"a claimed reward", true, coins, TaskRewardState::Claimed, false, T::TreasureTipKind::None, "", 0,
         false},
    };
    for (const auto& c : cases) {
        // A new view per case, so the last tip and the number of lock plays start from nothing.
        auto* fresh = Make("Fresh");
        auto* tapped = fresh->AddComponent<T::TreasureTaskRewardView>();
        // The lock object is shared by all the cases, so each InitTaskReward has to set it shown
        // or hidden itself.
        tapped->taskRewardLockView = view->taskRewardLockView;
        // Set ahead of the tap, because the traits decide whether the buff gets its own text.
        tapped->SetTraits(c.golden ? T::TreasureScreenTraits::Golden() : T::TreasureScreenTraits::Bounty());
        tapped->InitTaskReward({1, c.reward, c.state}, c.current);
        // Read before the tap, so it checks what InitTaskReward did and not an effect of the
        // click.
        EXPECT_EQ(lock->ActiveSelf(), c.lockShown) << c.name;
        tapped->OnClickTip();
        EXPECT_EQ(tapped->LastTip(), c.tip) << c.name;
        EXPECT_EQ(tapped->LastTipText(), c.text) << c.name;
        EXPECT_EQ(tapped->LockPlays(), c.lockPlays) << c.name;
    }
}

TEST_F(TreasureViewsTest, ABarRunTakesOneFrameAStepAndEndsOnTheValue) {
    // share is the part of the width filled at the end. A run that completes the task ends on 0,
    // since the bar starts over for the next one.
    struct Case {
        const char* name;
        bool golden;
        int cur, total, frames;
        float share;
    } cases[] = {
        {"golden 0 to 50 of 100", true, 50, 100, 45, 0.5f},
        {"golden 0 to 100 of 100: full, the bar starts over", true, 100, 100, 60, 0},
        {"bounty 0 to 24 of 48", false, 24, 48, 24, 0.5f},
        {"nothing to run", true, 0, 100, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case gets its own bar, so no run begins from the amount an earlier case showed.
        auto* root = Make("Bar");
        auto* bar = Make("Fill", root);
        auto* view = root->AddComponent<T::TreasureProgressView>();
        view->progressBar = engine::Ref<engine::ui::RectTransform>(engine::ui::RectTransform::Ensure(bar));
        // A width of 100 makes the share easy to read: 0.5 is 50 units on top of the traits' start
        // width.
        view->totalWidth = 100;
        const auto& traits = c.golden ? T::TreasureScreenTraits::Golden() : T::TreasureScreenTraits::Bounty();
        view->SetTraits(traits);
        bool done = false;
        view->UpdateProgressWithAnimation(c.cur, c.total, nullptr, [&done] { done = true; });
        int frames = 0;
        // The limit ends the loop if the callback never comes; the longest run here takes 60
        // frames.
        while (!done && frames < 200) {
            engine_.RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(done) << c.name;
        // For the case with nothing to run, 0 frames means that the callback was called inside
        // UpdateProgressWithAnimation, before the engine ran at all.
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_NEAR(view->BarShare(), c.share, 1e-4) << c.name;
        // The start width is added at each share, so even an empty bar keeps that much.
        EXPECT_FLOAT_EQ(view->progressBar->SizeDelta().x, 100 * c.share + traits.StartWidth) << c.name;
    }
}

class TreasureGuideTest : public TreasureViewsTest {
protected:
    // Listens from before the popups exist, so the event that a button press sends at once is
    // heard.
    TreasureGuideTest() {
        Basic::EventBus::EventBus::AddListener(
            kShowNextLevel, Basic::EventBus::EventCallback(this, &TreasureGuideTest::Heard));
    }
    // The bus is static and the callback holds this fixture, so a listener left behind would be
    // called on a destroyed object. The callback is built again from the same object and method to
    // name the one to remove.
    ~TreasureGuideTest() override {
        Basic::EventBus::EventBus::RemoveListener(
            kShowNextLevel, Basic::EventBus::EventCallback(this, &TreasureGuideTest::Heard));
    }
    // A parameter of another type, or a null one, makes the cast return null and is ignored.
    void Heard(Basic::EventBus::EventParam* param) {
        using Source = Corvane::Home::PreGame::Ui::PreGamePopupSource;
        if (auto* next = dynamic_cast<Basic::EventBus::GenericEventParam<Source>*>(param))
            heard.push_back(static_cast<int>(next->P1));
    }
    static constexpr const char* kShowNextLevel =
        Corvane::Home::View::HomeView_HomeShow::HomeViewShowNextLevel;
    std::vector<int> heard;
};

TEST_F(TreasureGuideTest, PlayAsksForTheNextLevelWithTheEventsSource) {
    Make("Golden")
        ->AddComponent<Corvane::Activity::Systems::GoldenTreasure::GoldenTreasureGuidePopup>()
        ->PlayButtonPressed();
    Make("Bounty")
        ->AddComponent<Corvane::Activity::Systems::BountyTreasure::BountyTreasureGuidePopup>()
        ->PlayButtonPressed();
    // The numbers stand in the order of the presses: golden sends source 7 and bounty 6. Two
    // entries also show that each press sends the event once.
    EXPECT_EQ(heard, (std::vector<int>{7, 6}));
}

}  // namespace
