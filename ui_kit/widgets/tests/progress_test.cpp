// The three progress bars: widths, "cur/max" texts and timing under the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "testing/log_capture.h"
#include "ui_kit/widgets/progress/art_progress_view.h"
#include "ui_kit/widgets/progress/art_sprite_progress_view.h"

namespace ArtView {
namespace {

// Reads the size of the sprite's rect, which is what the bars change to show their progress.
float Width(const engine::Ref<engine::ui::Image>& sprite) {
    return sprite->GetRectTransform()->Size().x;
}

class ProgressTest : public ::testing::Test {
protected:
    // A bar object with its sliced sprite and its label, `width` wide and 1 high.
    template <class View>
    View* Bar(float width) {
        // The image is put on before the view, so it is already there when the view is added. The
        // test of the older bar relies on that, as it never hands its view a sprite.
        auto* rect = engine::ui::RectTransform::Create("bar");
        rect->SetSizeDelta({width, 1});
        auto* object = rect->GetGameObject();
        object->AddComponent<engine::ui::Image>()->SetType(engine::ui::Image::Type::Sliced);
        return object->AddComponent<View>();
    }
    engine::ui::Text* Label(engine::GameObject* parent) {
        return engine::ui::RectTransform::Create("label", parent)
            ->GetGameObject()
            ->AddComponent<engine::ui::Text>();
    }
    // Progress::ArtProgressView is another class than the ArtProgressView of this namespace, which
    // the older bar's test uses. This one gets its sprite and label by hand.
    Progress::ArtProgressView* EventBar(float width) {
        auto* view = Bar<Progress::ArtProgressView>(width);
        view->spriteRenderer = view->GetComponent<engine::ui::Image>();
        view->progressText = Label(view->GetGameObject());
        return view;
    }
    // Frames until the routine ends; -1 when it runs past `limit`.
    int FramesToRun(engine::Behaviour* host, engine::Routine routine, int limit = 600) {
        // The handle is looked at before each tick, so 0 means that the routine ended within
        // StartRoutine and needed no frame. The host is separate from the bar because a test may
        // run a bar's routine while the bar is inactive.
        auto handle = host->StartRoutine(std::move(routine));
        for (int frames = 0; frames <= limit; ++frames) {
            if (!handle.Running()) return frames;
            engine.Tick(1 / 60.0);
        }
        return -1;
    }

    // Declared before the engine, so the capture is there first and outlives it, and covers its
    // start and shutdown.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_F(ProgressTest, TheEventBarGrowsInProportionalTimeJumpsWhenShrinkingAndCountsItsLabel) {
    auto* bar = EventBar(0);
    EXPECT_EQ(FramesToRun(bar, bar->SetProgress(0, 10)), 0);
    // The full bar is 12.5 wide, as 5/10 gives 6.25 and 2/10 gives 2.5 below. The sliver is a
    // ten-thousandth of that.
    EXPECT_NEAR(Width(bar->spriteRenderer), 0.00125f, 1e-6) << "a progress of 0 is a sliver";
    EXPECT_EQ(bar->progressText->GetText(), "0/10");

    // Half the bar in half the second; the label counts up with it.
    std::string halfway;
    auto handle = bar->StartRoutine(bar->ChangeProgress(5, 10, 1.0f));
    // Twelve frames are 0.2 of the expected 0.5 seconds, so the bar has to be under way but not
    // yet there.
    engine.RunFrames(12);
    halfway = bar->progressText->GetText();
    EXPECT_GT(Width(bar->spriteRenderer), 0.5f);
    EXPECT_LT(Width(bar->spriteRenderer), 6.25f);
    EXPECT_TRUE(handle.Running());
    engine.RunUntil([&] { return !handle.Running(); });
    // The first SetProgress took no frame, so the clock had not moved when the change began and
    // the game time is the length of the change.
    EXPECT_NEAR(engine::Time::GameTime(), 0.5, 0.05);
    EXPECT_NE(halfway, "5/10");
    EXPECT_FLOAT_EQ(Width(bar->spriteRenderer), 6.25f);
    EXPECT_EQ(bar->progressText->GetText(), "5/10");

    EXPECT_EQ(FramesToRun(bar, bar->ChangeProgress(2, 10, 1.0f)), 0) << "shrinking jumps";
    EXPECT_FLOAT_EQ(Width(bar->spriteRenderer), 2.5f);
    EXPECT_EQ(FramesToRun(bar, bar->SetProgress(7, 10)), 0);
    EXPECT_EQ(bar->progressText->GetText(), "7/10") << "not 6 from the float error";
}

TEST_F(ProgressTest, TheEventBarIgnoresChangesWhileInactiveAndAZeroMaximum) {
    auto* bar = EventBar(3);
    // The bar's own object is about to be inactive, so its routine is run on a component of
    // another, active object.
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::ui::Image>();
    bar->GetGameObject()->SetActive(false);
    EXPECT_EQ(FramesToRun(host, bar->ChangeProgress(5, 10, 1.0f)), 0);
    EXPECT_FLOAT_EQ(Width(bar->spriteRenderer), 3);
    bar->GetGameObject()->SetActive(true);
    bar->progressText->SetText("kept");
    // Unlike a progress of 0 with a maximum, which leaves a sliver, a maximum of 0 gives a width
    // of exactly 0 and leaves the label alone.
    EXPECT_EQ(FramesToRun(host, bar->ChangeProgress(4, 0, 1.0f)), 0);
    EXPECT_FLOAT_EQ(Width(bar->spriteRenderer), 0) << "no fraction without a maximum: the empty bar";
    EXPECT_EQ(bar->progressText->GetText(), "kept");
}

TEST_F(ProgressTest, TheOlderBarSlidesToItsFractionAndReplaysItOnEnable) {
    auto* bar = Bar<ArtProgressView>(0);
    bar->SetProgress(0.4f);
    engine.RunFrames(3);
    auto sprite = engine::Ref<engine::ui::Image>(bar->GetComponent<engine::ui::Image>());
    // 0.4 of the full width of 12.5 is 5; the 0.8 set next gives 10.
    EXPECT_NEAR(Width(sprite), 5, 1e-4) << "at once when it starts";
    bar->SetProgress(0.8f);
    engine.RunFrames(6);
    EXPECT_GT(Width(sprite), 5);
    EXPECT_LT(Width(sprite), 10);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Width(sprite), 10);
    // The width is spoiled on purpose: the bar already stood at 10, so without this the last check
    // would pass even if enabling did nothing.
    sprite->GetRectTransform()->SetSizeDelta({1, 1});
    bar->GetGameObject()->SetActive(false);
    bar->GetGameObject()->SetActive(true);
    engine.RunFrames(25);
    EXPECT_FLOAT_EQ(Width(sprite), 10) << "enabling slides back to the kept fraction";
}

TEST_F(ProgressTest, TheCardBarPlaysItsScoreHeldToTheMaximum) {
    auto* bar = Bar<ArtSpriteProgressView>(0);
    bar->spriteRenderer = bar->GetComponent<engine::ui::Image>();
    bar->progressText = Label(bar->GetGameObject());
    bar->duration = 0.5f;
    bar->maxWidth = 8;
    bar->maxHeight = 2;
    int ended = 0, drawn = 0;
    bar->animEndAction.Add([&] { ++ended; });
    bar->setProgressFinish.Add([&] { ++drawn; });

    // The first number is the maximum and the last the end value, so 12 is cut to 10 here, and {4,
    // 0, 2} further down reads as 2/4.
    const ProgressParam over{10, 3, 12};
    bar->SetProgressData(&over);
    EXPECT_EQ(ended, 0);
    // Sixty frames are a full second, twice the duration, so the play is over and a second end
    // event would be counted.
    engine.RunFrames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bar->progressText->GetText(), "10/10") << "the end is held to the maximum";
    EXPECT_FLOAT_EQ(Width(bar->spriteRenderer), 8);

    const ProgressParam none{0, 0, 0};
    bar->SetProgressData(&none);
    // Over both calls so far the finish event has come once, and the end event still only from the
    // bar that was played.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bar->progressText->GetText(), "0/1") << "a maximum of at least 1";
    // Null data has no check of its own; the end counter still being 1 further down shows that it
    // raised no end event.
    bar->SetProgressData(nullptr);

    // From here the bar shows its share in its height: 2/4 of maxHeight 2 is the 1 expected below.
    bar->isWidthChange = false;
    const ProgressParam half{4, 0, 2};
    bar->SetProgressData(&half);
    // Ten frames are about a third of the duration, so disabling the object catches the bar in the
    // middle of its play.
    engine.RunFrames(10);
    bar->GetGameObject()->SetActive(false);
    EXPECT_EQ(bar->progressText->GetText(), "2/4") << "disabling finishes at the end value";
    EXPECT_FLOAT_EQ(bar->spriteRenderer->GetRectTransform()->Size().y, 1);
    EXPECT_EQ(ended, 1) << "without the end event";
    // The object is still inactive here, yet the size is written at once.
    bar->SetProgress(3, 0);
    EXPECT_EQ(bar->spriteRenderer->GetRectTransform()->Size().y, 0) << "no maximum: no share";
}

TEST(ProgressDataTest, TheSchemeNamesItsKeysBelowItsOwnPath) {
    // The scheme gets this key by pointer, so it is declared first and outlives the scheme. It
    // adds nothing to the paths, which begin with the scheme's own name.
    const ArtCore::ArtKey<> root;
    const Progress::ProgressData::Scheme scheme("piggyBank", &root);
    EXPECT_EQ(scheme.level.Keys(), (ArtCore::KeyPath{"piggyBank", "level"}));
    EXPECT_EQ(scheme.progress.Keys(), (ArtCore::KeyPath{"piggyBank", "progress"}));
    EXPECT_EQ(scheme.maxProgress.Keys(), (ArtCore::KeyPath{"piggyBank", "maxProgress"}));
}

}  // namespace
}  // namespace ArtView
