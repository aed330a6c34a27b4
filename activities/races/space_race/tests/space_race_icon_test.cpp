// The packaged Space Race entrance icon, placed as the home entrance places it (an asset place of
// type 11) and asked for its collect animation as the home's collect sequence asks: won cups fly
// in and show once they landed, a lead taken or lost and a lost level's tip show as the change
// plays, a change without new cups plays as a 3-second wait, and the look follows the race's skin.
#include "activities/races/space_race/space_race_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/activity_zur_helper.h"
#include "activities/entrance/activity_entrance_components.h"
#include "activities/entrance/activity_icon_asset_view.h"
#include "activities/i_pvp_system.h"
#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/rect_transform.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/tile_art/art_activity_icon.h"
#include "home/tile_art/icon_data.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/animation_script_steps.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using ActivitySpaceRace::ActivitySpaceRaceIconView;
using ArtTile::ArtActivityIcon::IconData;
using Corvane::Activities::ActivityState;
using Corvane::Activity::Entrance::Ui::ActivityEntranceLocation;
using Corvane::Activity::Entrance::Ui::ActivityIconAssetView;

// A test writes rank and cups directly and the getters read them afresh, so a change reaches the
// icon at its next query without any notification.
class Player final : public Corvane::Activities::IPvpPlayer {
public:
    std::int32_t GetRank() override { return rank; }
    std::int32_t GetCupCount() override { return cups; }
    // The first test counts from these values: raising cups from 2 to 4 makes the collect count 2.
    std::int32_t rank = 3, cups = 2;
};

// State starts as Active, under which the icon shows a rank; the last icon test sets CanJoin,
// where it does not.
class Info final : public Corvane::Activities::IInfo {
public:
    ActivityState GetState() const override { return state; }
    const Corvane::Activities::ActivityMeta& GetMeta() const override { return meta; }
    ActivityState state = ActivityState::Active;
    Corvane::Activities::ActivityMeta meta;
};

// The race as its icon reads it: its state, its player's rank and cups, and its skin.
class Race final : public Corvane::Activities::IPvpSystem, public Corvane::Activities::ISpaceRaceSystem {
public:
    // Must equal the activityType that SetUp gives the place, which is 11 too.
    std::int32_t GetActivityId() const override { return 11; }
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo() const override { return info; }
    std::shared_ptr<Corvane::Activities::IPvpPlayer> GetCurrentPlayer() override { return player; }
    // Returned by value from a plain field, so writing uiType changes nothing on screen until the
    // icon's next UpdateUi reads it.
    std::string GetUiType() const override { return uiType; }
    std::shared_ptr<Info> info = std::make_shared<Info>();
    std::shared_ptr<Player> player = std::make_shared<Player>();
    std::string uiType = "space_race";
};

// This is the object registered with ActivityZurHelper. It hands out one shared Race for its whole
// life, so what a test changes through race() is what the icon reads.
class Script final : public Corvane::Activities::IActivitySystemScript {
public:
    std::shared_ptr<Corvane::Activities::ISystemBase> GetSystemBase() override { return race; }
    std::shared_ptr<Race> race = std::make_shared<Race>();
};

// Each test gets its own race and a freshly built icon. A test changes the race through race(),
// asks place_ for the count and the group as the home does, and then reads the result from icon_
// or SpaceLayer().
class SpaceRaceIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routines live outside the fixture, so they are reset both here and in TearDown; a
        // routine started by one test must not run on into the next.
        RuvelCoroutine::ResetForTests();
        // All registrations come before place_->Init(), which builds the icon from the packaged
        // asset.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ActivitySpaceRace::RegisterSpaceRacePopups();
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        ActivitySpaceRace::RegisterSpaceRaceIcon();
        auto catalog = engine::catalog::ContentCatalogs::InitializeAsync();
        // The catalog load advances with the engine's frames, so they have to be run here. The cap
        // of 600 turns a load that does not finish into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 600 && !catalog.IsDone(); ++i) engine_.RunFrames(1);
        ASSERT_TRUE(catalog.IsDone());
        // Takes the address of a fixture member, before Init so that the race is registered by the
        // time the icon is built. TearDown has to undo it.
        Corvane::Activities::ActivityZurHelper::RegisterSystem(&script_);
        auto* object = engine::ui::RectTransform::Create("SpaceRaceEntrance", nullptr)->GetGameObject();
        place_ = object->AddComponent<ActivityIconAssetView>();
        // The place's fields are filled in before Init, which works from them.
        place_->activityType = 11;
        place_->path = ActivitySpaceRaceIconView::IconAddress;
        place_->activityEntranceLocation = ActivityEntranceLocation::Left;
        place_->activityEntranceIndex = 2;
        place_->Init();
        // The cast gives null when the asset holds some other view. A failed ASSERT in SetUp keeps
        // the test body from running, so tests use icon_ and iconViewEx without checking them.
        icon_ = dynamic_cast<ActivitySpaceRaceIconView*>(place_->Inner());
        ASSERT_TRUE(icon_) << "the asset carries the race's icon";
        ASSERT_TRUE(icon_->iconViewEx);
    }
    void TearDown() override {
        // The helper was given a pointer to script_, which is destroyed with the fixture right
        // after TearDown; without this call it would be left pointing at a dead object.
        Corvane::Activities::ActivityZurHelper::ClearSystems();
        engine::catalog::ContentCatalogs::ResetForTests();
        RuvelCoroutine::ResetForTests();
    }
    Race& race() { return *script_.race; }
    // What the entrance's collect sequence does with the icon: the count, then the group played
    // to its end; false when it had nothing to play.
    bool PlayTheCollect(float* seconds = nullptr) {
        // The count comes first because a group is asked for only when there is at least one item.
        // With a count of 0 the group stays null and the sequence is closed through
        // OnEndCollectAnim.
        const std::int32_t count = place_->GetCollectNum();
        auto* group = count >= 1 ? place_->GetPlayAsg(count) : nullptr;
        if (!group) {
            place_->OnEndCollectAnim();
            return false;
        }
        // The callback holds its own reference to the flag, so a late OnEnd still writes to live
        // memory after this function has returned.
        auto ended = std::make_shared<bool>(false);
        group->OnEnd = [ended] { *ended = true; };
        RuvelCoroutine::StartCoroutine(group->Play());
        int frames = 0;
        // Stops at 600 frames, ten seconds at 60 a second, so a group that does not end gives a
        // false result rather than a hang.
        while (!*ended && frames < 60 * 10) {
            engine_.RunFrames(1);
            ++frames;
        }
        // Taken before the extra frames below, so it measures the group alone: 180 frames give 3.0
        // seconds.
        if (seconds) *seconds = static_cast<float>(frames) / 60;
        // The sequence goes on as the items set off; they land a play delay later.
        engine_.RunFrames(90);
        // OnEndCollectAnim is not called on this path; the tests find the collect count back at 0
        // from the play alone.
        return *ended;
    }
    // Looked up on each call rather than kept. It relies on iconViewEx, which SetUp has asserted.
    ArtSpaceRace::Gen::SpaceIconExtraPrefab* SpaceLayer() const {
        return icon_->iconViewEx->SpaceIconExtra();
    }

    // Declared first and therefore destroyed last, after script_ and its race.
    engine::Engine engine_;
    Script script_;
    // Neither view pointer is owned here; place_ belongs to the game object made in SetUp, and
    // icon_ is the view found inside it.
    ActivityIconAssetView* place_ = nullptr;
    ActivitySpaceRaceIconView* icon_ = nullptr;
};

// The steps build on each other. Cups go 2, 4, 5 and rank goes 3, 2, 1, and each count is the
// difference from what was last shown: 0, then 2, then 1.
TEST_F(SpaceRaceIconTest, WonCupsFlyInAndTakingTheLeadPlaysTheRankUpAsTheyGo) {
    EXPECT_EQ(icon_->BuildIconData().Rank, 3);
    EXPECT_TRUE(icon_->BuildIconData().ShowRank);
    EXPECT_EQ(place_->GetCollectNum(), 0) << "nothing new";
    EXPECT_FALSE(PlayTheCollect());

    // Two cups: they fly in, and the rank shows once they landed.
    race().player->cups = 4;
    race().player->rank = 2;
    EXPECT_EQ(place_->GetCollectNum(), 2);
    EXPECT_EQ(place_->GetPlayOrder(), 202) << "from the entrance's place: the left column's second slot";
    // An ordinary refresh between the count and the play must not give the new rank away, so the
    // icon is refreshed on purpose before the check.
    icon_->UpdateUi();
    EXPECT_EQ(icon_->BuildIconData().Rank, 3) << "held while the cups are to fly in";
    EXPECT_EQ(icon_->BuildIconData().IconAnimatorState, IconData::IconAnimatorStateStop);
    float seconds = 0;
    ASSERT_TRUE(PlayTheCollect(&seconds));
    EXPECT_EQ(icon_->BuildIconData().Rank, 2);
    EXPECT_EQ(place_->GetCollectNum(), 0);
    EXPECT_FALSE(SpaceLayer()->ShowUp()) << "rank 3 to 2 is no lead";

    // A cup that takes the lead: one item, and the rank-up plays as it sets off.
    race().player->cups = 5;
    race().player->rank = 1;
    EXPECT_EQ(place_->GetCollectNum(), 1);
    ASSERT_TRUE(PlayTheCollect(&seconds));
    // The bound of 2 seconds lies below the 3-second wait, so it tells the two kinds of group
    // apart.
    EXPECT_LT(seconds, 2.0f) << "a fly-in, not the wait";
    EXPECT_TRUE(SpaceLayer()->ShowUp());
    EXPECT_FALSE(SpaceLayer()->ShowDown());
    EXPECT_EQ(icon_->BuildIconData().Rank, 1);
    EXPECT_EQ(icon_->LastRank(), 1);
}

TEST_F(SpaceRaceIconTest, ALostLevelOrALostLeadWithoutNewCupsIsAThreeSecondWaitThatShowsIt) {
    race().player->rank = 1;
    race().player->cups = 3;
    // Shown as the entrance skips a sequence: the counts asked, then the end.
    place_->GetCollectNum();
    place_->OnEndCollectAnim();
    // What the icon last showed, rank 1 and 3 cups, is the base against which the loss below is
    // recognised. Without it there would be no lead and no cups to lose.
    ASSERT_EQ(icon_->LastRank(), 1);
    ASSERT_EQ(icon_->LastTipNum(), 3);

    // The lost level took the cups and the lead.
    race().player->cups = 0;
    race().player->rank = 4;
    // Cups fell from 3 to 0, so nothing can fly in. The 1 makes the sequence ask for a group,
    // which then carries the wait.
    EXPECT_EQ(place_->GetCollectNum(), 1) << "the change plays though no cup came";
    icon_->UpdateUi();
    EXPECT_EQ(icon_->BuildIconData().Rank, 1) << "held until the change plays";
    float seconds = 0;
    ASSERT_TRUE(PlayTheCollect(&seconds));
    // The tolerance of 0.1 seconds is six frames.
    EXPECT_NEAR(seconds, ActivitySpaceRaceIconView::ChangeWaitSeconds, 0.1f);
    EXPECT_TRUE(SpaceLayer()->ShowDown()) << "the lead lost";
    EXPECT_EQ(SpaceLayer()->Tips(), "You lost your progress");
    EXPECT_EQ(icon_->BuildIconData().Rank, 4);
    EXPECT_EQ(place_->GetCollectNum(), 0) << "shown once";

    // Moving between ranks behind the leader with no cups is no change; cups already at 0
    // bring no tip again.
    race().player->rank = 2;
    EXPECT_EQ(place_->GetCollectNum(), 0);
    EXPECT_FALSE(PlayTheCollect());
    // The last tip's text stays in the data, so it is blanked by hand; only then does an empty
    // text after UpdateUiAnimation prove that no new tip was written.
    SpaceLayer()->Scheme().tips.Set(nullptr, *SpaceLayer()->Data(), Logic::Object(std::string()));
    icon_->UpdateUiAnimation();
    EXPECT_EQ(SpaceLayer()->Tips(), "");

    // Back from the background: the change shows at once.
    race().player->cups = 2;
    place_->GetCollectNum();
    place_->OnEndCollectAnim();
    race().player->cups = 0;
    ASSERT_GT(place_->GetCollectNum(), 0);
    // No frames are run between this call and the check, so the tip has to be written within the
    // calls themselves.
    place_->PlayAnimationFromBackToForeground();
    place_->OnEndCollectAnim();
    EXPECT_EQ(SpaceLayer()->Tips(), "You lost your progress");
}

// The last cup to land plays the shown look's collect particle, in either skin; the other look's
// stays still.
TEST_F(SpaceRaceIconTest, TheLastCupToLandPlaysTheShownLooksCollectParticle) {
    using Corvane::AnimationScript::Component::AnimationScriptParticle;
    // Gives null when the step is not a particle step, which the ASSERT below turns into a
    // failure.
    auto particleOf = [](const engine::Ref<Corvane::AnimationScript::Base::AnimationScriptBase>& step) {
        auto* script = dynamic_cast<AnimationScriptParticle*>(step.Get());
        return script ? script->particle.Get() : nullptr;
    };
    auto* space = particleOf(icon_->flyIn.onCollectParticle);
    auto* shopping = particleOf(icon_->onCollectParticleShoppingRace);
    ASSERT_TRUE(space && shopping) << "each look carries its collect particle";
    // If both looks shared one system, the checks for playing and staying still would contradict
    // each other.
    ASSERT_NE(space, shopping);
    struct Case {
        const char* skin;
        engine::fx::ParticleSystem* shown;
        engine::fx::ParticleSystem* hidden;
    };
    // Both particle pointers were taken once, while the skin was still space_race, and serve as
    // the reference for both cases.
    for (const Case c : {Case{"space_race", space, shopping}, Case{"shopping_race", shopping, space}}) {
        race().uiType = c.skin;
        icon_->UpdateUi();
        // Added to whatever the case before left, so cups go from 2 to 4 and then to 6, and the
        // count is 2 each time.
        race().player->cups += 2;
        const std::int32_t count = place_->GetCollectNum();
        ASSERT_EQ(count, 2) << c.skin;
        auto* group = place_->GetPlayAsg(count);
        ASSERT_TRUE(group) << c.skin;
        RuvelCoroutine::StartCoroutine(group->Play());
        // Stays at -1 if the particle has not started within 240 frames, which then fails the
        // check for 50 as well.
        int playedAt = -1;
        bool hiddenPlayed = false;
        for (int frame = 0; frame < 60 * 4 && playedAt < 0; ++frame) {
            engine_.RunFrames(1);
            if (c.shown->IsPlaying()) playedAt = frame;
            // Gathered frame by frame, because a particle that played briefly and stopped would be
            // missed by a single look at the end.
            hiddenPlayed = hiddenPlayed || c.hidden->IsPlaying();
        }
        EXPECT_GE(playedAt, 50) << c.skin << ": not before the cups landed";
        // Two more frames give the system time to emit before its particles are counted.
        engine_.RunFrames(2);
        EXPECT_GT(c.shown->ParticleCount(), 0) << c.skin;
        EXPECT_FALSE(hiddenPlayed) << c.skin;
        // Two seconds later a looping particle would still be playing, while one played once has
        // stopped.
        engine_.RunFrames(120);
        EXPECT_FALSE(c.shown->IsPlaying()) << c.skin << ": once";
        // Closes the sequence so that the next case starts with these cups counted as shown.
        place_->OnEndCollectAnim();
    }
}

TEST_F(SpaceRaceIconTest, NoChangeShowsBeforeTheRaceIsJoinedAndTheLookFollowsTheSkin) {
    race().info->state = ActivityState::CanJoin;
    // Rank 1 and 0 cups are the values that show a lead and a lost tip in an active race, so here
    // only the CanJoin state can hold them back.
    race().player->rank = 1;
    race().player->cups = 0;
    icon_->UpdateUiRank();
    icon_->ShowLostTip();
    EXPECT_EQ(icon_->LastRank(), -1) << "joinable: no rank is remembered";
    EXPECT_FALSE(icon_->BuildIconData().ShowRank);
    EXPECT_EQ(icon_->BuildIconData().StatusUiType, IconData::StatusUiTypeCountdown);

    // Kept in a local because UpdateUi points uiPrefab itself at the other look; the later checks
    // need the space look whatever uiPrefab refers to.
    auto* space = icon_->uiPrefab.Get();
    ASSERT_TRUE(space && space->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(icon_->uiShoppingRacePrefab);
    EXPECT_FALSE(icon_->uiShoppingRacePrefab->GetGameObject()->ActiveInHierarchy());
    race().uiType = "shopping_race";
    icon_->UpdateUi();
    EXPECT_EQ(icon_->UiType(), "shopping_race");
    EXPECT_EQ(icon_->uiPrefab.Get(), icon_->uiShoppingRacePrefab.Get()) << "the icon data goes to that look";
    EXPECT_TRUE(icon_->uiPrefab->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(space->GetGameObject()->ActiveInHierarchy());
    // The fly-in's view changes in the same refresh as uiPrefab, so the cups and the icon data
    // stay on one look.
    EXPECT_EQ(icon_->flyIn.collectMultiView.Get(), icon_->shoppingRaceCollectMultiView.Get());
    EXPECT_EQ(icon_->iconViewEx->UiType(), "shopping_race") << "and its effects";
    race().uiType = "space_race";
    icon_->UpdateUi();
    EXPECT_EQ(icon_->uiPrefab.Get(), space) << "back on the next refresh";
}

}  // namespace
