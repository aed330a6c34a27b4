/*
 * Flies the rockets and runners of the rank popups on hand-built rows and checks where they stand,
 * how long they move and what they report. A test makes a Row or Track with known marker heights,
 * starts a flight through the animation, the view or the list, and steps the engine frame by frame
 * at 1/60 s. Heights follow from the counts: a track runs from y -100 to 100, so with a maximum of
 * 10 each count is worth 20. The last test leaves the views out and checks the counts a real race
 * supplies for such flights.
 */
#include "activities/races/space_race/space_race_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/trigger_box.h"
#include "space_race_test_support.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/layout/layout_control.h"

namespace spacetest {
namespace {

using ActivitySpaceRace::ArtSpaceRaceFirstAnim;
using ActivitySpaceRace::ArtSpaceRaceList;
using ActivitySpaceRace::ArtSpaceRaceRocketAnim;
using ActivitySpaceRace::SpaceAnimType;
using ActivitySpaceRace::SpaceItem;
using ArtSpaceRace::Art::ArtSpaceRaceView;

// A row as the rank popup's asset lays it out: the start marker at y -100, the top at 100 and
// the rush target above it at 150, the goal around the rush target.
struct Row {
    // root has to exist before marker is used, since each marker becomes its child. The rush
    // callback captures this, so a Row must not be copied or moved once built.
    explicit Row(engine::GameObject* parent = nullptr) {
        root = engine::ui::RectTransform::Create("Row", parent)->GetGameObject();
        auto marker = [this](const char* name, float y, engine::ui::Vector2 size) {
            auto* rect = engine::ui::RectTransform::Create(name, root);
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition({0, y});
            return rect->GetGameObject();
        };
        // The y of 0 is a placeholder, because PlayRocketAnim puts the rocket at its start count.
        auto* rocketObject = marker("Rocket", 0, {40, 50});
        anim = rocketObject->AddComponent<ArtSpaceRaceRocketAnim>();
        anim->rocketStartPosition = engine::Ref<engine::GameObject>(marker("Start", -100, {4, 4}));
        anim->rocketEndPosition = engine::Ref<engine::GameObject>(marker("End", 100, {4, 4}));
        anim->rocketRushPosition = engine::Ref<engine::GameObject>(marker("Rush", 150, {4, 4}));
        view = root->AddComponent<ArtSpaceRaceView>();
        view->rocketAnim = engine::Ref<ArtSpaceRaceRocketAnim>(anim);
        goal = marker("Goal", 150, {60, 24})->AddComponent<ArtSpaceRaceFirstAnim>();
        goal->view = engine::Ref<engine::Component>(view);
        view->onRushEnd = [this](const std::string& isSelf) { reports.push_back(isSelf); };
    }
    float Y() const { return anim->RocketPosition().y; }

    engine::GameObject* root = nullptr;
    ArtSpaceRaceRocketAnim* anim = nullptr;
    ArtSpaceRaceView* view = nullptr;
    ArtSpaceRaceFirstAnim* goal = nullptr;
    std::vector<std::string> reports;
};

// Frames of 1/60 s until the rocket has stopped, as seconds.
double FlightSeconds(engine::Engine& engine, const Row& row) {
    // The cap of 6000 frames, 100 s, turns a rocket that never stops into a failed duration
    // instead of a hang. A rocket that is not moving gives 0 without running a frame.
    int frames = 0;
    while (row.anim->Moving() && frames < 6000) {
        engine.RunFrames(1);
        ++frames;
    }
    return frames / 60.0;
}

// Counts are clamped to 0..max before the kind is chosen: 12 to 15 of 10 becomes 10 to 10, which
// is no move, and -2 to 3 becomes 0 to 3, which takes 3 s. A flight that arrives at the maximum is
// a rush and goes on to y 150 instead of 100, in a time that does not grow with the counts.
TEST(SpaceRaceFlight, ClampsKindsPositionsAndDurations) {
    engine::Engine engine;
    struct Case {
        const char* name;
        std::int32_t start, end, max;
        // Height right after the call, before a frame has run: start count 3 of 10 gives -100 + 3
        // * 20 = -40.
        float placedY;
        SpaceAnimType type;
        double seconds;  // the move with the default times (1 s a count, the rush 1 s x curve)
        float endY;
    };
    // The track has 10 steps of 20 from -100; max 0 and 1 make one step.
    const std::vector<Case> cases{
        {"up 3 to 7", 3, 7, 10, -40, SpaceAnimType::Up, 4, 40},
        {"down 7 to 3", 7, 3, 10, 40, SpaceAnimType::Down, 4, -40},
        {"rush 8 to 10", 8, 10, 10, 60, SpaceAnimType::Rush, 1, 150},
        {"both past the top", 12, 15, 10, 100, SpaceAnimType::None, 0, 100},
        {"no change", 5, 5, 10, 0, SpaceAnimType::None, 0, 0},
        {"start below 0", -2, 3, 10, -100, SpaceAnimType::Up, 3, -40},
        {"max 0", 0, 3, 0, -100, SpaceAnimType::None, 0, -100},
        {"max 1 rushes", 0, 1, 1, -100, SpaceAnimType::Rush, 1, 150},
    };
    for (const auto& c : cases) {
        Row row;
        row.anim->PlayRocketAnim(c.start, c.end, c.max);
        EXPECT_FLOAT_EQ(row.Y(), c.placedY) << c.name << ": placed at the start at once";
        EXPECT_EQ(row.anim->LastType(), c.type) << c.name;
        const double seconds = FlightSeconds(engine, row);
        EXPECT_NEAR(row.anim->MoveDuration(), c.type == SpaceAnimType::None ? 0 : c.seconds, 1e-4) << c.name;
        // The flight is measured in whole frames, so it may differ from the nominal time by up to
        // two of them.
        EXPECT_NEAR(seconds, c.seconds, 2.5 / 60) << c.name;
        EXPECT_FLOAT_EQ(row.Y(), c.endY) << c.name;
        engine::Object::Destroy(row.root);
        engine.RunFrames(1);
    }
}

TEST(SpaceRaceFlight, TheRushTimeFollowsItsCurveAndAMoveTimeScalesTheSteps) {
    engine::Engine engine;
    Row rush;
    // The curve is read at the start count's share of the track: 8 of 10 gives 1.5 - 0.8 = 0.7,
    // and with an end time of 2 the rush lasts 1.4 s.
    rush.anim->rocketRushTimeCurve = engine::anim::AnimationCurve::Linear(0, 1.5f, 1, 0.5f);
    rush.anim->rocketMoveEndTime = 2;
    rush.anim->PlayRocketAnim(8, 10, 10);
    engine.RunFrames(1);
    EXPECT_NEAR(rush.anim->MoveDuration(), 2 * 0.7, 1e-4) << "end time x the curve at 0.8";

    Row up;
    // Half a second a count, and 2 to 5 is three counts, hence the 1.5 s below.
    up.anim->rocketMoveUpTime = 0.5f;
    up.anim->PlayRocketAnim(2, 5, 10);
    engine.RunFrames(1);
    EXPECT_NEAR(up.anim->MoveDuration(), 1.5, 1e-4);
    // A disabled rocket stops where it is.
    engine.RunFrames(30);
    // About half a second into the 1.5 s flight, so the rocket is switched off on its way.
    up.anim->GetGameObject()->SetActive(false);
    const float stopped = up.Y();
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(up.Y(), stopped);
    // Count 2 stands at -60 and count 5 at 0. A height strictly between them shows that the rocket
    // neither went back to its start nor jumped to its end.
    EXPECT_GT(stopped, -60.0f);
    EXPECT_LT(stopped, 0.0f);
}

TEST(SpaceRaceFlight, ARushIntoTheGoalReportsWhoseRowItWas) {
    engine::Engine engine;
    struct Case {
        bool isSelf;
        std::string report;
    };
    // The report is text: "1" for the current user's row and "0" for another player's.
    for (const auto& c : {Case{true, "1"}, Case{false, "0"}}) {
        Row row;
        SpaceItem item;
        item.IsSelf = c.isSelf;
        item.AniStartCount = 9;
        item.AniEndCount = 10;
        item.MaxCount = 10;
        // The item is bound before the flight because the report takes its IsSelf from the row; a
        // row without one stays silent, as the end of this test checks.
        row.view->SetItem(item, nullptr);
        row.view->PlayRocketAnim(item);
        // The rocket reaches the goal during its 1 s rush; the report follows 0.6 s later.
        auto* box = row.goal->GetGameObject()->GetComponent<engine::ui::TriggerBox2D>();
        auto* body = row.anim->GetGameObject()->GetComponent<engine::ui::TriggerBody2D>();
        ASSERT_TRUE(box && body);
        int frames = 0;
        // Stepping one frame at a time finds the frame of entry, from which the 0.6 s are counted.
        // If the rocket never arrives, the loop ends at 120 and the assertion below fails.
        while (!box->Holds(*body) && frames < 120) {
            engine.RunFrames(1);
            ++frames;
        }
        ASSERT_LT(frames, 60) << "in the goal within the rush";
        // 0.6 s is 36 frames. After 33 there must be no report yet, and after 39 there must be
        // one, which leaves three frames of slack on either side.
        engine.RunFrames(33);
        EXPECT_TRUE(row.reports.empty()) << "not before 0.6 s in the goal";
        engine.RunFrames(6);
        EXPECT_EQ(row.reports, (std::vector<std::string>{c.report}));
        // The rocket stays in the goal for two more seconds, which must not lead to a second
        // report.
        engine.RunFrames(120);
        EXPECT_EQ(row.reports.size(), 1u) << "one entry, one report";
        engine::Object::Destroy(row.root);
        engine.RunFrames(1);
    }
    // An upward flight stays below the goal, and a row without an item reports nothing.
    Row up;
    SpaceItem item;
    // 0 to 9 of 10 is an upward flight of 9 s, or 540 frames, ending at y 80. The 700 frames below
    // cover it and would also cover a delayed report.
    item.AniStartCount = 0;
    item.AniEndCount = 9;
    item.MaxCount = 10;
    up.view->PlayRocketAnim(item);
    engine.RunFrames(700);
    EXPECT_TRUE(up.reports.empty());
    Row empty;
    empty.view->SendActionOnRushEnd();
    EXPECT_TRUE(empty.reports.empty());
}

TEST(SpaceRaceFlight, TheListBindsAsManyRowsAsItHasItems) {
    engine::Engine engine;
    auto* root = engine::ui::RectTransform::Create("List")->GetGameObject();
    auto* list = root->AddComponent<ArtSpaceRaceList>();
    // Held by pointer because each Row's callback captures its address, which a growing vector of
    // rows would change.
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(std::make_unique<Row>(root));
        list->spaceViewList.emplace_back(rows.back()->view);
    }
    auto items = [](int n) {
        std::vector<SpaceItem> out;
        for (int i = 0; i < n; ++i) {
            SpaceItem item;
            item.Name = "P" + std::to_string(i);
            // Row i flies to count i + 1, so the rows end at different heights: -80, -60, -40 and
            // -20.
            item.AniEndCount = i + 1;
            item.MaxCount = 10;
            out.push_back(item);
        }
        return out;
    };
    // Five items for four rows: the extra one is left out.
    list->BindViewListData(items(5));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rows[i]->view->RowItem()) << i;
        EXPECT_EQ(rows[i]->view->RowItem()->Name, "P" + std::to_string(i));
        EXPECT_TRUE(rows[i]->anim->Moving() || rows[i]->anim->LastType() == SpaceAnimType::Up) << i;
    }
    // Five seconds, enough for the longest flight, the fourth row's 4 s.
    engine.RunFrames(300);
    const float fourth = rows[3]->Y();
    EXPECT_FLOAT_EQ(fourth, -20.0f) << "4 of 10";
    // With three items for four rows, the first three are bound again, and the last keeps its old
    // item and height instead of being cleared.
    list->BindViewListData(items(3));
    engine.RunFrames(300);
    EXPECT_EQ(rows[3]->view->RowItem()->Name, "P3") << "the fourth row keeps its look";
    EXPECT_FLOAT_EQ(rows[3]->Y(), fourth) << "and does not move";
    EXPECT_FLOAT_EQ(rows[2]->Y(), -40.0f);
}

// The Shopping Race's tracks: runners with a trail on rows of the same layout.
struct Track {
    explicit Track(engine::GameObject* parent) {
        root = engine::ui::RectTransform::Create("Track", parent)->GetGameObject();
        auto marker = [this](const char* name, float y) {
            auto* rect = engine::ui::RectTransform::Create(name, root);
            rect->SetSizeDelta({40, 50});
            rect->SetAnchoredPosition({0, y});
            return rect->GetGameObject();
        };
        // The trail is the runner's sibling, not its child, so it does not inherit the runner's
        // movement; the animation has to move it.
        trail = marker("Trail", -100);
        anim = marker("Runner", -100)->AddComponent<ActivitySpaceRace::ArtShoppingRaceTrackAnim>();
        anim->trailTransform = engine::Ref<engine::GameObject>(trail);
        anim->rocketStartPosition = engine::Ref<engine::GameObject>(marker("Start", -100));
        anim->rocketEndPosition = engine::Ref<engine::GameObject>(marker("End", 100));
        anim->rocketRushPosition = engine::Ref<engine::GameObject>(marker("Rush", 150));
        view = root->AddComponent<ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab>();
        view->rocketAnim = engine::Ref<ActivitySpaceRace::ArtShoppingRaceTrackAnim>(anim);
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* trail = nullptr;
    ActivitySpaceRace::ArtShoppingRaceTrackAnim* anim = nullptr;
    ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab* view = nullptr;
};

// Runs the same four flights twice. On a first show track i waits i intervals of 0.08 s before its
// own show; otherwise the tracks are shown together.
TEST(ShoppingRaceFlight, TheFirstShowStaggersTheTracksAndTheTrailFollowsTheRunner) {
    engine::Engine engine;
    for (const bool firstShow : {true, false}) {
        auto* root = engine::ui::RectTransform::Create("List")->GetGameObject();
        auto* list = root->AddComponent<ActivitySpaceRace::ArtShoppingRaceList>();
        std::vector<std::unique_ptr<Track>> tracks;
        for (int i = 0; i < 4; ++i) {
            tracks.push_back(std::make_unique<Track>(root));
            list->spaceViewList.emplace_back(tracks.back()->view);
        }
        auto item = [](std::int32_t start, std::int32_t end) {
            SpaceItem out;
            out.AniStartCount = start;
            out.AniEndCount = end;
            out.MaxCount = 10;
            return out;
        };
        // Up 2 -> 5, unchanged 4, down 6 -> 3, up 0 -> 1.
        list->isFirstShowInRace = firstShow;
        // isFirstShowInRace has to be set by now, because the binding starts the shows.
        list->BindViewListData({item(2, 5), item(4, 4), item(6, 3), item(0, 1)});
        EXPECT_FALSE(tracks[0]->anim->Moving()) << "an up flight goes one frame after \"ready\"";
        engine.RunFrames(1);
        EXPECT_TRUE(tracks[0]->anim->Moving());
        EXPECT_TRUE(tracks[0]->anim->TrailOn()) << "the trail is on going up";
        if (firstShow) {
            // 0.08 s apart in whole frames: track 2 starts in the 10th frame after the binding.
            EXPECT_FALSE(tracks[2]->anim->Moving());
            // Eight frames have run after this. The second track's turn came at 0.08 s, in the
            // fifth frame, while the third waits for 0.16 s, or 9.6 frames. The three frames
            // further down bring the total to eleven, past that point.
            engine.RunFrames(7);
            EXPECT_FALSE(tracks[2]->anim->Moving()) << "not before two intervals";
            EXPECT_EQ(tracks[1]->anim->startIndex, 4) << "the second track has shown";
            engine.RunFrames(3);
            EXPECT_TRUE(tracks[2]->anim->Moving());
            EXPECT_FALSE(tracks[2]->anim->TrailOn()) << "off going down";
            EXPECT_TRUE(tracks[1]->anim->TrailOn()) << "a track that does not move keeps its trail";
        } else {
            EXPECT_TRUE(tracks[2]->anim->Moving()) << "all flights in the frame of the binding";
            EXPECT_TRUE(tracks[3]->anim->Moving());
            EXPECT_EQ(tracks[1]->anim->LastType(), SpaceAnimType::None);
        }
        engine.RunFrames(60);
        // The trail stands where the runner is.
        const auto* trail = dynamic_cast<engine::ui::RectTransform*>(tracks[0]->trail->GetTransform());
        EXPECT_FLOAT_EQ(trail->AnchoredPosition().y, tracks[0]->anim->RocketPosition().y);
        // 271 frames have now run on a first show and 261 otherwise, over 4 s, which outlasts the
        // three-count flights of tracks 0 and 2 even with the stagger.
        engine.RunFrames(200);
        EXPECT_FALSE(tracks[0]->anim->Moving());
        EXPECT_FLOAT_EQ(tracks[0]->anim->RocketPosition().y, 0.0f) << "5 of 10";
        EXPECT_FALSE(tracks[0]->anim->TrailOn()) << "off once the up flight has ended";
        EXPECT_FLOAT_EQ(tracks[2]->anim->RocketPosition().y, -40.0f);
        engine::Object::Destroy(root);
        engine.RunFrames(1);
    }
}

// A track's show sends the show tween, rebuilt each time, in line with the runner to the show's
// height for the screen: as far above the screen's bottom on every screen. The show moves what
// the asset gives it; the runner here stays where it is until its flight.
TEST(ShoppingRaceFlight, TheShowTweenGoesToTheShowsHeightForTheScreen) {
    using Infrastructure::Animation::DoTween::DoTweenAnimation;
    using Infrastructure::Layout::LayoutControl;
    // Heights are in world units from the screen's middle. Half of 25.32 less 9.773 and half of 30
    // less 12.113 both leave 2.887 above the bottom edge.
    EXPECT_NEAR(ActivitySpaceRace::ArtShoppingRaceTrackAnim::ShowEndY(25.32f), -9.773f, 1e-4);
    EXPECT_NEAR(ActivitySpaceRace::ArtShoppingRaceTrackAnim::ShowEndY(30), -12.113f, 1e-4);
    engine::Engine engine;
    Track track(nullptr);
    auto* target = engine::ui::RectTransform::Create("Shine", track.root);
    target->SetAnchoredPosition({0, -100});
    auto* tween = target->GetGameObject()->AddComponent<DoTweenAnimation>();
    tween->duration = 0.25f;
    track.anim->showAnim = engine::Ref<DoTweenAnimation>(tween);
    struct Case {
        float height;
        int pixelsHigh;
    };
    // Both screens are 11.7 units wide on 1080 pixels, about 92.3 pixels a unit, which gives 2337
    // and 2769 pixels of height. One tween serves both cases, so the second shows that its end is
    // worked out anew.
    for (const Case c : {Case{25.32f, 2337}, Case{30, 2769}}) {
        engine::ui::Screen::SetSize(1080, c.pixelsHigh);
        LayoutControl::SetData(11.7f / c.height, 11.7f / c.height, {11.7f, c.height}, c.height, 1);
        auto* runner = dynamic_cast<engine::ui::RectTransform*>(track.anim->GetTransform());
        engine::Routine show = track.anim->PlayShowAnim(2, 5, 10);
        // The routine is driven by hand. Its first step already sets the tween's end and plays it,
        // so both can be checked before a frame runs.
        show.MoveNext();
        // From world units to canvas pixels: -9.773 becomes about -902 and -12.113 about -1118.
        const float expected = ActivitySpaceRace::ArtShoppingRaceTrackAnim::ShowEndY(c.height) * 1080 / 11.7f;
        EXPECT_FLOAT_EQ(tween->endValueV3.x, runner->LocalPosition().x) << "in line with the runner";
        EXPECT_NEAR(tween->endValueV3.y, expected, 0.5f) << c.height;
        EXPECT_TRUE(tween->HasPlayed());
        while (show.MoveNext()) engine.RunFrames(1);
        // Half a second, twice the tween's duration, so it has ended whenever in the show it was
        // started.
        engine.RunFrames(30);
        EXPECT_NEAR(target->LocalPosition().y, expected, 0.5f) << "the tween got there";
    }
    // The layout data and the screen size are process-wide and would carry over into later tests.
    LayoutControl::ResetForTests();
    engine::ui::Screen::SetSize(1080, 1920);
}

// The counts the popup puts on the tracks, on the race's own players.
TEST_F(SpaceRaceTest, TrackCountsFollowTheLastShownCountsTheFallAndTheEnd) {
    using ActivitySpaceRace::SpaceRaceTrackCounts;
    Open();
    ASSERT_TRUE(race->ClaimJoinReward());
    // Items() is not a plain read: it stores the counts as shown and clears the fall. Each call of
    // self() therefore stands for one showing of the popup, and calling it once more between two
    // steps can change the next start count.
    auto self = [this] { return SpaceRaceTrackCounts::Items(*race).front(); };
    Win(2);
    SpaceItem first = self();
    EXPECT_TRUE(first.IsSelf);
    // Grade 1 asks for grade + 2 = 3 cups, as GradeRows sets it.
    EXPECT_EQ(first.MaxCount, 3);
    EXPECT_EQ(std::make_pair(first.AniStartCount, first.AniEndCount), std::make_pair(0, 2));
    // Shown: the next showing starts where this one ended.
    EXPECT_EQ(std::make_pair(self().AniStartCount, self().AniEndCount), std::make_pair(2, 2));
    // The lost level takes both cups, but the last shown count is still 2, which gives the fall
    // its start.
    race->UpdateByLevelFail();
    ASSERT_TRUE(race->IsDown());
    SpaceItem fall = self();
    EXPECT_EQ(std::make_pair(fall.AniStartCount, fall.AniEndCount), std::make_pair(2, 0))
        << "after a lost level the rocket falls from where it was shown";
    EXPECT_FALSE(race->IsDown()) << "the popup showed the fall";
    Win(1);
    // Pretends that 3 was shown while the player holds 1 cup. There is no fall pending now, so the
    // flight does not run down from 3 but up from 0.
    race->GetCurrentPlayer()->UpdateLastCupNumber(3);
    SpaceItem dropped = self();
    EXPECT_EQ(std::make_pair(dropped.AniStartCount, dropped.AniEndCount), std::make_pair(0, 1))
        << "a count below the one shown starts from 0";

    // A finished race moves only its winner and keeps the counts shown.
    Win(2);
    // The one cup held and two more wins reach the maximum of 3, which ends the race.
    ASSERT_EQ(race->GetState(), ActivityState::Completed);
    const auto items = SpaceRaceTrackCounts::Items(*race);
    // The current user and grade 1's four bots, with the current user in front.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(std::make_pair(items[0].AniStartCount, items[0].AniEndCount), std::make_pair(1, 3));
    EXPECT_TRUE(items[0].IsFirstRank);
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_FALSE(items[i].IsSelf);
        EXPECT_EQ(items[i].AniStartCount, items[i].AniEndCount) << i;
    }
    // The count stored by the showing before the finish is still there, although this showing
    // ended at 3.
    EXPECT_EQ(race->GetCurrentPlayer()->LastCupCount(), 1) << "not refreshed once finished";
}

}  // namespace
}  // namespace spacetest
