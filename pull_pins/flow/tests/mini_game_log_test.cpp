// The mini-game's analytics at the log collector: each event's parameters in order, the play
// counter across scenes, the stopwatch without the time in the background, and the pull order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/lifecycle.h"
#include "pull_pins/flow/tests/flow_fixture.h"

namespace TilePullPins {
namespace {

using Clock = std::chrono::steady_clock;

// Null and unexpected types get a text of their own, so a wrong type shows up in the failed
// comparison instead of stopping the test.
std::string Text(const Logic::Object& value) {
    if (auto* i = value.As<std::int32_t>()) return std::to_string(*i);
    // The plus marks a lost fraction: 4.0 gives "4" but 4.2 gives "4+", so a duration that was not
    // cut to whole seconds cannot pass for 4.
    if (auto* f = value.As<float>())
        return std::to_string(static_cast<int>(*f)) + (*f == static_cast<int>(*f) ? "" : "+");
    if (auto* s = value.As<std::string>()) return *s;
    return value.IsNull() ? "null" : std::string("?") + value.Type().name();
}

// The entries as "key=value", in the order they were put in; a float shows its whole part.
std::vector<std::string> Entries(const Logic::Dictionary& param) {
    std::vector<std::string> entries;
    for (const auto& e : param) entries.push_back(e.key + "=" + Text(e.value));
    return entries;
}

// A missing key or another type is recorded as a failure and yields T{}, so the caller's
// comparison still runs and no null pointer is followed.
template <class T>
T Value(const Logic::Dictionary& param, const char* key) {
    // Kept in a local because `held` points into it until the return copies the value out.
    const Logic::Object value = param.Get(key);
    const T* held = value.As<T>();
    EXPECT_NE(held, nullptr) << key << " is no " << typeid(T).name();
    return held ? *held : T{};
}

// Runs the stopwatch on a clock that moves by Advance alone, which makes the durations exact. The
// lock is needed because pause and resume are reported from another thread, where the clock may be
// read.
class MiniGameLogTest : public testing::MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        MiniGameLog::SetClockForTests([this] {
            std::lock_guard lock(clockLock);
            return now;
        });
    }

public:
    // Public because the cases call it through a MiniGameLogTest reference, and a test class
    // derived from this one could not reach a protected member that way.
    void Advance(std::chrono::milliseconds by) {
        std::lock_guard lock(clockLock);
        now += by;
    }

protected:
    // A visit's scene start, as the entry flow makes it.
    static void SceneStart() {
        MiniGameLog::SetPlayCount();
        MiniGameLog::ClearPullOrder();
        MiniGameLog::StartStopWatch();
    }
    // Searches from the newest event back. Without an end event the result is an empty dictionary,
    // which Value then reports as a missing entry.
    Logic::Dictionary LastEnd() const {
        for (auto e = events->rbegin(); e != events->rend(); ++e)
            if (e->name == "minigame_level_end") return e->param;
        return {};
    }

    std::mutex clockLock;
    Clock::time_point now{};
};

TEST_F(MiniGameLogTest, EachEventCarriesItsParametersInOrder) {
    // The flags go in as download status, then value test, and come out the other way round: true,
    // false gives level_value_test=0 followed by level_download_status=1.
    MiniGameLog::LogMiniGameLevelClick("101", true, false);
    MiniGameLog::LogMiniGamePopupShow("101", false, true);
    MiniGameLog::LogMiniGamePopupClick("101", true, "play", false);
    MiniGameLog::LogMiniGameLevelEnter("101", true);
    // Comes before the first start, so that the count belongs to scene 101 and the end event below
    // reports play_count=1.
    MiniGameLog::ClearPlayCountIfNeeded(ConfigMinigameSceneMeta("101", 8, 50, false));
    SceneStart();
    MiniGameLog::AddPullOrder("2");
    Advance(std::chrono::milliseconds(4200));
    MiniGameLog::LogMiniGameLevelEnd("101", "pass", false);
    MiniGameLog::LogMiniGameFailPopupShow("101", false);
    MiniGameLog::LogMiniGameFailPopupClick("101", "retry", true);
    using V = std::vector<std::string>;
    const std::vector<std::pair<std::string, V>> expected = {
        {"minigame_level_click", V{"minigame_level_id=101", "level_value_test=0", "level_download_status=1"}},
        {"minigame_popup_show", V{"minigame_level_id=101", "level_value_test=1", "level_download_status=0"}},
        {"minigame_popup_click",
         V{"minigame_level_id=101", "click_button=play", "level_value_test=0", "level_download_status=1"}},
        {"minigame_level_enter", V{"minigame_level_id=101", "level_value_test=1"}},
        {"minigame_level_end", V{"minigame_level_id=101", "level_status=pass", "play_count=1",
                                 "level_value_test=0", "level_duration=4", "pull_order=2"}},
        {"minigame_fail_popup_show", V{"minigame_level_id=101", "level_value_test=0"}},
        {"minigame_fail_popup_click", V{"minigame_level_id=101", "click_button=retry", "level_value_test=1"}},
    };
    ASSERT_EQ(events->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*events)[i].name, expected[i].first);
        // The log collector appends its common fields after the event's own.
        auto entries = Entries((*events)[i].param);
        // Only a longer list is cut; an event that lacks one of its parameters stays short and
        // fails the comparison.
        if (entries.size() > expected[i].second.size()) entries.resize(expected[i].second.size());
        EXPECT_EQ(entries, expected[i].second) << expected[i].first;
    }
}

TEST_F(MiniGameLogTest, ThePlayCountFollowsOneSceneAcrossVisitsAndStartsAgainForAnother) {
    struct Visit {
        std::string scene;
        int starts;  // a replay is a second start in the same visit
        std::vector<int> counts;
    };
    // Two starts of A count 1 and 2, and the next visit to A goes on with 3. B begins at 1, and so
    // does A after it, because the count of a scene is not kept once another was visited.
    const Visit visits[] = {{"A", 2, {1, 2}}, {"A", 1, {3}}, {"B", 1, {1}}, {"A", 1, {1}}};
    for (const auto& visit : visits) {
        // Called once per visit and not per start; a replay therefore raises the count of the same
        // visit.
        MiniGameLog::ClearPlayCountIfNeeded(ConfigMinigameSceneMeta(visit.scene, 8, 50, false));
        std::vector<int> counts;
        for (int i = 0; i < visit.starts; ++i) {
            SceneStart();
            MiniGameLog::LogMiniGameLevelEnd(visit.scene, i + 1 < visit.starts ? "replay" : "exit", false);
            counts.push_back(Value<std::int32_t>(LastEnd(), "play_count"));
        }
        EXPECT_EQ(counts, visit.counts) << visit.scene;
    }
}

TEST_F(MiniGameLogTest, TheDurationLeavesOutTheBackgroundAndTruncatesToSeconds) {
    struct Case {
        const char* name;
        std::function<void(MiniGameLogTest&)> during;
        float duration;
    };
    const Case cases[] = {
        {"TwoPointNineIsTwo", [](MiniGameLogTest& t) { t.Advance(std::chrono::milliseconds(2900)); }, 2},
        {"AMinuteInTheBackgroundIsLeftOut",
         [](MiniGameLogTest& t) {
             t.Advance(std::chrono::seconds(3));
             // The platform reports the moves on a thread of its own.
             std::thread([] { engine::Lifecycle::Pause(); }).join();
             t.Advance(std::chrono::minutes(1));
             std::thread([] { engine::Lifecycle::Resume(); }).join();
             t.Advance(std::chrono::seconds(2));
         },
         5},
    };
    for (const auto& c : cases) {
        // Starts the stopwatch afresh for each case, while the clock itself runs on from where the
        // last case left it.
        SceneStart();
        c.during(*this);
        MiniGameLog::LogMiniGameLevelEnd("101", "pass", false);
        EXPECT_EQ(Value<float>(LastEnd(), "level_duration"), c.duration) << c.name;
    }
    // The end of the last case used up the stopwatch, and without a new start the duration is -1
    // rather than 0, which a very short play could also give.
    MiniGameLog::LogMiniGameLevelEnd("101", "exit", false);
    EXPECT_EQ(Value<float>(LastEnd(), "level_duration"), -1) << "a second end without a start";
}

TEST_F(MiniGameLogTest, ThePullOrderJoinsThePinsAndIsClearedAfterTheEnd) {
    SceneStart();
    for (const char* pin : {"p1", "p3", "p2"}) MiniGameLog::AddPullOrder(pin);
    MiniGameLog::LogMiniGameLevelEnd("101", "fail", false);
    // No scene start lies between the two ends, so the empty order in the second shows that the
    // first end cleared it.
    MiniGameLog::LogMiniGameLevelEnd("101", "exit", false);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ(Value<std::string>((*events)[0].param, "pull_order"), "p1-p3-p2");
    EXPECT_EQ(Value<std::string>((*events)[1].param, "pull_order"), "");
}

}  // namespace
}  // namespace TilePullPins
