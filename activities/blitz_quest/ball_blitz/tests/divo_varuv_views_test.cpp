// The ball blitz views as the game instantiates them from the packaged assets: the icon's replay
// and its duration, the leaderboard rows, the main popup's finish panel and climb, the milestone
// rows' taps and the rules popup's invitation, and the entrance icon's countdown record.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activities/blitz_quest/ball_blitz/divo_varuv_home_icon_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "core/pattern/singleton_registry.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/ui_table_view.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/views/art_table_view.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"

namespace {

namespace Art = ArtActivityDivoVaruv::Art;
namespace Def = ArtActivityDivoVaruv::Def;
using engine::GameObject;

// Shared set-up for the view tests: an engine ticked by hand, a screen with a canvas and
// raycaster, and an event system for injected touches. A test opens a prefab, writes keys through
// its Scheme() into its Data(), advances frames and reads the view back. The registries,
// coroutines and singletons behind this are global, so both the constructor and the destructor
// reset state to keep one test from leaking into the next.
class DivoVaruvViewsTest : public ::testing::Test {
protected:
    // Clearing comes first, so the registrations below land in fresh state. The component types
    // must be registered before Open() instantiates an asset, because the instantiated prefab is
    // searched for those components by type.
    DivoVaruvViewsTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        Art::RegisterDivoVaruvViews();
        screen = engine::ui::RectTransform::Create("Screen")->GetGameObject();
        screen->AddComponent<engine::ui::Canvas>();
        screen->AddComponent<engine::ui::GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // The body runs before the members are destroyed, so the engine still exists while the global
    // state is cleared. Screen::Reset matters to tests that call Screen::SetSize, whose size would
    // otherwise carry over to the next test.
    ~DivoVaruvViewsTest() override {
        engine::ui::Screen::Reset();
        Infrastructure::Layout::LayoutControl::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Ui::UiLogic::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // The popups carry their own canvas and open at the scene's root, as the game opens them; the
    // icon sits on the screen's canvas.
    template <class T>
    T* Open(const char* address) {
        // The address is relative to the content's Catalog folder. The icon path is compared as a
        // std::string because a comparison of two char pointers would test addresses rather than
        // text.
        GameObject* view =
            engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / address)
                ->Instantiate(std::string(address) == Art::IconPath ? screen : nullptr);
        // Two frames let the new objects start up and lay themselves out before a test reads sizes
        // or writes keys.
        Frames(2);
        // Returns null both when nothing was instantiated and when no T sits in the new hierarchy,
        // so callers assert on the result before they use it.
        return view ? view->GetComponentInChildren<T>(true) : nullptr;
    }
    // Time moves only through these ticks of a sixtieth of a second, so durations in the tests are
    // counted in frames and don't depend on the speed of the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Tick(1.0 / 60.0);
    }
    // The cast drops a fraction of a frame and the added one makes up for it, so at least one
    // frame runs and the wait isn't cut short: 0.5 s gives 30 + 1 = 31 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    // The middle of the object's world rectangle, used directly as the pointer position. The
    // const_cast is needed because Ensure takes a mutable object, while the tests often hold a
    // const one.
    static engine::ui::Vector2 Centre(const GameObject* object) {
        const auto r = engine::ui::RectTransform::Ensure(const_cast<GameObject*>(object))->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Press and release fall in different frames, so the event system handles the press before it
    // sees the release. The two frames afterwards let the click's effects, such as an opened
    // bubble, take place. A tap costs three frames in total, which counts when something is
    // animating.
    void Tap(const GameObject* object) {
        const auto at = Centre(object);
        events->InjectPointerDown(at);
        Frames(1);
        events->InjectPointerUp(at);
        Frames(2);
    }

    // Declared first, so it is built before the constructor body creates objects and is destroyed
    // after the destructor body has run.
    engine::Engine e;
    GameObject* screen = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

// Depth-first search by name that includes the root itself and returns the first match in child
// order, so of two objects with the same name the earlier one wins. A null root or an unknown name
// gives null.
GameObject* Under(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->Name() == name) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (auto* found = Under(root->Child(i), name)) return found;
    return nullptr;
}

// Builds a progress list from pairs of reached and needed amounts, with the record's first field
// left at 0: {4, 10} becomes {0, 4, 10}, a bar filled to four tenths.
Def::ProgressList Bars(std::vector<std::pair<int, int>> bars) {
    Def::ProgressList list;
    for (auto [p, m] : bars) list.push_back({0, p, m});
    return list;
}

// Writes the icon's keys in the collect plug-in's order; "progressList" last starts the replay.
void Replay(Art::ArtDivoVaruvIconPrefab& icon, const std::string& last, const std::string& cur, bool progress,
            bool withLast, const Def::ProgressList& list) {
    auto& data = *icon.Data();
    const auto& s = icon.Scheme();
    s.lastMultiply.Set(nullptr, data, Logic::Object(last));
    s.curMultiply.Set(nullptr, data, Logic::Object(cur));
    s.progressState.Set(nullptr, data, Logic::Object(progress));
    // Leaving this key unwritten is a case of its own: without a last progress the icon sets its
    // bar at once and plays neither the hiding nor the badge clip.
    if (withLast)
        s.lastProgress.Set(nullptr, data,
                           Logic::Object::Make<Def::ProgressData>(Def::ProgressData{0, 0, 10}));
    // One reward per bar, with types counting up from 100, so a list of three bars gets 100, 101
    // and 102. It has to be in place before the write of the progress list, which starts the
    // replay.
    Def::RewardList rewards(list.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) rewards[i] = {static_cast<std::int32_t>(100 + i), {}};
    s.rewardDataList.Set(nullptr, data, Logic::Object::Make<Def::RewardList>(rewards));
    s.progressList.Set(nullptr, data, Logic::Object::Make<Def::ProgressList>(list));
}

TEST_F(DivoVaruvViewsTest, TheIconReplaysItsBarsRewardAndBadgeInOrder) {
    // The list of played clips is compared whole, so a missing, extra or misplaced clip fails the
    // case. The badge text tells whether the switch from `last` to `cur` took place: the case that
    // sets its bar at once still reads "X1" although `cur` is "X2".
    struct Case {
        const char* what;
        bool progress, withLast;
        std::string last, cur;
        Def::ProgressList list;
        std::vector<std::string> played;
        std::string badge;
        bool particle;
    };
    // In the last case the bars 10/10 and 20/20 are filled to the end and play "full" once each,
    // while 5/30 stops part way and leads straight to "progress_hide". That gives five clips for
    // three bars.
    const std::vector<Case> cases = {
        {"one bar after a last one",
         true,
         true,
         "X1",
         "X2",
         Bars({{4, 10}}),
         {"progress_ani", "progress_hide", "change"},
         "X2",
         true},
        {"one bar without a last one is set at once",
         true,
         false,
         "X1",
         "X2",
         Bars({{4, 10}}),
         {"progress_ani"},
         "X1",
         false},
        {"no milestones: the badge alone", false, true, "X2", "X3", Bars({{4, 10}}), {"change"}, "X3", true},
        {"equal multipliers keep the badge",
         true,
         true,
         "X3",
         "X3",
         Bars({{4, 10}}),
         {"progress_ani", "progress_hide", "keep"},
         "X3",
         false},
        {"three bars",
         true,
         true,
         "X1",
         "X2",
         Bars({{10, 10}, {20, 20}, {5, 30}}),
         {"progress_ani", "full", "full", "progress_hide", "change"},
         "X2",
         true},
    };
    for (const auto& c : cases) {
        auto* icon = Open<Art::ArtDivoVaruvIconPrefab>(Art::IconPath);
        ASSERT_TRUE(icon) << c.what;
        Replay(*icon, c.last, c.cur, c.progress, c.withLast, c.list);
        // The duration is asked for after Replay because it depends on the progress state written
        // there: without milestones it covers the badge alone. The extra half second allows for
        // rounding to frames.
        Seconds(icon->GetIconAnimDuration(c.list, c.last != c.cur) + 0.5f);
        EXPECT_EQ(icon->Played(), c.played) << c.what;
        EXPECT_EQ(icon->BadgeText(), c.badge) << c.what;
        EXPECT_EQ(icon->ParticleShown(), c.particle && c.played.back() == "change") << c.what;
        // Clears the finished icon away, and the next frame lets the removal take effect, so the
        // following case starts from a fresh instance with no keys written.
        engine::Object::Destroy(icon->GetGameObject()->Parent());
        Frames(1);
    }
}

TEST_F(DivoVaruvViewsTest, TheIconsDurationCoversItsBarsAndBadge) {
    auto* icon = Open<Art::ArtDivoVaruvIconPrefab>(Art::IconPath);
    ASSERT_TRUE(icon);
    auto& bar = icon->divoVaruvProgress;
    auto& badge = icon->divoVaruvIconMultiply;
    // Two full bars and a half one, 15 of 30. The full ones each cost the fill time plus the two
    // intervals, and the last costs half the fill time with no interval after it.
    const auto three = Bars({{10, 10}, {20, 20}, {15, 30}});
    EXPECT_FLOAT_EQ(
        bar.GetProgressAnimDuration(three),
        2 * (bar.duration + bar.nextProgressInterval + bar.particleInterval) + bar.duration * 0.5f);
    // Without milestones the badge is all there is; without an animator its clips last 0.
    EXPECT_FLOAT_EQ(icon->GetIconAnimDuration(three, true),
                    badge.changeMultiplyInterval + badge.hideInterval);
    EXPECT_FLOAT_EQ(icon->GetIconAnimDuration(three, false), badge.changeMultiplyInterval);
    // Turns the milestones on. The same three bars then count in full, and the bar's own time, the
    // hiding and the pause before the badge are added to the badge's interval.
    Replay(*icon, "X1", "X1", true, true, Bars({{4, 10}}));
    EXPECT_FLOAT_EQ(icon->GetIconAnimDuration(three, false),
                    bar.GetProgressAnimDuration(three) + icon->progressAnimTime + icon->hideInterval +
                        icon->multiplyInterval + badge.changeMultiplyInterval);
    // With the milestones still on, an empty list falls back to the badge's interval, so none of
    // the bar's extra times are added when there is no bar to play.
    EXPECT_FLOAT_EQ(icon->GetIconAnimDuration({}, false), badge.changeMultiplyInterval);
    EXPECT_FLOAT_EQ(badge.multiply->GetMaterialFloat("_StencilComp"), 7) << "the badge draws inside the mask";
}

TEST_F(DivoVaruvViewsTest, RowsShowBadgesForTheTopPlacesAndNumbersBelow) {
    // The popup's overlay is a row made from the table's cell of the player.
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view && view->Overlay());
    auto* row = view->Overlay();
    struct Case {
        std::int32_t rank;
        int badge;
        std::string text;
    };
    // The badge is a zero-based index and -1 means none, so place 1 shows badge 0 and place 3
    // shows badge 2. From 4 on the number itself is shown. Zero and negative ranks count as
    // unplaced and show neither.
    for (const auto& c :
         std::vector<Case>{{1, 0, "1st"}, {3, 2, "3rd"}, {4, -1, "4"}, {0, -1, ""}, {-2, -1, ""}}) {
        row->SetRanking(c.rank);
        EXPECT_EQ(row->BadgeShown(), c.badge) << c.rank;
        EXPECT_EQ(row->RankText(), c.text) << c.rank;
    }
    // A row still in its place before the climb shows the rank above and the prize it had.
    Def::RankingData data;
    // Place 1 is the edge case: the rank above it would be 0, which is drawn as no text and no
    // badge. The prize comes from AnimRewardData, hence type 77, and the content sits one row
    // pitch away from its final position.
    data.Ranking = 1;
    data.AnimState = true;
    data.ShowState = true;
    data.AnimRewardData = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(
        ArtActivityDivoVaruv::Def::RewardData{77, {}});
    row->SetRankingData(data);
    EXPECT_EQ(row->RankText(), "");
    EXPECT_EQ(row->BadgeShown(), -1);
    EXPECT_EQ(row->RewardTypeShown(), 77);
    EXPECT_FLOAT_EQ(row->ContentOffset(), Art::ArtRankingItemUIPrefab::RowPitch);
    EXPECT_FALSE(row->OnRewardClick()) << "no reward text to show";
    EXPECT_FALSE(row->OnItemClick()) << "no team to show";
}

// Builds a board with places 1 to `rows` in order and collect counts falling from 100. `self` is a
// one-based place; its row is named "You" and marked as the player's. The first three places get
// reward types 1000 to 1002 and the rest type 0, which the finish panel test relies on for its
// prize and no-prize cases.
Def::RankingList Board(int rows, int self) {
    Def::RankingList list;
    for (int i = 0; i < rows; ++i) {
        Def::RankingData row;
        row.Ranking = i + 1;
        row.PlayerName = i + 1 == self ? "You" : "Bot" + std::to_string(i + 1);
        row.CollectCount = std::to_string(100 - i);
        row.RewardData = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(
            ArtActivityDivoVaruv::Def::RewardData{i < 3 ? 1000 + i : 0, {}});
        row.IsMySelf = i + 1 == self;
        list.push_back(row);
    }
    return list;
}

// Writes the keys of the player's climb from place `from` to place `to` on a board of `rows`;
// `selfOut`, when given, takes the player's own record as written.
void StartClimb(Art::ArtDivoVaruvUIPrefab& view, int rows, int from, int to,
                Def::RankingData* selfOut = nullptr) {
    // The ASSERT below leaves only this helper when it fails, not the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which stops them before they work with a
    // climb that never began.
    auto& data = *view.Data();
    const auto& s = view.Scheme();
    // The board is built with the player already at the new place; the old place enters only
    // through the index from - 1. Places are one-based here and indices zero-based, so a climb
    // from 25 to 5 passes 24 and 4.
    auto list = Board(rows, to);
    auto last = ZurActivityDivoVaruv::GetLastRankingData(list, from - 1, to - 1, true);
    ZurActivityDivoVaruv::SetAnimData(list, from - 1, to - 1, false, true);
    auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, to - 1, false);
    ASSERT_TRUE(last && self);
    s.selfRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*self));
    s.rankingDataList.Set(nullptr, data, Logic::Object::Make<Def::RankingList>(list));
    // Written after the player's record and the list, so both are in the view when this key starts
    // the climb. The start happens within the write itself: a caller sees Climbing() true without
    // running a frame.
    s.lastRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*last));
    if (selfOut) *selfOut = *self;
}

TEST_F(DivoVaruvViewsTest, TheFinishPanelShowsThePlaceAndItsPrizeOrNone) {
    // Place 2 is among the three that Board gives a prize and place 5 is not, so the loop covers
    // both sides of the panel.
    for (int place : {2, 5}) {
        auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
        ASSERT_TRUE(view);
        auto& data = *view->Data();
        const auto& s = view->Scheme();
        // Measured before any key is written, since the finish key changes it. The later check
        // expects exactly FinishShrink less, which also shows that a true hasProgress leaves the
        // height alone.
        const float area = view->AreaHeight();
        auto list = Board(8, place);
        auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, place - 1, true);
        // The current multiplier is 3 in a list of five, so the third slot reads "x3" and the
        // other four stay blank.
        s.multiplyData.Set(nullptr, data,
                           Logic::Object::Make<Def::MultiplyData>(Def::MultiplyData{3, {1, 2, 3, 4, 5}}));
        s.hasProgress.Set(nullptr, data, Logic::Object(true));
        s.selfRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*self));
        s.isFinish.Set(nullptr, data, Logic::Object(true));
        Frames(1);
        EXPECT_EQ(view->finishLevel->GetText(), "#" + std::to_string(place));
        const bool prize = place <= 3;
        EXPECT_EQ(view->finishCurrency->GetGameObject()->ActiveSelf(), prize) << place;
        EXPECT_EQ(view->finishNotReward->GetGameObject()->ActiveSelf(), !prize) << place;
        EXPECT_NEAR(view->AreaHeight(), area - Art::ArtDivoVaruvUIPrefab::FinishShrink, 1e-4);
        EXPECT_EQ(view->SlotTexts(), (std::vector<std::string>{"", "", "x3", "", ""}))
            << "only the current step";
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

// "isFinish" never written hides the running race's objects and leaves the finish panel as the
// asset has it (hidden); written false or true shows one side and hides the other.
TEST_F(DivoVaruvViewsTest, TheFinishKeyShowsTheRunningOrTheFinishedSide) {
    struct Case {
        const char* what;
        // Three states rather than two: an empty optional means the key isn't written at all,
        // which differs from writing false. In that case neither side is shown.
        std::optional<bool> finish;
        bool running, finished;
    };
    const Case cases[] = {{"never written", std::nullopt, false, false},
                          {"false", false, true, false},
                          {"true", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
        ASSERT_TRUE(view);
        // No frame runs between this write and the checks, so the bound objects have to switch
        // within the write.
        if (c.finish) view->Scheme().isFinish.Set(nullptr, *view->Data(), Logic::Object(*c.finish));
        for (const char* name : {"Active", "DescObj"})
            EXPECT_EQ(Under(view->GetGameObject(), name)->ActiveSelf(), c.running) << name;
        EXPECT_EQ(Under(view->GetGameObject(), "Finish")->ActiveSelf(), c.finished);
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

TEST_F(DivoVaruvViewsTest, AClimbMovesThePlayerUpAndHandsEachPassedRankOver) {
    struct Case {
        int rows, from, to;
    };
    // One place; a climb over the whole list to the top, where the list cannot scroll further.
    for (const auto& c : std::vector<Case>{{10, 5, 4}, {30, 30, 1}}) {
        auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
        ASSERT_TRUE(view);
        ASSERT_NO_FATAL_FAILURE(StartClimb(*view, c.rows, c.from, c.to));
        Frames(1);
        ASSERT_TRUE(view->Climbing());
        // Both cases start below the top three, so the overlay shows the old place as a plain
        // number, "5" and "30".
        EXPECT_EQ(view->Overlay()->RankText(),
                  std::to_string(c.from).size() == 1 && c.from <= 3 ? "" : std::to_string(c.from));
        EXPECT_FALSE(view->ItemAt(c.to - 1)->ShowState) << "the player's own row waits for the overlay";
        // The player's new row may lie outside the window when the climb starts, as with place 1
        // while the table stands at place 30. It then has no cell, and its record, checked above,
        // is all there is to look at.
        if (auto* own = view->RowAt(c.to - 1)) {
            EXPECT_FALSE(own->ContentShown());
        }
        // Gives the climb up to 1200 frames, or 20 seconds of engine time. One that never ends
        // leaves the loop at that limit and fails the next check instead of hanging the test.
        for (int i = 0; i < 20 * 60 && view->Climbing(); ++i) Frames(1);
        EXPECT_FALSE(view->Climbing());
        EXPECT_FALSE(view->Overlay()->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(view->ItemAt(c.to - 1)->ShowState);
        ASSERT_TRUE(view->RowAt(c.to - 1)) << "the climb ends on the player's row";
        EXPECT_TRUE(view->RowAt(c.to - 1)->ContentShown());
        // Rows without a cell now are checked by their records, which a cell shows when it comes.
        for (int rank = c.to + 1; rank <= c.from; ++rank) {
            EXPECT_FALSE(view->ItemAt(rank - 1)->AnimState) << "rank " << rank << " slid into its place";
            EXPECT_EQ(view->ItemAt(rank - 1)->Ranking, rank);
            if (auto* row = view->RowAt(rank - 1)) {
                EXPECT_FLOAT_EQ(row->ContentOffset(), 0) << "rank " << rank;
                EXPECT_EQ(row->Record().Ranking, rank);
            }
        }
        engine::Object::Destroy(view->GetGameObject());
        Frames(1);
    }
}

TEST_F(DivoVaruvViewsTest, TheClimbsStepsFollowTheCurvesOfItsAsset) {
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view);
    ASSERT_NO_FATAL_FAILURE(StartClimb(*view, 30, 25, 5));
    // Runs 31 frames, few enough that a climb of 20 places is still going when the durations are
    // read.
    Seconds(0.5f);  // past the waits before the first step
    ASSERT_TRUE(view->Climbing());
    // The asset's step time 0.15 s falls to a half at 20 places and to 0.3 from 40 on.
    struct Length {
        int distance;
        float seconds;
    };
    // Between the curve's points the factor is interpolated: 10 places lie halfway from 1 to 0.5,
    // so 0.15 × 0.75 = 0.1125, and 30 lie halfway from 0.5 to 0.3, so 0.15 × 0.4 = 0.06. Past 40
    // the factor stays at 0.3, which is why 100 places give the same 0.045.
    for (const Length& c : std::vector<Length>{
             {0, 0.15f}, {10, 0.1125f}, {20, 0.075f}, {30, 0.06f}, {40, 0.045f}, {100, 0.045f}})
        EXPECT_NEAR(view->RealScrollTime(c.distance), c.seconds, 1e-5f) << c.distance << " places";
    // This climb of 20 places: its steps shorten to 0.6 of the first by its end.
    struct Step {
        int done;
        float seconds;
    };
    // The first step of 20 places takes 0.15 × 0.5 = 0.075 s. Halfway through the climb the factor
    // is 0.8, giving 0.06 s, and at the end 0.6, giving 0.045 s.
    for (const Step& c : std::vector<Step>{{0, 0.075f}, {10, 0.06f}, {20, 0.045f}})
        EXPECT_NEAR(view->GetNextRankDistanceDuration(c.done, 20), c.seconds, 1e-5f) << c.done << " steps";
    for (int i = 0; i < 20 * 60 && view->Climbing(); ++i) Frames(1);
    EXPECT_FALSE(view->Climbing());
}

// The text a row is expected to show: an ordinal for places 1 to 3, which carry a badge, and the
// plain number otherwise. The range check guards the index into the three labels.
std::string RankLabel(int rank) {
    static const char* const badges[] = {"1st", "2nd", "3rd"};
    return rank >= 1 && rank <= 3 ? badges[rank - 1] : std::to_string(rank);
}

TEST_F(DivoVaruvViewsTest, TheLeaderboardReusesItsCellsWhereverItScrolls) {
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view && view->uiTableView && view->artTableView);
    auto& data = *view->Data();
    const auto& s = view->Scheme();
    // The player stands at 20 of 30, below the window that opens at the list's top, so the row has
    // to be pinned to be seen.
    auto list = Board(30, 20);
    auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, 19, false);
    ASSERT_TRUE(self);
    s.selfRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(*self));
    s.rankingDataList.Set(nullptr, data, Logic::Object::Make<Def::RankingList>(list));
    Frames(1);
    const auto shown = view->Rows();
    EXPECT_GT(shown.size(), 8u);
    EXPECT_LT(shown.size(), 20u) << "only the window and its margin have cells";
    // The player's row, below the window, is pinned to the window's bottom.
    bool pinned = false;
    // Pinned rows are copies kept apart from the scrolling cells, so they are looked up here
    // rather than through RowAt. Inactive copies don't count, and the match needs both cell type 1
    // and the player's own rank.
    for (auto& [type, copy] :
         view->uiTableView->FixedCells(Corvane::UI::UITableViewCellFixedType::FixedBottom))
        if (copy->GetGameObject()->ActiveSelf())
            if (auto* row = copy->GetGameObject()->GetComponent<Art::ArtRankingItemUIPrefab>())
                pinned = pinned || (type == 1 && row->RankText() == "20");
    EXPECT_TRUE(pinned) << "the player's place stays in view";
    // A jump fills the new window before it empties the old one, so the first trip fills the pools.
    std::size_t made = 0;
    for (int trip = 0; trip < 2; ++trip) {
        // Long jumps in both directions plus both ends of the list. The trip ends at index 0,
        // where the table also stood at the start, so both trips begin from the same place and
        // their cell counts can be compared.
        for (int index : {10, 29, 0, 15, 29, 0}) {
            view->artTableView->ScrollToIndexImmediate(index);
            Frames(1);
            ASSERT_TRUE(view->RowAt(index)) << "row " << index << " scrolled into view";
            // Checks whichever rows have cells after the jump, not just the target. A recycled
            // cell that kept the record or the label of its former row would show up here as a
            // wrong rank.
            for (int i = 0; i < 30; ++i)
                if (auto* row = view->RowAt(i)) {
                    EXPECT_EQ(row->Record().Ranking, i + 1) << "after scrolling to " << index;
                    EXPECT_EQ(row->RankText(), RankLabel(i + 1)) << "after scrolling to " << index;
                }
        }
        if (trip == 0)
            made = view->uiTableView->CellsCreated();
        else
            EXPECT_EQ(view->uiTableView->CellsCreated(), made)
                << "scrolling again reuses the cells there are";
    }
}

TEST_F(DivoVaruvViewsTest, MilestoneCellsShowTheirMarksAndAreReusedByTheNextList) {
    auto* view = Open<Art::ArtDivoVaruvRewardUIPrefab>(Art::RewardViewPath);
    ASSERT_TRUE(view && view->uiTableView);
    struct Case {
        std::int32_t level;
        const char* state;
        bool first, end;
    };
    // The lists run from the highest level down. `first` marks the lowest milestone, which has no
    // line below it, and `end` the highest, with no line above. The second list has a single row
    // that is both, so both of its lines are hidden.
    const std::vector<std::vector<Case>> lists = {{{5, "lock", false, true},
                                                   {4, "next", false, false},
                                                   {3, "complete", false, false},
                                                   {2, "", true, false}},
                                                  {{1, "complete", true, true}}};
    std::size_t made = 0;
    for (const auto& cases : lists) {
        Def::RewardItemList items;
        // The reward and its contents are left empty, as this test looks at the marks and lines
        // alone.
        for (const auto& c : cases) items.push_back({c.level, c.state, c.first, c.end, nullptr, ""});
        view->Scheme().itemList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RewardItemList>(items));
        Frames(1);
        const auto rows = view->Rows();
        ASSERT_EQ(rows.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& c = cases[i];
            auto& row = *rows[i];
            const std::string what = std::to_string(c.level) + " '" + c.state + "'";
            EXPECT_EQ(row.levelSetText[0]->GetText(), std::to_string(c.level)) << what;
            EXPECT_EQ(row.lockObjSetActive[0]->ActiveSelf(), std::string(c.state) == "lock") << what;
            EXPECT_EQ(row.nextObjSetActive[0]->ActiveSelf(), std::string(c.state) == "next") << what;
            EXPECT_EQ(row.completeObjSetActive[0]->ActiveSelf(), std::string(c.state) == "complete") << what;
            EXPECT_EQ(row.upLineSetActive[0]->ActiveSelf(), !c.end) << what;
            EXPECT_EQ(row.downLineSetActive[0]->ActiveSelf(), !c.first) << what;
        }
        // Zero marks the first list, whose four rows set the count. The second list needs one row,
        // so it must not create a cell.
        if (made == 0)
            made = view->uiTableView->CellsCreated();
        else
            EXPECT_EQ(view->uiTableView->CellsCreated(), made) << "the next list takes the cells there are";
    }
}

TEST_F(DivoVaruvViewsTest, AClimbScrollsTheTableUpAndTheOverlayTakesEachPassedRankOnce) {
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view);
    ASSERT_NO_FATAL_FAILURE(StartClimb(*view, 30, 25, 5));
    ASSERT_TRUE(view->Climbing());
    // The scroll is 0 at the top of the list and grows downwards, so a climb makes it fall.
    const float start = view->ContentScroll();
    EXPECT_GT(start, 10) << "the table opens at the place last shown";
    ASSERT_TRUE(view->RowAt(24)) << "the old place has its cell";
    // Starts with the old place, so the finished list holds 21 entries for 20 steps, from "25"
    // down to "5".
    std::vector<std::string> ranks{view->Overlay()->RankText()};
    float scroll = start;
    bool upOnly = true;
    const std::size_t made = view->uiTableView->CellsCreated();
    std::set<int> cameIntoView;
    // Sampling once a frame is fine enough to catch each rank: the steps of this climb take from
    // 0.075 s down to 0.045 s, about 4.5 to 2.7 frames. Steps shorter than a frame would skip
    // entries and break the comparison below.
    for (int i = 0; i < 20 * 60 && view->Climbing(); ++i) {
        Frames(1);
        // Collects the places above the old one that had a cell at some point. A set counts a row
        // once however many frames it stays in view.
        for (const auto& row : view->Rows())
            if (row->Record().Ranking < 25) cameIntoView.insert(row->Record().Ranking);
        // The overlay is hidden when the climb ends, so its text counts only while it is active. A
        // rank that returned after another one had followed would be added again and fail the
        // exact comparison.
        if (view->Overlay()->GetGameObject()->ActiveSelf() && view->Overlay()->RankText() != ranks.back())
            ranks.push_back(view->Overlay()->RankText());
        upOnly = upOnly && view->ContentScroll() <= scroll + 1e-4f;
        scroll = view->ContentScroll();
    }
    EXPECT_FALSE(view->Climbing());
    std::vector<std::string> expected;
    for (int rank = 25; rank >= 5; --rank) expected.push_back(std::to_string(rank));
    EXPECT_EQ(ranks, expected) << "one hand-over per passed row, in order";
    EXPECT_TRUE(upOnly) << "the table only scrolls towards the top";
    EXPECT_NEAR(view->ContentScroll(), 0, 1e-3f) << "20 places from row 25 reach the list's top";
    // New cells must come to less than half of the rows seen. Doubling the left side keeps the
    // comparison in whole numbers.
    EXPECT_LT(2 * (view->uiTableView->CellsCreated() - made), cameIntoView.size())
        << "most rows that scroll in take cells the table recycled";
}

TEST_F(DivoVaruvViewsTest, OnlyALockedMilestoneAnswersATap) {
    auto* view = Open<Art::ArtDivoVaruvRewardUIPrefab>(Art::RewardViewPath);
    ASSERT_TRUE(view);
    auto reward = [](int type) {
        return std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(
            ArtActivityDivoVaruv::Def::RewardData{type, {}});
    };
    // Three locked rows that differ in reward, then the next milestone. The first answers with its
    // box contents, the second with the hint about doubled rewards and the third with the general
    // hint, so the answer depends on the reward as well as on the state.
    Def::RewardItemList items = {{4, "lock", false, true, reward(901), "901|100_50"},
                                 {3, "lock", false, false, reward(810), ""},
                                 {2, "lock", false, false, reward(100), ""},
                                 {1, "next", true, false, reward(100), ""}};
    view->Scheme().itemList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RewardItemList>(items));
    Frames(1);
    ASSERT_EQ(view->Rows().size(), 4u);
    EXPECT_EQ(view->ScrolledIndex(), 3) << "scrolled to the next milestone";
    EXPECT_EQ(view->Rows()[0]->OnItemClick(), "901|100_50");
    EXPECT_EQ(view->Rows()[1]->OnItemClick(),
              "level reward for tournaments and events will be doubled for a limited time!");
    EXPECT_EQ(view->Rows()[2]->OnItemClick(),
              "Collect more targets to unlock the stage and get this reward!");
    EXPECT_EQ(view->Rows()[3]->OnItemClick(), "");
    // Takes away the list's one "next" entry and writes the list again. The scroll target then has
    // to go back to 0 rather than keep the 3 from the previous list.
    items[3].State = "";
    view->Scheme().itemList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RewardItemList>(items));
    EXPECT_EQ(view->ScrolledIndex(), 0) << "without a next milestone the list starts at its top";
}

// Tapped through the event system, a locked milestone opens the text bubble with its hint, or the
// reward bubble with its box's contents; the others open none.
TEST_F(DivoVaruvViewsTest, ATappedLockedMilestoneOpensItsBubble) {
    using Infrastructure::Bubble::BubbleManager;
    // The bubble names must be registered with a provider before the first tap, because the
    // manager looks a bubble up by its name when a row asks for it.
    auto provider = std::make_shared<ArtCore::testing::CountingProvider>();
    BubbleManager::Instance().Initialize([] {});
    BubbleManager::Instance().RegisterPrefabPath("ArtAssetBubble", provider);
    BubbleManager::Instance().RegisterPrefabPath("ArtTextBubble", provider);
    auto* view = Open<Art::ArtDivoVaruvRewardUIPrefab>(Art::RewardViewPath);
    ASSERT_TRUE(view);
    auto reward = [](int type) {
        return std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(
            ArtActivityDivoVaruv::Def::RewardData{type, {}});
    };
    Def::RewardItemList items = {{3, "lock", false, true, reward(901), "901|100_50"},
                                 {2, "lock", false, false, reward(100), ""},
                                 {1, "complete", true, false, reward(100), ""}};
    view->Scheme().itemList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RewardItemList>(items));
    Frames(1);
    ASSERT_EQ(view->Rows().size(), 3u);
    struct Case {
        std::size_t row;
        const char* bubble;  // null: none
        std::string text;
    };
    const Case cases[] = {
        {0, "ArtAssetBubble", "901|100_50"},
        {1, "ArtTextBubble", "Collect more targets to unlock the stage and get this reward!"},
        {2, nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Closes the bubble of the case before. Without this the completed milestone, which should
        // open none, would find the previous one still current.
        BubbleManager::Instance().Controller()._HideBubble();
        Frames(1);
        Tap(view->Rows()[c.row]->GetGameObject()->Child(0));
        auto* bubble = BubbleManager::Instance().Controller().CurrentBubble();
        // Compares presence first, so the `continue` below is reached only when no bubble was
        // expected and none came.
        ASSERT_EQ(bubble != nullptr, c.bubble != nullptr);
        if (!bubble) continue;
        const auto param = bubble->GetParam();
        EXPECT_EQ(param->BubbleName(), c.bubble);
        // The parameter's concrete type tells the two kinds of bubble apart, and each keeps its
        // content in a different field. Any other type fails the case, so a wrong bubble can't
        // pass unnoticed.
        if (const auto* text = dynamic_cast<const ArtCore::ArtTextBubbleParam*>(param.get()))
            EXPECT_EQ(text->Text, c.text);
        else if (const auto* asset = dynamic_cast<const ArtCore::ArtAssetBubbleParam*>(param.get()))
            EXPECT_EQ(asset->Reward, c.text);
        else
            ADD_FAILURE() << "an unexpected bubble";
    }
}

TEST_F(DivoVaruvViewsTest, TheRulesInviteATapOnlyAfterTheirIntroEachTimeTheyShow) {
    auto* view = Open<Art::ArtDivoVaruvRuleUIPrefab>(Art::RuleViewPath);
    ASSERT_TRUE(view);
    // The second showing matters because the first ends with the invitation visible: after the
    // popup is switched off and on it has to be hidden again and wait through the whole intro once
    // more.
    for (int showing = 0; showing < 2; ++showing) {
        if (showing) {
            view->GetGameObject()->SetActive(false);
            view->GetGameObject()->SetActive(true);
        }
        Frames(1);
        EXPECT_FALSE(view->continueObj->GetGameObject()->ActiveSelf()) << showing;
        Seconds(view->introSeconds);
        EXPECT_TRUE(view->continueObj->GetGameObject()->ActiveSelf()) << showing;
    }
}

// The area keeps its top edge and its margin to the panel's bottom: a taller screen shows more
// rows, a pad keeps the designed area; the later area changes add up with the fit.
TEST_F(DivoVaruvViewsTest, TheLeaderboardAreaFitsTheScreensHeight) {
    struct Case {
        const char* what;
        int width, height;
        float grownPixels;  // of the popup's canvas
    };
    // The expected growth follows from a 720 × 1280 canvas scaled by the smaller of the two
    // ratios. At 1080 × 2340 the scale is 1.5 and the canvas 1560 high, 280 more than designed;
    // 1440 × 3120 gives scale 2 and again 1560. On the pad the height decides: 2048 / 1280 = 1.6,
    // so nothing is added.
    const Case cases[] = {{"phone as designed", 1080, 1920, 0},
                          {"tall phone", 1080, 2340, 280},
                          {"tall phone, more pixels", 1440, 3120, 280},
                          {"pad", 1536, 2048, 0}};
    float designed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is set before the camera and the popup are created, since the area is fitted to
        // the screen while the popup opens.
        engine::ui::Screen::SetSize(c.width, c.height);
        auto* camera = ArtCore::ArtScreen::CreateSceneCamera("Camera");
        auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
        ASSERT_TRUE(view && view->scrollRenderer && view->uiTableView);
        // Taken from the first case, which must therefore be one without growth. The later cases
        // are measured against it.
        if (designed == 0) designed = view->AreaHeight();
        // Heights are in table units, so the canvas pixels are divided by the pixels of a unit.
        const float grown = c.grownPixels / Art::ArtDivoVaruvUIPrefab::UnitPixels;
        EXPECT_NEAR(view->AreaHeight(), designed + grown, 1e-3f);
        EXPECT_NEAR(view->uiTableView->GetViewSize().y, view->AreaHeight(), 1e-3f) << "the table's window";
        // Screen pixels of a canvas pixel, and the area's bottom margin in canvas pixels.
        const float scale = std::min(c.width / 720.0f, c.height / 1280.0f);
        const auto area = view->scrollRenderer->GetRectTransform()->WorldRect();
        const auto panel =
            engine::ui::RectTransform::Ensure(Under(view->GetGameObject(), "Panel"))->WorldRect();
        // World y grows upwards, so the difference of the two y values is the margin at the
        // bottom, and the margin at the top needs the heights as well. Dividing by the scale turns
        // screen pixels into canvas pixels, so 70 and 390 hold for the four screens.
        EXPECT_NEAR((area.y - panel.y) / scale, 70, 0.5f) << "the area ends above the finish panel";
        EXPECT_NEAR((panel.y + panel.height - area.y - area.height) / scale, 390, 0.5f)
            << "and keeps its top";
        if (c.grownPixels > 0) {
            // Without milestones the area gains HasProgressGrow. It has to come on top of the
            // growth from the fit, not replace it.
            view->Scheme().hasProgress.Set(nullptr, *view->Data(), Logic::Object(false));
            EXPECT_NEAR(view->AreaHeight(), designed + grown + Art::ArtDivoVaruvUIPrefab::HasProgressGrow,
                        1e-3f);
        }
        engine::Object::Destroy(view->GetGameObject());
        engine::Object::Destroy(camera);
        Frames(1);
        // Drops the shared layout state along with the screen it belonged to, before the next case
        // sets another size.
        Infrastructure::Layout::LayoutControl::ResetForTests();
    }
}

// A drag on the leaderboard moves it by the finger's way, although the popup is laid out in
// canvas pixels and its table in units of 30 of them.
TEST_F(DivoVaruvViewsTest, ADragMovesTheLeaderboardByTheFingersWay) {
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view);
    auto list = Board(30, 20);
    // The same index is given twice, for a player who hasn't moved, so no climb is prepared and
    // the rows show their content right away.
    ZurActivityDivoVaruv::SetAnimData(list, 19, 19, false, true);
    auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, 19, false);
    view->Scheme().selfRankingData.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RankingData>(*self));
    view->Scheme().rankingDataList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RankingList>(list));
    Frames(1);
    ASSERT_TRUE(view->RowAt(2) && view->RowAt(2)->ContentShown());
    const float start = view->ContentScroll();
    const auto from = Centre(view->RowAt(2)->Content());
    events->InjectPointerDown(from);
    Frames(1);
    // Fifteen moves of 10 pixels, 150 in all, one per frame, so the table follows a steady drag
    // rather than a single jump. Upwards is the direction that scrolls towards the lower places.
    for (int i = 1; i <= 15; ++i) {
        events->InjectPointerMove({from.x, from.y + 10.0f * static_cast<float>(i)});
        Frames(1);
    }
    // Screen pixels of a table unit: 30 canvas pixels at the canvas's scale of 1.5.
    const float moved = (view->ContentScroll() - start) * Art::ArtDivoVaruvUIPrefab::UnitPixels * 1.5f;
    EXPECT_GT(moved, 130) << "the drag starts past the press's threshold";
    EXPECT_LE(moved, 150.5f) << "then keeps to the pointer";
    events->InjectPointerUp({from.x, from.y + 150});
    Frames(1);
}

// While the player's row climbs, a mask over the popup takes every tap; afterwards the close
// button answers again.
TEST_F(DivoVaruvViewsTest, TheClimbTakesNoTapsUntilItEnds) {
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->AnimMaskShown());
    int closes = 0;
    view->onCloseBtnClick.Add([&closes](const auto&, const auto&) { ++closes; });
    Def::RankingData self;
    ASSERT_NO_FATAL_FAILURE(StartClimb(*view, 10, 8, 4, &self));
    ASSERT_TRUE(view->Climbing());
    EXPECT_TRUE(view->AnimMaskShown());
    auto* close = Under(view->GetGameObject(), "CloseButton");
    ASSERT_TRUE(close);
    // The tap takes three frames, short against a climb of four places, so the mask is still up
    // when the pointer is released.
    Tap(close);
    EXPECT_EQ(closes, 0) << "the mask took the tap";
    for (int i = 0; i < 20 * 60 && view->Climbing(); ++i) Frames(1);
    EXPECT_FALSE(view->AnimMaskShown());
    Tap(close);
    EXPECT_EQ(closes, 1);
    // The place last shown is the place now: no climb, the overlay as it was; none: it hides.
    auto& data = *view->Data();
    const auto& s = view->Scheme();
    // Here the last place is the player's current record, taken from StartClimb. Equal places must
    // neither start a climb nor raise the mask.
    s.lastRankingData.Set(nullptr, data, Logic::Object::Make<Def::RankingData>(self));
    EXPECT_FALSE(view->Climbing());
    EXPECT_FALSE(view->AnimMaskShown());
    // The climb left the overlay hidden, so it is switched on by hand. Otherwise the check that an
    // empty last record hides it would pass without anything happening.
    view->Overlay()->GetGameObject()->SetActive(true);
    s.lastRankingData.Set(nullptr, data, Logic::Object());
    EXPECT_FALSE(view->AnimMaskShown());
    EXPECT_FALSE(view->Overlay()->GetGameObject()->ActiveSelf());
}

// A tap on a row's prize shows its reward bubble; a tap elsewhere on the row shows the team card of
// a player with a team; rows without either show nothing.
TEST_F(DivoVaruvViewsTest, ARowsTapsShowItsRewardAndTeamBubbles) {
    using Infrastructure::Bubble::BubbleManager;
    auto provider = std::make_shared<ArtCore::testing::CountingProvider>();
    BubbleManager::Instance().Initialize([] {});
    BubbleManager::Instance().RegisterPrefabPath("ArtAssetBubble", provider);
    BubbleManager::Instance().RegisterPrefabPath("BubbleViewTeam", provider);
    auto* view = Open<Art::ArtDivoVaruvUIPrefab>(Art::MainViewPath);
    ASSERT_TRUE(view);
    auto list = Board(10, 8);
    // One row gets reward contents and another a team, and the third tapped row gets neither. The
    // player's own row, index 7, stays out of the way of the taps on rows 0 to 2.
    list[0].RewardInfo = "1000_300";
    list[1].TeamId = "clan-7";
    list[1].TeamName = "Gulls";
    ZurActivityDivoVaruv::SetAnimData(list, 7, 7, false, true);
    auto self = ZurActivityDivoVaruv::GetSelfRankingData(list, 7, false);
    view->Scheme().selfRankingData.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RankingData>(*self));
    view->Scheme().rankingDataList.Set(nullptr, *view->Data(), Logic::Object::Make<Def::RankingList>(list));
    Frames(1);
    auto shown = [] {
        auto* bubble = BubbleManager::Instance().Controller().CurrentBubble();
        return bubble ? bubble->GetParam() : nullptr;
    };
    struct Case {
        int row;
        const char* part;
        const char* bubble;  // null: none
    };
    // The crossed cases show that the two parts of a row are independent: a tap on the name of row
    // 0 doesn't open its reward, and a tap on the prize of row 1 doesn't open its team card. Row 1
    // has a reward type from Board but no RewardInfo, and that alone opens no bubble.
    const Case cases[] = {
        {0, "Reward", "ArtAssetBubble"}, {1, "Name", "BubbleViewTeam"}, {0, "Name", nullptr},
        {1, "Reward", nullptr},          {2, "Reward", nullptr},        {2, "Name", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.part);
        BubbleManager::Instance().Controller()._HideBubble();
        Frames(1);
        ASSERT_TRUE(view->RowAt(c.row));
        Tap(Under(view->RowAt(c.row)->GetGameObject(), c.part));
        const auto param = shown();
        ASSERT_EQ(param != nullptr, c.bubble != nullptr);
        if (!param) continue;
        EXPECT_EQ(param->BubbleName(), c.bubble);
        if (const auto* asset = dynamic_cast<const ArtCore::ArtAssetBubbleParam*>(param.get())) {
            EXPECT_EQ(asset->Reward, "1000_300");
        } else {
            const auto* team = dynamic_cast<const ArtCore::ArtTeamBubbleParam*>(param.get());
            ASSERT_TRUE(team);
            EXPECT_EQ(team->Data, "clan-7");
            // The team card hangs on the content of the tapped row, so it is tied to that row and
            // not to the popup.
            EXPECT_EQ(team->BubbleParent(), view->RowAt(c.row)->Content()->GetTransform());
        }
    }
}

TEST(DivoVaruvHomeIcon, TheIconCountsToTheEndOnTheLocalClockAndThenReadsFinished) {
    using Plugin = ZurActivityDivoVaruv::DivoVaruvHomeIconPlugin;
    // The plain TEST needs no fixture: the record is computed from the values passed in, with the
    // current time as an argument, so no engine or clock takes part.
    const QxFramework::DateTime end(2026, 7, 24, 10, 0, 0);
    struct Case {
        std::int32_t location;
        std::string mask;
    };
    // Places 1 to 3 map to a mask each, and 7 stands for a value outside them, which falls back to
    // "Top".
    for (const auto& c : std::vector<Case>{{1, "Top"}, {2, "Left"}, {3, "Right"}, {7, "Top"}}) {
        const auto running =
            Plugin::IconDataOf(41, end, QxFramework::DateTime(2026, 7, 22, 9, 0, 0), c.location);
        EXPECT_EQ(running.AngleMaskDirection, c.mask) << c.location;
        EXPECT_EQ(running.StatusUiType, "Countdown");
        // Wall-clock seconds, whatever the device's zone.
        EXPECT_EQ(running.CountdownTime, 1784887200);
    }
    // The current time equals the end exactly, so this pins the boundary: the activity counts as
    // finished at that very second, not one later.
    const auto over = Plugin::IconDataOf(41, end, end, 3);
    EXPECT_EQ(over.StatusUiType, "Activity");
    EXPECT_EQ(over.StatusText, "finished");
}

}  // namespace
