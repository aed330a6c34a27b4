// The star chests' icon on the home entrance of the whole game: from level 10 a won level adds
// its stars to the chests; back home the icon keeps its old count while the stars fly in, then
// shows the stars toward the next chest; a tap on it shows the chests' tip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "activities/contests/star_chest/collect_star_icon.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/star_chest/collect_star_zur_helper.h"
#include "core/logic/pb/boot.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/popup/tips_manager.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "state/rules/game_actions.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Activity::Icons::ActivityCollectStarIconViewReporter;
using Corvane::Activity::Systems::CollectStar::CollectStarZurHelper;

class StarChestRoad : public ::testing::Test {
protected:
    StarChestRoad() {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "star_chest_road" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
    }

    ActivityCollectStarIconViewReporter* StarIcon() const {
        auto* home = road_.Home();
        return home ? home->GetGameObject()->GetComponentInChildren<ActivityCollectStarIconViewReporter>(true)
                    : nullptr;
    }
    static ArtTile::ArtActivityIcon::IconData Shown(const ActivityCollectStarIconViewReporter& icon) {
        if (!icon.uiPrefab || !icon.uiPrefab->Data()) return {};
        return icon.uiPrefab->Scheme().iconData.As(*icon.uiPrefab->Data());
    }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(StarChestRoad, AWonLevelsStarsFlyToTheIconBeforeItCountsThemAndATapShowsTheTip) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(10)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    auto* icon = StarIcon();
    ASSERT_TRUE(icon) << "the home scene carries the chests' icon";
    EXPECT_EQ(CollectStarZurHelper::GetCollectStarNum(), 0);

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd(600));
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    const std::int32_t stars = CollectStarZurHelper::GetCollectStarNum();
    ASSERT_TRUE(CollectStarZurHelper::IsEnable()) << "the chests run from level 8";
    ASSERT_GT(stars, 0) << "the win's stars reached the chests";
    road_.ClickOn(road_.PassHomeButton());
    ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));

    icon = StarIcon();
    ASSERT_TRUE(icon);
    bool sawOldCount = false;
    // The home flow may put offers over the home page; the fly-in comes first.
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            if (icon->StarsPending() && icon->uiPrefab && Shown(*icon).Progress == 0) sawOldCount = true;
            return !icon->StarsPending() && icon->uiPrefab;
        },
        20))
        << "the stars never landed: placed " << e2e::Shows(icon->GetGameObject()) << ", view "
        << static_cast<bool>(icon->uiPrefab) << ", pending " << icon->StarsPending() << ", over home "
        << road_.ShownOverHome();
    EXPECT_TRUE(sawOldCount) << "the icon counted the stars before they flew in";
    EXPECT_TRUE(e2e::Shows(icon->GetGameObject())) << "placed on the entrance";
    const auto* chests = CollectStarZurHelper::CollectStar()->GetCollectStarData();
    ASSERT_TRUE(chests);
    const auto data = Shown(*icon);
    EXPECT_EQ(data.Id, 101);
    EXPECT_EQ(data.Progress, chests->GetCurProgress());
    EXPECT_EQ(data.Total, chests->GetTargetProgress());
    EXPECT_GT(data.Total, 0);
    EXPECT_EQ(data.StatusUiType, "Activity");
    EXPECT_EQ(data.AngleMaskDirection, "Right");
    EXPECT_EQ(icon->ShownStars(), stars);

    // Offers the flow opened go first, so the tap reaches the icon.
    for (int i = 0; i < 40 && road_.RunUntil([this] { return road_.ShownOfferClose() != nullptr; }, 4); ++i) {
        const engine::Ref<engine::GameObject> close(road_.ShownOfferClose());
        road_.ClickOn(close.Get());
        road_.RunUntil([close] { return !close || !e2e::Shows(close.Get()); }, 5);
    }
    auto* button = icon->uiPrefab->ViewObject();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
    auto& tips = *Corvane::Home::Popup::TipsManager::Instance();
    EXPECT_TRUE(road_.RunUntil([&] { return tips.IsShowing(); }, 3))
        << "over home: " << road_.ShownOverHome();
    EXPECT_EQ(e2e::TextsUnder(tips.Tips()), "Collect star to get reward!");
    road_.Quit();
}

}  // namespace
