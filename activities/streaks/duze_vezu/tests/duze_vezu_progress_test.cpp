// The main screen's level bar and track on the engine's manual clock: how long a fill runs and
// which marks the track reports on its way.
#include <gtest/gtest.h>

#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using ArtActivityDuzeVezu::Def::ProgressData;
using ArtActivityDuzeVezu::View::ArtProgressView;
using ArtActivityDuzeVezu::View::TableProgress;

// Needs neither tables nor an activity: the views are built by hand and time passes only through
// RunFrames.
class DuzeVezuProgressTest : public ::testing::Test {
protected:
    DuzeVezuProgressTest() { RuvelCoroutine::ResetForTests(); }
    // Builds a root with the view on it and a child image for the fill. The image comes back
    // through the parameter, and the caller has to assign it to spriteRenderer before running
    // frames.
    template <class T>
    T* Make(engine::ui::Image*& fill) {
        auto* root = engine::ui::RectTransform::Create("Bar")->GetGameObject();
        fill = engine::ui::RectTransform::Create("Fill", root)
                   ->GetGameObject()
                   ->AddComponent<engine::ui::Image>();
        return root->AddComponent<T>();
    }
    // Shares its name with the namespace. Before "::" the language looks up only namespaces and
    // types, so both uses work side by side.
    engine::Engine engine;
};

TEST_F(DuzeVezuProgressTest, AFillTakesItsShareOfTheFullDuration) {
    struct Case {
        const char* what;
        std::int32_t from, to, max;
        float seconds;
    };
    // The time is the share of the bar still to fill: from 2 to 4 of 4 is half, and half of 0.85
    // is 0.425 seconds. A bar that shrinks or stays takes no time.
    for (const Case& c : {Case{"empty to full", 0, 4, 4, 0.85f}, Case{"half to full", 2, 4, 4, 0.425f},
                          Case{"a shrinking bar jumps", 4, 1, 4, 0}, Case{"no change", 2, 2, 4, 0}}) {
        SCOPED_TRACE(c.what);
        engine::ui::Image* fill = nullptr;
        auto* bar = Make<ArtProgressView>(fill);
        bar->spriteRenderer = fill;
        engine.RunFrames(1);
        bar->StartRoutine(bar->SetProgress(c.from, c.max));
        // One frame lets the starting width settle before the fill starts from it.
        engine.RunFrames(1);
        bar->StartRoutine(bar->ChangeProgress(c.to, c.max, 0.85f));
        // An empty bar starts from its sliver.
        EXPECT_NEAR(bar->lastStepSeconds, c.seconds, 1e-3);
        // A full bar is 12.5 wide, so 1 of 4 ends at 3.125.
        const float target = 12.5f * static_cast<float>(c.to) / static_cast<float>(c.max);
        if (c.seconds > 0) {
            // Stops about a tenth of a second early, at 60 frames a second, where the bar must
            // still be short of its target; the frames after that carry it past the end.
            engine.RunFrames(static_cast<int>((c.seconds - 0.1f) * 60));
            EXPECT_LT(bar->Width(), target - 0.01f);
        }
        engine.RunFrames(static_cast<int>(0.2f * 60) + 1);
        EXPECT_NEAR(bar->Width(), target, 1e-4);
        engine::Object::Destroy(bar->GetGameObject());
    }
}

TEST_F(DuzeVezuProgressTest, TheTrackReportsEachMarkItPasses) {
    engine::ui::Image* fill = nullptr;
    auto* track = Make<TableProgress>(fill);
    track->spriteRenderer = fill;
    std::vector<std::int32_t> passed;
    track->SetGraduationAction([&passed](std::int32_t level) { passed.push_back(level); });
    track->SetMaxLevel(29);
    engine.RunFrames(1);
    // Before a progress is set there is nothing to climb, and the duration is 0.
    EXPECT_EQ(track->PlayProgressAnim(), 0);
    track->SetProgress(ProgressData{3, 1, 5});
    engine.RunFrames(1);
    EXPECT_EQ(track->CurProgress(), 3);
    EXPECT_TRUE(passed.empty());
    // The first set places the track; later sets wait for the climb.
    track->SetProgress(ProgressData{6, 0, 5});
    engine.RunFrames(5);
    EXPECT_TRUE(passed.empty());
    const float seconds = track->PlayProgressAnim();
    EXPECT_GT(seconds, 0);
    engine.RunFrames(static_cast<int>(seconds * 60) + 10);
    // The mark the climb starts from is reported and the one it ends on is not: from 3 to 6 gives
    // 3, 4 and 5.
    EXPECT_EQ(passed, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(track->CurProgress(), 6);
}

TEST_F(DuzeVezuProgressTest, AFinishedLastLevelPutsTheTrackOneMarkFurther) {
    engine::ui::Image* fill = nullptr;
    auto* track = Make<TableProgress>(fill);
    track->spriteRenderer = fill;
    track->SetMaxLevel(29);
    // Level 29 is the last one and 10 of 10 is full, so the track stands at 30, beyond the maximum
    // set above.
    track->SetProgress(ProgressData{29, 10, 10});
    EXPECT_EQ(track->CurProgress(), 30);
}

}  // namespace
