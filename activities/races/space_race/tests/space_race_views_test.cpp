// The packaged Space Race views headless: the rank popup's "items" key binds the rows (generated
// views of their own, in both looks) and starts their flights, and a rocket that rushes into its row's goal
// writes "actionOnRushEnd"
// {"isSelf": ...} into the popup's data, which raises the view's OnRushEnd; the icon's effect
// layers play their look's effects from their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_entrance_components.h"
#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_icon.h"
#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_tracks.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using ActivitySpaceRace::SpaceItem;

// Builds a row's player on a track of three counts. In these tests a run that ends at 3 rushes
// into the goal (2 to 3, 1 to 3), while one that ends lower, such as 0 to 2, only climbs. Fields
// not set here keep SpaceItem's defaults, so a test that needs a logo or the leader's mark sets
// them itself.
SpaceItem Item(bool self, std::int32_t start, std::int32_t end) {
    SpaceItem item;
    item.IsSelf = self;
    item.Name = self ? "You" : "Bot";
    item.AniStartCount = start;
    item.AniEndCount = end;
    item.MaxCount = 3;
    return item;
}

// Reads "isSelf" as text. A value that is no dictionary, lacks the key or holds another type comes
// back as a marker that equals neither "0" nor "1", so a comparison fails with a readable message
// instead of dereferencing null.
std::string IsSelfOf(const Logic::Object& value) {
    const auto* map = value.As<Logic::Dictionary>();
    const Logic::Object entry = map ? map->Get("isSelf") : Logic::Object{};
    const auto* text = entry.As<std::string>();
    return text ? *text : std::string("(not a text)");
}

// Registers the component types before a test loads a packaged view, since the tests look those
// components up on the instantiated objects. A derived fixture has to call this SetUp before its
// own Load.
class SpaceRaceViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The coroutine state is reached through a static call and shared by the tests in the
        // process. Resetting it here and in TearDown keeps one test's running flights out of the
        // next.
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        ActivitySpaceRace::RegisterSpaceRacePopups();
        // The entrance icon's own parts: the entrance's fly-in views and the icon's art view.
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        ActivitySpaceRace::RegisterSpaceRaceIcon();
    }
    void TearDown() override { RuvelCoroutine::ResetForTests(); }
    // Instantiates a packaged view without a parent and runs one frame before handing it over. The
    // fixture keeps no pointer to it, so a test that wants it gone earlier than the engine
    // destroys it itself.
    engine::GameObject* Load(const char* asset) {
        auto* view = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() /
                                                   "Catalog/Packages/art.space.race.activity" / asset)
                         ->Instantiate(nullptr);
        engine_.RunFrames(1);
        return view;
    }

    // Built anew for each test with the fixture: it exists before SetUp and outlasts TearDown, so
    // the coroutine reset happens while the engine is still there.
    engine::Engine engine_;
};

class SpaceRaceRankViewTest : public SpaceRaceViewsTest {
protected:
    void SetUp() override {
        SpaceRaceViewsTest::SetUp();
        rank_ =
            Load("Assets/Art/ArtSpaceRaceRank.prefab")->GetComponent<ArtSpaceRace::Art::ArtSpaceRacePopup>();
    }
    // Writes the rows' players through the "items" key, as one object holding the whole vector. No
    // frame is run here: the test below reads the bound rows straight afterwards, so the binding
    // has to act within Set.
    void Bind(std::vector<SpaceItem> items) {
        rank_->Scheme().items.Set(nullptr, *rank_->Data(),
                                  Logic::Object::Make<std::vector<SpaceItem>>(std::move(items)));
    }

    ArtSpaceRace::Art::ArtSpaceRacePopup* rank_ = nullptr;
};

TEST_F(SpaceRaceRankViewTest, EachRushIntoItsGoalReportsWhoseRowItWas) {
    ASSERT_TRUE(rank_ && rank_->Data()) << "the generated view on the packaged asset";
    std::vector<std::string> reports;
    rank_->OnRushEnd().Add([&reports](const std::shared_ptr<Logic::Pb::IRouteContext>&,
                                      const Logic::Object& value) { reports.push_back(IsSelfOf(value)); });
    // A bot rushes from 2, the player from 1, one bot only climbs; the rest of the rows stay.
    Bind({Item(false, 2, 3), Item(true, 1, 3), Item(false, 0, 2)});
    // Three items go to rows 0 to 2, so row 3 is the first one past them. The at() calls throw on
    // a missing row instead of reading beyond the list.
    const auto& rows = rank_->itemsBindViewListData.at(0)->spaceViewList;
    auto* own = ActivitySpaceRace::RowOf(rows.at(1));
    ASSERT_TRUE(own && own->RowItem() && own->RowItem()->IsSelf) << "the key bound the rows in order";
    EXPECT_FALSE(ActivitySpaceRace::RowOf(rows.at(3))->RowItem())
        << "rows past the items keep what they showed";
    // The wait is bounded, so a report that does not come fails the test instead of hanging it.
    ASSERT_TRUE(engine_.RunUntil([&reports] { return reports.size() >= 2; }, 60 * 10));
    // Taken before the sort, which loses the order of arrival. The two flights may end in either
    // order, and the data key holds one value, so it must match whichever report came last.
    const std::string last = reports.back();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{"0", "1"})) << "one report from each rushing row";
    EXPECT_EQ(
        IsSelfOf(ArtCore::ReadKey(ArtSpaceRace::Def::ISpacePopupPrefab::actionOnRushEnd, rank_->Data())),
        last)
        << "the last report is in the data";
    // Gives the row that climbs from 0 to 2 another 300 frames to finish, so that a late, wrong
    // report from it would be counted.
    engine_.RunFrames(60 * 5);
    EXPECT_EQ(reports.size(), 2u) << "a climb below the top reports nothing";
}

// The rows of both looks' packaged rank popups are generated views made as their look's class,
// each with its own "item": writing the popup's "items" shows each row's player look, name (as
// plain text), team logo and the leader's mark, and a row's rush end lands in its popup's data.
template <class Row, class Popup>
void CheckRows(engine::Engine& engine, Popup* popup) {
    // A failed ASSERT leaves only this function, not the test that called it, so the other look is
    // still checked.
    ASSERT_TRUE(popup && popup->Data());
    SpaceItem leader = Item(false, 0, 1);
    // The tags are there on purpose: the text must come back with them intact, which shows that
    // the name is displayed as written.
    leader.Name = "<b>Leader</b>";
    leader.TeamLogo = "Art/Teams/team_logo_1.png";
    leader.IsFirstRank = true;
    std::vector<SpaceItem> items{Item(true, 0, 1), leader};
    // The vector is copied into the key, not moved as in Bind, because the loops below compare the
    // rows with it.
    popup->Scheme().items.Set(nullptr, *popup->Data(), Logic::Object::Make<std::vector<SpaceItem>>(items));
    engine.RunFrames(1);
    const auto& rows = popup->itemsBindViewListData.at(0)->spaceViewList;
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The cast yields null when the row was made as the other look's class or as a plain base,
        // so it checks the row's type as well as giving access to its bound parts.
        auto* row = dynamic_cast<Row*>(ActivitySpaceRace::RowOf(rows[i]));
        ASSERT_TRUE(row && row->Data()) << "row " << i << " is its look's generated view";
        EXPECT_NE(row->Data(), popup->Data()) << "with keys of its own";
        EXPECT_EQ(row->Item(), items[i]) << "its \"item\" holds the row's player";
        const bool self = items[i].IsSelf;
        // Each bound list is checked for exactly one entry before its first element is read, here
        // and for the lists below.
        ASSERT_EQ(row->selfItemSetActive.size(), 1u);
        ASSERT_EQ(row->otherItemSetUnActive.size(), 1u);
        EXPECT_EQ(row->selfItemSetActive[0]->ActiveSelf(), self) << i;
        EXPECT_EQ(row->otherItemSetUnActive[0]->ActiveSelf(), !self) << i;
        ASSERT_EQ(row->nameTextSetText.size(), 1u);
        EXPECT_EQ(row->nameTextSetText[0]->GetText(), items[i].Name);
        EXPECT_FALSE(row->nameTextSetText[0]->SupportRichText()) << "a name's markup is not read";
        ASSERT_EQ(row->teamLogoSpriteSetSrc.size(), 1u);
        EXPECT_EQ(row->teamLogoSpriteSetSrc[0]->Src(), items[i].TeamLogo);
        ASSERT_EQ(row->firstMarkSetActive.size(), 1u);
        EXPECT_EQ(row->firstMarkSetActive[0]->ActiveSelf(), items[i].IsFirstRank) << i;
    }
    // A race with fewer players than rows: the rows left over name no leader.
    for (std::size_t i = items.size(); i < rows.size(); ++i) {
        auto* row = dynamic_cast<Row*>(ActivitySpaceRace::RowOf(rows[i]));
        ASSERT_TRUE(row && row->firstMarkSetActive.size() == 1u);
        // Asks about the whole hierarchy because an unused row may hide its mark directly or by
        // being hidden itself. Either way no leader is seen.
        EXPECT_FALSE(row->firstMarkSetActive[0]->ActiveInHierarchy()) << "unused row " << i;
    }
    // Calls the row's report directly, without a flight. Row 0 is the player's, so the popup's
    // data must read "1".
    ActivitySpaceRace::RowOf(rows[0])->SendActionOnRushEnd();
    EXPECT_EQ(IsSelfOf(popup->Data()->Get({"actionOnRushEnd"})), "1") << "the row's logic tells its popup";
    // Row 1 has a data object of its own, so the same key name there must still be empty.
    EXPECT_TRUE(
        dynamic_cast<Row*>(ActivitySpaceRace::RowOf(rows[1]))->Data()->Get({"actionOnRushEnd"}).IsNull())
        << "not another row";
}

TEST_F(SpaceRaceViewsTest, BothLooksRowsShowTheirItemsThroughTheirKeys) {
    CheckRows<ArtSpaceRace::Art::ArtSpaceRaceView>(
        engine_,
        Load("Assets/Art/ArtSpaceRaceRank.prefab")->GetComponent<ArtSpaceRace::Art::ArtSpaceRacePopup>());
    CheckRows<ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab>(
        engine_, Load("ShoppingRaceAssets/Art/ArtShopingRacePopupPrefab.prefab")
                     ->GetComponent<ArtShoppingRace::Art::ArtShoppingRacePopup>());
}

// The Shopping Race's rush target is placed from the screen's height when its track is made: 9
// layout units below half the screen, above the track's centre; the packaged runners still rush
// through their goals, on the standard screen and on a taller one.
TEST_F(SpaceRaceViewsTest, TheShoppingRushTargetFollowsTheScreenHeightAndStillReachesTheGoal) {
    using Infrastructure::Layout::LayoutControl;
    // Half the height less 9: 25.32 / 2 - 9 = 3.66, and 30 / 2 - 9 = 6.
    EXPECT_NEAR(ActivitySpaceRace::ArtShoppingRaceTrackAnim::RushTargetY(25.32f), 3.66f, 1e-4);
    EXPECT_NEAR(ActivitySpaceRace::ArtShoppingRaceTrackAnim::RushTargetY(30), 6.0f, 1e-4);
    // One screen in both measures: its height in layout units and in pixels. At 1080 pixels for
    // 11.7 units, 25.32 units come to about 2337 pixels and 30 units to about 2769.
    struct Case {
        float height;
        int pixelsHigh;
    };
    for (const Case c : {Case{25.32f, 2337}, Case{30, 2769}}) {
        // The screen size and the layout data must both be set before Load, because the track
        // reads the height when it is made. Setting them afterwards would leave the target where
        // the previous height put it.
        engine::ui::Screen::SetSize(1080, c.pixelsHigh);
        LayoutControl::SetData(11.7f / c.height, 11.7f / c.height, {11.7f, c.height}, c.height, 1);
        auto* popup = Load("ShoppingRaceAssets/Art/ArtShopingRacePopupPrefab.prefab")
                          ->GetComponent<ArtShoppingRace::Art::ArtShoppingRacePopup>();
        ASSERT_TRUE(popup && popup->Data());
        const auto& rows = popup->itemsBindViewListData.at(0)->spaceViewList;
        // Row 1 is the one that later gets the rushing player, so the target measured here is the
        // one that the flight uses.
        auto* track = dynamic_cast<ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab*>(
            ActivitySpaceRace::RowOf(rows.at(1)));
        ASSERT_TRUE(track && track->rocketAnim) << c.height;
        auto* rush =
            dynamic_cast<engine::ui::RectTransform*>(track->rocketAnim->rocketRushPosition->GetTransform());
        auto* parent =
            dynamic_cast<engine::ui::RectTransform*>(rush->GetGameObject()->Parent()->GetTransform());
        // About 92.3 pixels a unit, so the target is expected some 338 pixels above the track's
        // centre on the first screen and 554 on the second.
        const float pixelsPerUnit = 1080 / 11.7f;
        // Both origins are taken through TransformPoint and subtracted, which leaves the target's
        // offset from its parent wherever the track itself stands.
        EXPECT_NEAR(rush->TransformPoint({0, 0}).y - parent->TransformPoint({0, 0}).y,
                    ActivitySpaceRace::ArtShoppingRaceTrackAnim::RushTargetY(c.height) * pixelsPerUnit, 0.5f)
            << c.height;
        std::vector<std::string> reports;
        popup->OnRushEnd().Add(
            [&reports](const std::shared_ptr<Logic::Pb::IRouteContext>&, const Logic::Object& value) {
                reports.push_back(IsSelfOf(value));
            });
        // The bot stops at 1 of 3 and must stay silent. Only the player reaches 3, so the single
        // report expected is "1".
        popup->Scheme().items.Set(nullptr, *popup->Data(),
                                  Logic::Object::Make<std::vector<SpaceItem>>(
                                      std::vector<SpaceItem>{Item(false, 0, 1), Item(true, 2, 3)}));
        // EXPECT and not ASSERT, so that a missed goal still lets the popup be destroyed and the
        // screen restored below.
        EXPECT_TRUE(engine_.RunUntil([&reports] { return !reports.empty(); }, 60 * 10)) << c.height;
        EXPECT_EQ(reports, std::vector<std::string>{"1"}) << c.height;
        // The popup is removed and a frame run before the next case changes the screen, so its
        // rows play no part in that case.
        engine::Object::Destroy(popup->GetGameObject());
        engine_.RunFrames(1);
    }
    // Layout data and screen size are static and outlive the fixture, whose SetUp does not set
    // them. Without these two lines later tests would inherit the tall screen.
    LayoutControl::ResetForTests();
    engine::ui::Screen::SetSize(1080, 1920);
}

// Counts how often its object is shown again.
class Shows final : public engine::Behaviour {
public:
    int count = 0;

protected:
    // Runs when the object goes from hidden to shown, so the count tells an effect played again
    // from one merely left on, which ActiveSelf cannot.
    void OnEnable() override { ++count; }
};

// The packaged entrance icon: the view tells its effects to the shown look's layer through the
// layer's keys, which play that look's effects; the other look's layer hears nothing.
class SpaceRaceIconLayersTest : public SpaceRaceViewsTest {
protected:
    void SetUp() override {
        SpaceRaceViewsTest::SetUp();
        icon_ = Load("Assets/Art/SpaceRaceIcon.view");
        // Null when the asset lacks the component, so each test asserts it before use.
        view_ = icon_->GetComponent<ActivitySpaceRace::SpaceRaceIconViewEx>();
    }

    engine::GameObject* icon_ = nullptr;
    ActivitySpaceRace::SpaceRaceIconViewEx* view_ = nullptr;
};

TEST_F(SpaceRaceIconLayersTest, TheSpaceLooksKeysRestartItsEffectsShowTheTipAndResetOnDisable) {
    ASSERT_TRUE(view_ && view_->spaceAnim && view_->spaceAnim->upParticle && view_->spaceAnim->downParticle &&
                view_->spaceAnim->tipText);
    auto* layer = view_->SpaceIconExtra();
    ASSERT_TRUE(layer && layer->Data()) << "the Space Race look's generated layer";
    EXPECT_TRUE(dynamic_cast<ArtSpaceRace::Art::ArtSpaceIconExtra*>(layer))
        << "made as its hand-written class";
    auto* shopping = view_->ShoppingRaceIcon();
    ASSERT_TRUE(shopping && shopping->Data()) << "the Shopping Race look's";
    // The later checks that the hidden look hears nothing rest on this: with shared data, both
    // layers would read the same keys.
    ASSERT_NE(layer->Data(), shopping->Data()) << "each layer has its own keys";
    // Chooses the look that receives the view's calls, so it comes before any effect is asked for.
    view_->InitPrefab("space_race");

    auto* up = view_->spaceAnim->upParticle.Get();
    auto* shows = up->AddComponent<Shows>();
    // The effect is switched on before the count is noted. The first rank-up must then restart an
    // effect that is already showing, and this activation is not counted as one of the two.
    up->SetActive(true);
    const int before = shows->count;
    view_->ShowUpAnimation();
    view_->ShowUpAnimation();
    EXPECT_EQ(shows->count, before + 2) << "each rank-up plays the effect anew";
    EXPECT_TRUE(layer->ShowUp());
    EXPECT_FALSE(shopping->ShowUp()) << "the hidden look hears nothing";
    view_->ShowDownAnimation();
    EXPECT_TRUE(view_->spaceAnim->downParticle->ActiveSelf());
    view_->ShowIconTips("You lost your progress");
    EXPECT_EQ(layer->Tips(), "You lost your progress");
    EXPECT_EQ(view_->spaceAnim->tipText->GetText(), "You lost your progress");
    auto* tip = view_->spaceAnim->tipText->GetGameObject();
    EXPECT_TRUE(tip->ActiveInHierarchy());
    // These 190 frames outlast the tip's time. ActiveSelf then shows that the tip's own object was
    // switched off, not just something above it.
    engine_.RunFrames(60 * 3 + 10);
    EXPECT_FALSE(tip->ActiveSelf()) << "the tip goes after its time";
    // The text equals the last one, so a tip that appeared only when its text changed would stay
    // hidden here.
    view_->ShowIconTips("You lost your progress");
    EXPECT_TRUE(tip->ActiveSelf()) << "the same tip again shows again";

    // Hiding the icon is the only step between the keys being set and the checks below, apart from
    // the tip. The effects are checked with ActiveSelf, since in the hierarchy they would count as
    // hidden merely because the icon is.
    icon_->SetActive(false);
    EXPECT_FALSE(layer->ShowUp()) << "a hidden icon resets its keys";
    EXPECT_FALSE(layer->ShowDown());
    EXPECT_FALSE(up->ActiveSelf()) << "which hides the effects";
    EXPECT_FALSE(view_->spaceAnim->downParticle->ActiveSelf());
}

TEST_F(SpaceRaceIconLayersTest, TheShoppingLooksKeysPlayItsSkeletonAndFalseChangesNothing) {
    ASSERT_TRUE(view_ && view_->shoppingAnim);
    auto* anim = dynamic_cast<ActivitySpaceRace::ArtShoppingRaceRankAnim*>(view_->shoppingAnim.Get());
    ASSERT_TRUE(anim && anim->skeletonAnimation && anim->upCompleteParticle);
    auto* layer = view_->ShoppingRaceIcon();
    ASSERT_TRUE(layer && layer->Data());
    EXPECT_TRUE(dynamic_cast<ArtShoppingRace::Art::ArtShoppingRaceIcon*>(layer));
    // This time the shopping look is chosen, and a frame is run so that its objects are active
    // before the skeleton is asked to play.
    view_->InitPrefab("shopping_race");
    engine_.RunFrames(1);
    ASSERT_TRUE(anim->GetGameObject()->ActiveInHierarchy()) << "the shopping look shows";

    view_->ShowUpAnimation();
    EXPECT_TRUE(layer->ShowUp());
    EXPECT_FALSE(view_->SpaceIconExtra()->ShowUp()) << "the Space Race layer hears nothing";
    // Read without running a frame: the key starts the animation at once, and the particle's delay
    // can be seen only before time moves on.
    EXPECT_EQ(anim->skeletonAnimation->AnimationName(), "icon_up");
    EXPECT_FALSE(anim->upCompleteParticle->ActiveSelf()) << "the particle waits";
    // The result of the wait is not used; the next line checks the particle itself and so fails if
    // the limit ran out.
    engine_.RunUntil([anim] { return anim->upCompleteParticle->ActiveSelf(); }, 30);
    EXPECT_TRUE(anim->upCompleteParticle->ActiveSelf()) << "the particle follows";

    // Writes the layer's key directly, past the view, to send a plain false. Had any write to the
    // key played the effect, the name would now be "icon_down". No frames are run in between, so
    // "icon_up" has no time to end by itself.
    layer->Scheme().showDown.Set(nullptr, *layer->Data(), Logic::Object(false));
    EXPECT_EQ(anim->skeletonAnimation->AnimationName(), "icon_up") << "false changes nothing";
    view_->ShowDownAnimation();
    EXPECT_EQ(anim->skeletonAnimation->AnimationName(), "icon_down");
}

}  // namespace
