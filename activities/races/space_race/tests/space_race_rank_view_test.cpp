// The packaged Space Race rank popup headless: its "items" key binds the rows and starts their
// flights; a rocket that rushes into its row's goal writes "actionOnRushEnd" {"isSelf": ...} into
// the popup's data, which raises the view's OnRushEnd and wakes a wait on the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_tracks.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using ActivitySpaceRace::SpaceItem;

// MaxCount is fixed at 3, so an end count of 3 is a rush into the goal and an end count of 2 is a
// climb that stops short of it.
SpaceItem Item(bool self, std::int32_t start, std::int32_t end) {
    SpaceItem item;
    item.IsSelf = self;
    item.Name = self ? "You" : "Bot";
    item.AniStartCount = start;
    item.AniEndCount = end;
    item.MaxCount = 3;
    return item;
}

// The flag travels as the text "0" or "1". A missing map, a missing key or a value of another type
// all give the same marker text, which fails the comparison visibly instead of crashing.
std::string IsSelfOf(const Logic::Object& value) {
    const auto* map = value.As<Logic::Dictionary>();
    const Logic::Object entry = map ? map->Get("isSelf") : Logic::Object{};
    const auto* text = entry.As<std::string>();
    return text ? *text : std::string("(not a text)");
}

// Loads the prefab straight from the content folder, without the catalogs or a race behind it; a
// test feeds it rows through Bind and runs frames to let them fly.
class SpaceRaceRankViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ActivitySpaceRace::RegisterSpaceRacePopups();
        const auto file = engine::AppPaths::ContentPath() /
                          "Catalog/Packages/art.space.race.activity/Assets/Art/ArtSpaceRaceRank.prefab";
        view_ = engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
        engine_.RunFrames(1);
        // Null if the prefab does not carry this component, which is why the test asserts rank_
        // and its data before the first Bind.
        rank_ = view_->GetComponent<ArtSpaceRace::Art::ArtSpaceRacePopup>();
    }
    void TearDown() override { RuvelCoroutine::ResetForTests(); }
    void Bind(std::vector<SpaceItem> items) {
        // Writes the whole list as one value under the key, and that write is what binds the rows
        // and sets them off.
        rank_->Scheme().items.Set(nullptr, *rank_->Data(),
                                  Logic::Object::Make<std::vector<SpaceItem>>(std::move(items)));
    }

    engine::Engine engine_;
    engine::GameObject* view_ = nullptr;
    ArtSpaceRace::Art::ArtSpaceRacePopup* rank_ = nullptr;
};

TEST_F(SpaceRaceRankViewTest, EachRushIntoItsGoalReportsWhoseRowItWas) {
    ASSERT_TRUE(rank_ && rank_->Data()) << "the generated view on the packaged asset";
    std::vector<std::string> reports;
    // Subscribed before Bind, so that no report can come in unheard.
    rank_->OnRushEnd().Add([&reports](const std::shared_ptr<Logic::Pb::IRouteContext>&,
                                      const Logic::Object& value) { reports.push_back(IsSelfOf(value)); });
    // A bot rushes from 2, the player from 1, one bot only climbs; the rest of the rows stay.
    Bind({Item(false, 2, 3), Item(true, 1, 3), Item(false, 0, 2)});
    const auto& rows = rank_->itemsBindViewListData.at(0)->spaceViewList;
    ASSERT_TRUE(rows.at(1)->Item() && rows[1]->Item()->IsSelf) << "the key bound the rows in order";
    EXPECT_FALSE(rows.at(3)->Item()) << "rows past the items keep what they showed";
    // Waits for the two expected reports, for at most 600 frames.
    ASSERT_TRUE(engine_.RunUntil([&reports] { return reports.size() >= 2; }, 60 * 10));
    // Saved before the sort below, which loses the order of arrival. The order is left open on
    // purpose, since either rushing row may land first.
    const std::string last = reports.back();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{"0", "1"})) << "one report from each rushing row";
    EXPECT_EQ(
        IsSelfOf(ArtCore::ReadKey(ArtSpaceRace::Def::ISpacePopupPrefab::actionOnRushEnd, rank_->Data())),
        last)
        << "the last report is in the data";
    // Five more seconds give the third row, climbing from 0 to 2 of 3, time to finish, so a wrong
    // report from it would be counted.
    engine_.RunFrames(60 * 5);
    EXPECT_EQ(reports.size(), 2u) << "a climb below the top reports nothing";
}

}  // namespace
