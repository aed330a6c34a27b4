// The icon bar's count-up: frames per step, the pause and reset between steps, the callbacks, and
// the jump without animation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "home/tile_art/art_activity_icon_progress_anim.h"
#include "home/tile_art/tests/tile_art_fixture.h"

namespace ArtTile::ArtActivityIcon {
namespace {

// Plays step lists on a real progress view and records the bar's count frame by frame. Show sets
// the starting bar, PlayAndWatch runs an animation and fills seen with the counts and trace with
// the callbacks, and the tests compare both. The Jumps cases call Set instead, which moves the bar
// without animation, and so run no frames at all.
class ProgressAnimTest : public tileart_testing::TileArtTest {
protected:
    ProgressAnimTest() {
        auto* node = Node("bar", nullptr);
        bar = node->AddComponent<ArtActivityIconProgressView>();
        bar->progressText = Label("percent", node);
        anim = node->AddComponent<ArtActivityIconProgressAnim>();
        anim->_progressView = bar;
    }

    void Show(int cur, int max) {
        bar->SetMaxProgress(max);
        bar->SetCurrentProgress(cur);
    }
    // Plays and records the bar on every frame until the end (at most 400 frames).
    void PlayAndWatch(std::vector<ArtActivityIconProgressAnim::Step> steps) {
        // Both callbacks store the bar as it stands at the moment of the call, so the trace shows
        // that the target was already drawn when the callback came.
        anim->Play(
            std::move(steps), [this] { trace.push_back("finished " + Bar()); },
            [this] { trace.push_back("full " + Bar()); });
        seen.push_back(bar->GetCurrentProgress());  // the first frame's value is drawn at once
        // Ends once the latest entry starts with "finished"; rfind from position 0 works as a
        // starts-with test. The 400 frames are a limit, so an animation that never finishes fails
        // the test instead of hanging it.
        for (int i = 0; i < 400 && (trace.empty() || trace.back().rfind("finished", 0) != 0); ++i) {
            Frames(1);
            seen.push_back(bar->GetCurrentProgress());
        }
    }
    std::string Bar() const {
        return std::to_string(bar->GetCurrentProgress()) + "/" + std::to_string(bar->GetMaxProgress());
    }
    int FramesShowing(int value) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), value));
    }

    ArtActivityIconProgressView* bar = nullptr;
    ArtActivityIconProgressAnim* anim = nullptr;
    std::vector<std::string> trace;
    std::vector<int> seen;
};

TEST_F(ProgressAnimTest, OneStepCountsUpOverSeventyFramesAndFinishesOnce) {
    Show(3, 10);
    PlayAndWatch({{7, 10}});
    EXPECT_EQ(trace, std::vector<std::string>{"finished 7/10"});
    // The first entry is taken before any frame has run, so 70 entries stand for 69 frames, and
    // seen[n] is the bar after n frames.
    EXPECT_EQ(seen.size(), 70u) << "69 interpolated values, the target and the end on the 70th frame";
    EXPECT_EQ(seen[51], 6) << "the last stretch runs at half speed";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.front(), 3);
}

TEST_F(ProgressAnimTest, AFilledBarStartsAgainFromZeroTowardsTheNextTarget) {
    Show(6, 10);
    std::vector<std::string> bars;
    // The first step fills the bar, which is reported as "full"; "finished" comes only once, after
    // the last step.
    PlayAndWatch({{10, 10}, {4, 20}});
    EXPECT_EQ(trace, (std::vector<std::string>{"full 10/10", "finished 4/20"}));
    // The count starts at 6, so the first 0 in the record can only come from the reset between the
    // steps.
    const auto zero = std::find(seen.begin(), seen.end(), 0);
    ASSERT_NE(zero, seen.end()) << "the bar went back to 0";
    const auto firstFull = std::find(seen.begin(), seen.end(), 10);
    // 0.12 s at 60 frames a second: the bar stays full for about seven frames.
    EXPECT_NEAR(std::distance(firstFull, zero), 8, 1);
    EXPECT_EQ(bar->GetMaxProgress(), 20);
}

TEST_F(ProgressAnimTest, AStepEqualToTheBarFinishesAtOnce) {
    Show(5, 10);
    // No frame is run: the target is already shown, so the callback must come from within Play.
    anim->Play({{5, 10}}, [this] { trace.push_back("finished"); }, {});
    EXPECT_EQ(trace, std::vector<std::string>{"finished"});
}

TEST_F(ProgressAnimTest, AFirstStepWithAnotherTargetAnimatesOnlyTheCount) {
    Show(2, 10);
    // The step names a maximum of 30 but the bar has 10. The count goes to 6 and the maximum
    // stays, hence 6/10 and not 6/30.
    PlayAndWatch({{6, 30}});
    EXPECT_EQ(trace, std::vector<std::string>{"finished 6/10"});
}

TEST_F(ProgressAnimTest, ADecreasingStepCountsDown) {
    Show(8, 10);
    PlayAndWatch({{2, 10}});
    // Sorted when read backwards means that the count never rises on its way from 8 to 2.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_EQ(seen.back(), 2);
    EXPECT_GT(FramesShowing(2), 0);
}

TEST_F(ProgressAnimTest, AnEmptyListPlaysNothing) {
    Show(1, 10);
    // Neither callback is called for an empty list. Set differs here: its NoSteps case below still
    // calls the finished callback.
    anim->Play(
        {}, [this] { trace.push_back("finished"); }, [this] { trace.push_back("full"); });
    Frames(5);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Bar(), "1/10");
}

// One call of Set: addNum units are added to startPro along the steps, and calls lists the
// expected callbacks in their order.
struct JumpCase {
    const char* name;
    int addNum, startPro;
    std::vector<ArtActivityIconProgressAnim::Step> steps;
    std::string bar;  // after the jump; "" when nothing was set
    std::vector<std::string> calls;
};

std::ostream& operator<<(std::ostream& os, const JumpCase& c) {
    return os << c.name;
}

class Jumps : public ProgressAnimTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, JumpToTheCountAfterTheUnits) {
    const auto& c = GetParam();
    Show(c.startPro, 10);
    anim->Set(
        c.addNum, c.startPro, c.steps, [this] { trace.push_back("finished"); },
        [this] { trace.push_back("full"); });
    // A case that names no expected bar checks that Set left the bar just as Show had drawn it.
    EXPECT_EQ(Bar(), c.bar.empty() ? std::to_string(c.startPro) + "/10" : c.bar);
    EXPECT_EQ(trace, c.calls);
}

// Starting at 3, the step to 10 takes 7 units and the step to 4 of 20 another 4. So 2 units give
// 5/10, 7 fill the first step and call finished and then full, and 9 leave 2 for the second step,
// 2/20. 20 units exceed the 11 the steps hold, so the bar stays and neither callback comes.
INSTANTIATE_TEST_SUITE_P(
    Units, Jumps,
    ::testing::Values(JumpCase{"NoUnits", 0, 3, {{7, 10}}, "", {"finished"}},
                      JumpCase{"NoSteps", 2, 3, {}, "", {"finished"}},
                      JumpCase{"WithinTheFirstStep", 2, 3, {{7, 10}}, "5/10", {"finished"}},
                      JumpCase{"FillsTheFirstStep", 7, 3, {{10, 10}, {4, 20}}, "10/10", {"finished", "full"}},
                      JumpCase{"IntoTheSecondStep", 9, 3, {{10, 10}, {4, 20}}, "2/20", {"finished"}},
                      JumpCase{"MoreThanTheStepsHold", 20, 3, {{10, 10}, {4, 20}}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ArtTile::ArtActivityIcon
