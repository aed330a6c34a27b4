/*
 * Checks what the home icon shows and how a won point reaches it. The value tests pass counts
 * straight to the icon data, the intro text and a hand-built icon view, and need no ticking. The
 * fly-in test uses the full fixture: it sets a pending point, starts the collect plugin's Play and
 * ticks frames itself, then compares the saved count, the label and the recorded end act with an
 * icon present and with none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/streaks/props_carnival/art_zodid_azodadev_views.h"
#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/tests/streak_fixture.h"
#include "activities/streaks/props_carnival/zodid_azodadev_home_plugins.h"
#include "activities/streaks/props_carnival/zodid_azodadev_progress_popup.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_anchor_view.h"

namespace streaktest {
namespace {

using ZurActivityZodidAzodadev::IconDataOf;
using ZurActivityZodidAzodadev::ZodidAzodadevHomeIconCollectPlugin;
using ZurActivityZodidAzodadevInterface::Scheme;

TEST(ZodidAzodadevIconTest, ThePointOfTheLastWinShowsOnceItsFlyInLanded) {
    struct Case {
        std::int32_t cur, collect, target;
        std::int32_t progress;
        const char* status;
    };
    // The shown progress is cur less collect: 3 wins with 1 still to land show as 2 of 5. The
    // status follows that shown value, so 5 wins with 1 pending give 4 and stay Incomplete until
    // the pending point is cleared.
    const std::vector<Case> cases{
        {3, 1, 5, 2, "Incomplete"}, {3, 0, 5, 3, "Incomplete"}, {5, 1, 5, 4, "Incomplete"},
        {5, 0, 5, 5, "Completed"},  {0, 0, 5, 0, "Incomplete"},
    };
    for (const auto& c : cases) {
        const auto icon = IconDataOf(91, c.cur, c.collect, c.target);
        EXPECT_EQ(icon.Id, 91);
        EXPECT_EQ(icon.Progress, c.progress) << c.cur << " " << c.collect;
        EXPECT_EQ(icon.Total, c.target);
        EXPECT_EQ(icon.StatusText, c.status) << c.cur << " " << c.collect;
    }
}

// The number is the target less the progress, 5 - 2 = 3. At 5 of 5 the sentence changes instead of
// asking for 0 more.
TEST(ZodidAzodadevIconTest, TheIntroCountsTheWinsStillNeeded) {
    EXPECT_EQ(ZurActivityZodidAzodadev::GetIntro(2, 5), "Beat 3 more levels to activate the carnival");
    EXPECT_EQ(ZurActivityZodidAzodadev::GetIntro(5, 5), "Congratulations! The carnival is now active");
}

TEST(ZodidAzodadevIconTest, TheIconCountsWinsWhereOtherIconsShowAPercentage) {
    // This test does not use the fixture, so it needs an engine of its own, made before the
    // objects.
    engine::Engine engine;
    auto* root = engine::ui::RectTransform::Create("Icon", nullptr)->GetGameObject();
    auto* back = engine::ui::RectTransform::Create("Back", root);
    // The track's width is the full length of the bar: at 2 of 5 the fill should be 70 * 2 / 5 =
    // 28 wide.
    back->SetSizeDelta({70, 14});
    auto* fill = engine::ui::RectTransform::Create("Fill", back->GetGameObject());
    auto* view = root->AddComponent<ArtZodidAzodadev::Art::ArtZodidAzodadevIcon>();
    view->bg = engine::Ref<engine::ui::Image>(back->GetGameObject()->AddComponent<engine::ui::Image>());
    view->fg = engine::Ref<engine::ui::Image>(fill->GetGameObject()->AddComponent<engine::ui::Image>());
    auto* text = root->AddComponent<engine::ui::Text>();
    view->progressText = engine::Ref<engine::ui::Text>(text);
    struct Case {
        std::int32_t current, max;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{2, 5, "2/5"}, {5, 5, "5/5"}, {0, 3, "0/3"}}) {
        // One view serves the three cases, so the new maximum goes in before the current value and
        // the checks wait until both are set.
        view->SetMaxProgress(c.max);
        view->SetCurrentProgress(c.current);
        EXPECT_EQ(text->GetText(), c.shown);
        EXPECT_NEAR(fill->SizeDelta().x, 70.0f * static_cast<float>(c.current) / static_cast<float>(c.max),
                    0.5f);
    }
}

class ZodidAzodadevFlyInTest : public StreakTest {
protected:
    ZodidAzodadevFlyInTest() {
        // The base fixture does not reset the anchor system. An icon anchor left by another test
        // would give the fly-in a target in the turn that must have none.
        ArtCore::ArtAnchorViewLocateSystem::ResetForTests();
        // Subscribed before the plugin exists, so an end act it sends cannot be missed.
        seen = Record("^act\\.props\\.carnival\\.collect\\.anim\\.end$");
        plugin = engine::GameObject::Create("ZurActivityZodidAzodadev", Root())
                     ->AddComponent<ZodidAzodadevHomeIconCollectPlugin>();
        e.RunFrames(2);
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed wait is reported
        // here and the test body still runs.
        EXPECT_TRUE(Run(ZurActivityZodidAzodadevInterface::Data()->WaitForReady()));
    }
    ~ZodidAzodadevFlyInTest() override { ArtCore::ArtAnchorViewLocateSystem::ResetForTests(); }

    ZodidAzodadevHomeIconCollectPlugin* plugin = nullptr;
    std::shared_ptr<std::vector<std::string>> seen;
};

TEST_F(ZodidAzodadevFlyInTest, TheFlyInClearsItsPointWhetherOrNotTheIconIsThere) {
    for (bool iconShown : {true, false}) {
        SCOPED_TRACE(iconShown);
        seen->clear();
        engine::GameObject* icon = nullptr;
        if (iconShown) {
            icon = engine::ui::RectTransform::Create("Icon", Root())->GetGameObject();
            // This key makes the object the fly-in's target; in the second turn no object is given
            // it.
            icon->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
                static_cast<int>(ArtConst::ArtAnchorType::ActivityIconZodidAzodadev));
        }
        Scheme().CollectCount.Set(nullptr, 1);
        EXPECT_EQ(plugin->GetCollectNumber(), 1);
        std::string label;
        bool finished = false;
        // Started directly and not through Run, because the label must be read between frames. The
        // loop allows 120 frames, 2 s of game time, and the skipped turn uses them up since
        // finished stays false.
        RuvelCoroutine::StartCoroutine(plugin->Play(0.1f, [&finished] { finished = true; }));
        // The label shows while the item flies.
        for (int frame = 0; frame < 120 && !finished; ++frame) {
            // Keeps the first text seen. The label is null when there is no fly-in to read, so the
            // skipped turn leaves the string empty.
            if (auto* fly = plugin->FlyLabel(); fly && label.empty()) label = fly->GetText();
            e.Tick(1.0 / 60.0);
        }
        EXPECT_EQ(Scheme().CollectCount.As(), 0) << "the icon shows the true progress";
        EXPECT_EQ(plugin->GetCollectNumber(), 0);
        // One end act in each turn: listeners hear of the end even when nothing flew.
        EXPECT_EQ(seen->size(), 1u);
        EXPECT_EQ(label, iconShown ? "+1" : "");
        EXPECT_EQ(finished, iconShown) << "a skipped fly-in does not call back";
        // Removes the icon and runs a frame, so that its anchor is gone before the turn without
        // one.
        if (icon) engine::Object::Destroy(icon);
        e.RunFrames(1);
    }
}

}  // namespace
}  // namespace streaktest
