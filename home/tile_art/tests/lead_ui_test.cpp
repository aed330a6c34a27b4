// The lead character on the celebration: it comes in and idles, leaves when told, and only once
// it has left does the view report the end; the celebration shrinks on short layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/fx/skeleton.h"
#include "home/tile_art/art_lead_ui.h"
#include "home/tile_art/tests/tile_art_fixture.h"

namespace ArtLeadUi {
namespace {

// chuxian 1 s, xunhuan 0.5 s, tuichu 0.75 s.
constexpr const char* kLead = R"({"skeleton": "lead", "animations": [
    {"name": "chuxian", "duration": 1.0}, {"name": "xunhuan", "duration": 0.5}, {"name": "tuichu", "duration": 0.75}]})";

// Switches the spineAppear key and follows which animation the lead's skeleton plays. Setting it
// to true plays "chuxian" once and then loops "xunhuan"; setting it to false plays "tuichu", after
// which the view raises its end event, counted in ends. The constructor wires the character to the
// view's own UiLogic, and the checks are timed against the durations in kLead at 60 frames a
// second.
class LeadTest : public tileart_testing::TileArtTest {
protected:
    LeadTest() {
        auto* root = Node("celebrate", nullptr);
        // Kept inactive until the skeleton, the bindings and the end handler are in place, so that
        // nothing wakes half wired.
        root->SetActive(false);
        logic = root->AddComponent<Logic::Ui::UiLogic>();
        view = root->AddComponent<ArtCelebrateByLeadItemPrefab>();
        firstWin = Node("firstWin", root);
        tap = Node("tap", root);
        view->isFirstWinSetActive = {firstWin};
        view->tapToContinueSetActive = {tap};
        view->firstPassText = Label("firstPass", root);
        auto* character = Node("lead", root);
        skeleton = character->AddComponent<engine::fx::SkeletonAnimation>();
        skeleton->SetSkeletonData(engine::fx::SkeletonData::Parse(kLead, "lead.json"));
        spine = character->AddComponent<ArtCharacterSpineAnim>();
        spine->skeletonAnimation = skeleton;
        // The character shares the view's logic; its report of having left travels through it to
        // the view's OnFlyCardItemEnd.
        spine->uiLogic = logic;
        view->spineAppearPlaySpineAnim = {spine};
        view->OnFlyCardItemEnd().Add(
            [this](const std::shared_ptr<Logic::Pb::IRouteContext>&, const Logic::Object&) { ++ends; });
        root->SetActive(true);
    }

    void Set(const ArtCore::ArtKey<bool>& key, bool value) {
        key.Set(nullptr, *view->Data(), Logic::Object(value));
    }
    std::string Playing() const { return skeleton->AnimationName(); }
    // Looks at track 0 only and counts an empty track as not looping.
    bool Looping() const {
        auto entry = skeleton->AnimationState()->GetCurrent(0);
        return entry && entry->Loop();
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one: 0.3 s gives 18 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    Logic::Ui::UiLogic* logic = nullptr;
    ArtCelebrateByLeadItemPrefab* view = nullptr;
    engine::GameObject* firstWin = nullptr;
    engine::GameObject* tap = nullptr;
    engine::fx::SkeletonAnimation* skeleton = nullptr;
    ArtCharacterSpineAnim* spine = nullptr;
    int ends = 0;
};

TEST_F(LeadTest, ComesInOnceThenLoopsUntilTold) {
    EXPECT_EQ(view->firstPassText->GetColor().a, 0) << "the first-pass text starts clear";
    Set(view->Scheme().isFirstWin, true);
    Set(view->Scheme().isShowTapToContinue, false);
    EXPECT_TRUE(firstWin->ActiveSelf());
    EXPECT_FALSE(tap->ActiveSelf());
    Set(view->Scheme().spineAppear, true);
    Seconds(0.5);
    EXPECT_EQ(Playing(), "chuxian");
    EXPECT_FALSE(Looping());
    // Together with the 0.5 s before, this is 1.1 s, just past the one-second entrance, so the
    // loop must have taken over.
    Seconds(0.6);
    EXPECT_EQ(Playing(), "xunhuan");
    EXPECT_TRUE(Looping());
    Seconds(3);
    EXPECT_EQ(Playing(), "xunhuan") << "the loop goes on";
    EXPECT_EQ(ends, 0);
}

TEST_F(LeadTest, LeavingCutsTheEntranceShortAndReportsTheEndOnlyOnceItIsGone) {
    Set(view->Scheme().spineAppear, true);
    Seconds(0.3);
    ASSERT_EQ(Playing(), "chuxian");
    Set(view->Scheme().spineAppear, false);
    Frames(1);
    EXPECT_EQ(Playing(), "tuichu");
    // The exit lasts 0.75 s: after 0.5 s it is still running, and after another 0.5 s it is over
    // and must have been reported once.
    Seconds(0.5);
    EXPECT_EQ(ends, 0) << "still leaving";
    Seconds(0.5);
    EXPECT_EQ(ends, 1);
    Seconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Playing(), "tuichu") << "the entrance does not come back";
}

TEST_F(LeadTest, TheAssetsOwnEndLeavesAfterASecondAndATenth) {
    // Runs the routine directly, without touching spineAppear. The exit must begin between 1.0 and
    // 1.2 s; starting at 1.1 s it ends at 1.85 s, well within the 2.2 s after which the end is
    // counted.
    spine->StartRoutine(spine->PlayENd());
    Seconds(1.0);
    EXPECT_NE(Playing(), "tuichu");
    Seconds(0.2);
    EXPECT_EQ(Playing(), "tuichu");
    Seconds(1);
    EXPECT_EQ(ends, 1);
}

TEST(LeadLayout, ShortLayoutsShrinkTheCelebration) {
    // The scale is the layout's value divided by 11.7 and capped at 1: 9.36 / 11.7 is 0.8, while
    // 14 would give more than 1 and stays at 1.
    EXPECT_NEAR(ArtCelebrateByLeadItemPrefab::ScaleFor(9.36f), 0.8f, 1e-5);
    EXPECT_EQ(ArtCelebrateByLeadItemPrefab::ScaleFor(11.7f), 1);
    EXPECT_EQ(ArtCelebrateByLeadItemPrefab::ScaleFor(14), 1);
}

}  // namespace
}  // namespace ArtLeadUi
