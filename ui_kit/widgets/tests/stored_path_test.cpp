// The stored path replay: keys grouped per object and axis, bent by a growing offset, pinned on a
// run-time target, played as tweens in real time.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/widgets/path/art_path_anim_change_position.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {
namespace {

using engine::Vector3;

// The path names the object below the view by its parents, as in "arm/a", and an empty path is the
// view itself. Each key holds one axis only.
AnimPathKeyframe Key(const std::string& path, const char* axis, float time, float value) {
    AnimPathKeyframe k;
    k.path = path;
    k.propertyName = std::string("m_LocalPosition.") + axis;
    k.time = time;
    k.value = value;
    return k;
}

struct ReplayCase {
    const char* name;
    Vector3 offset;
    Vector3 target;                       // world; the view sits at (10, 10)
    std::vector<float> xValues, yValues;  // the curve values expected at keys 0, 0.5 and 1 s
    friend void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }
};

class StoredPathTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    // The body of a destructor runs before the members are destroyed, so the tweens are dropped
    // while the engine and its objects still exist.
    ~StoredPathTest() override { engine::tween::Tweens::Clear(); }
    engine::Engine engine;
};

TEST_P(StoredPathTest, TheCurvesReplayBentAndPinnedAsAsked) {
    const ReplayCase& c = GetParam();
    auto* viewGo = engine::GameObject::Create("view");
    viewGo->GetTransform()->localPosition = {10, 10, 0};
    auto* child = engine::GameObject::Create("a", engine::GameObject::Create("arm", viewGo));
    // z starts at 5 so that the check after PlayAnimPath can tell an axis set to 0 from one left
    // as it was.
    child->GetTransform()->localPosition = {0, 0, 5};
    auto* view = viewGo->AddComponent<ArtPathAnimChangePosition>();
    auto stored = std::make_shared<ArtPathAnimChangePositionSO>();
    // The x keys are stored out of time order, with 1 before 0.5, so the replay has to sort them
    // to get the expected curve.
    stored->AnimPathKeyframes = {Key("arm/a", "x", 0, 0),    Key("arm/a", "x", 1, 0),
                                 Key("arm/a", "x", 0.5f, 1), Key("arm/a", "y", 0, 2),
                                 Key("arm/a", "y", 0.5f, 3), Key("arm/a", "y", 1, 4)};
    view->artPathAnimChangePositionSO = stored;
    view->PlayAnimPath(c.offset, c.target);
    // No frame has run yet: PlayAnimPath itself puts the child on its start keys.
    EXPECT_EQ(child->GetTransform()->localPosition, (Vector3{0, 2, 0})) << "start keys, z without keys at 0";

    // The expected curves are built from plain time and value keys, so the replay is compared
    // between the keys too and not only on them.
    engine::anim::AnimationCurve x, y;
    for (int i = 0; i < 3; ++i) {
        x.AddKey({0.5f * static_cast<float>(i), c.xValues[static_cast<std::size_t>(i)]});
        y.AddKey({0.5f * static_cast<float>(i), c.yValues[static_cast<std::size_t>(i)]});
    }
    engine.RunFrames(20);
    // The curves are read at the sequence's own elapsed time, not at a time worked out from the
    // frame count. The check on t makes sure that the replay has left its start.
    const float t = view->LastSequence()->Elapsed();
    ASSERT_GT(t, 0.2f);
    EXPECT_NEAR(child->GetTransform()->localPosition.x, x.Evaluate(t), 1e-4f);
    EXPECT_NEAR(child->GetTransform()->localPosition.y, y.Evaluate(t), 1e-4f);
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(child->GetTransform()->localPosition.x, c.xValues[2]);
    EXPECT_FLOAT_EQ(child->GetTransform()->localPosition.y, c.yValues[2]);
}

// An offset is added in proportion to the time: x keys 0, 1, 0 with an offset of 1 become 0, 1.5,
// 1. A target replaces the last keys by its place relative to the view, so (17, 7) seen from (10,
// 10) gives 7 and -3, and the offset no longer counts there.
INSTANTIATE_TEST_SUITE_P(
    Replays, StoredPathTest,
    // A target exactly at the view's origin counts as none.
    ::testing::Values(ReplayCase{"AsStored", {0, 0, 0}, {10, 10, 0}, {0, 1, 0}, {2, 3, 4}},
                      ReplayCase{"OffsetGrowsAlongThePath", {1, 0, 0}, {10, 10, 0}, {0, 1.5f, 1}, {2, 3, 4}},
                      ReplayCase{"TheWorldOriginIsATarget", {0, 0, 0}, {0, 0, 0}, {0, 1, -10}, {2, 3, -10}},
                      ReplayCase{
                          "TargetPinsTheLastKeys", {1, 1, 0}, {17, 7, 0}, {0, 1.5f, 7}, {2, 3.5f, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredPathOrderTest, KeysAreSortedForTheCurveButTheStartIsTheFirstStored) {
    engine::Engine engine;
    auto* viewGo = engine::GameObject::Create("view");
    auto* view = viewGo->AddComponent<ArtPathAnimChangePosition>();
    auto stored = std::make_shared<ArtPathAnimChangePositionSO>();
    // The later key is stored first. The object therefore starts at 3, jumps to the start of the
    // sorted curve at 0 and rises back to 3.
    stored->AnimPathKeyframes = {Key("", "x", 1, 3), Key("", "x", 0, 0)};
    view->artPathAnimChangePositionSO = stored;
    // The empty target is the origin, where the view stands, so it counts as none; pinned, the
    // last key would be 0 and not 3.
    view->PlayAnimPath({}, {});
    EXPECT_FLOAT_EQ(viewGo->GetTransform()->localPosition.x, 3);
    engine.RunFrames(2);
    EXPECT_LT(viewGo->GetTransform()->localPosition.x, 0.5f) << "the sorted curve starts at 0";
    engine.RunFrames(70);
    EXPECT_FLOAT_EQ(viewGo->GetTransform()->localPosition.x, 3);
    // This test has no fixture to clear the tweens, so it does so itself while its engine is still
    // alive.
    engine::tween::Tweens::Clear();
}

}  // namespace
}  // namespace ArtCore
