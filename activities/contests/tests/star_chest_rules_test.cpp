// The star chests as the game opens them (their module object's script, config and user data)
// and feeds them: star inflows of won levels, the claim through "gain_assets", the settlement
// popup's notice and the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/client/activity_core.h"
#include "activities/contests/star_chest/collect_star_flow.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/star_chest/collect_star_zur_helper.h"
#include "activities/core/tests/activity_test_support.h"
#include "activities/tests/client_test_support.h"
#include "engine/game_object.h"
#include "home/popup_stack/home_services.h"
#include "state/store/user_asset.h"

namespace activitytest {
namespace {

using ActivityCollectStar::CollectStarLogicScript;
using ActivityCollectStar::CollectStarSystem;
using ActivityCollectStar::InputDataLevel;
using ActivityCore::Raw::PveRewardRawMeta;
using Corvane::Activities::ActivityState;
using Progress = std::vector<std::pair<std::int32_t, std::int32_t>>;

class StarChestTest : public ActivityTest {
protected:
    StarChestTest() {
        // The host keeps the user data in memory. The fixture holds on to it so that a test can
        // change the player's level without opening the module again.
        durnel = clienttest::BindMemoryHost();
        tables->SetTableText(
            "config_server_asset",
            "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
            "int,enum,string,int,int,int,int,int\n-,-,-,-,-,-,-,-\n100,ByCount,coin,0,0,0,0,0\n"
            "502,ByCount,undo,3,0,1,0,1\n503,ByCount,magneto,6,1,2,0,1\n");
    }
    // The object goes first and a frame is run so that its removal is carried out. Only then is
    // the provider that the module works with reset.
    ~StarChestTest() override {
        if (asset) engine::GameObject::Destroy(asset);
        engine.RunFrames(1);
        ActivityCore::TileProvider::Reset();
    }

    // Opens the module as the game does and returns its system. A second call replaces the module
    // object but keeps the host, so saved progress is read back. References from an earlier call
    // must not be used after it.
    CollectStarSystem& Open(std::vector<PveRewardRawMeta> rows, bool on = true) {
        if (asset) engine::GameObject::Destroy(asset);
        engine.RunFrames(1);
        asset = engine::GameObject::Create("CollectStar");
        asset->AddComponent<ActivityCollectStar::CollectStarConfig>();
        asset->AddComponent<ActivityCore::Core::UserData>();
        auto* script = asset->AddComponent<CollectStarLogicScript>();
        Logic::Dictionary data;
        // The 5 is the level from which the event is open, and the flag after it is the event's
        // switch.
        data.Set("basicRawMeta",
                 Logic::Object::Make<ActivityCore::Raw::ActivityBasicRawMeta>(
                     ActivityCore::Raw::ActivityBasicRawMeta{101, "Star Chest", 0, 5, on, "default"}));
        data.Set("pveRewardRawMetas", Logic::Object::Make<std::vector<PveRewardRawMeta>>(std::move(rows)));
        engine::Routine open = script->Open(nullptr, Logic::Object(std::move(data)));
        // Runs the opening routine to its end without any frame in between. Its system is ready
        // only after that.
        while (open.MoveNext()) {
        }
        return *script->GetSystem();
    }
    // The rows are out of order on purpose: the third value is the place in the chain, and the
    // fourth is the stars that the chest needs. In chain order the chests need 5, 10 and 20 stars
    // and hold 1, 2 and 3 coins.
    static std::vector<PveRewardRawMeta> Chests() {
        return {{3, 101, 3, 20, "100_3", ""}, {1, 101, 1, 5, "100_1", ""}, {2, 101, 2, 10, "100_2", ""}};
    }
    static std::int32_t Coins() {
        return Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    }

    std::shared_ptr<clienttest::MemoryDurnel> durnel;
    engine::GameObject* asset = nullptr;
};

// Stars left over from a full chest flow into the next one, and when the chain is used up the last
// chest starts again.
TEST_F(StarChestTest, InflowsOf3And4And30FillTheChainAndTheLastChestAgain) {
    durnel->level = 10;
    auto& chests = Open(Chests());
    ASSERT_EQ(chests.GetCurActivityState(), ActivityState::Active);
    struct Inflow {
        std::int32_t stars;
        Progress steps;
        std::int32_t inChest, target;
        std::vector<std::string> rewards;
    };
    // A step is the level reached and the target, not the amount added. From 3 of 5, 4 stars fill
    // the first chest with 2 and leave 2 of 10. Then 30 stars take 8 for the second chest and 20
    // for the third, and 2 remain for the last chest again. The rewards pile up until they are
    // claimed.
    const Inflow inflows[] = {
        {3, {{3, 5}}, 3, 5, {}},
        {4, {{5, 5}, {2, 10}}, 2, 10, {"100_1"}},
        {30, {{10, 10}, {20, 20}, {2, 20}}, 2, 20, {"100_1", "100_2", "100_3"}},
    };
    for (const auto& in : inflows) {
        SCOPED_TRACE(in.stars);
        chests.SyncCollectStarData(InputDataLevel(10, 40, 90, in.stars));
        EXPECT_EQ(chests.GetAddProgress(), in.steps);
        ASSERT_TRUE(chests.GetCollectStarData());
        EXPECT_EQ(chests.GetCollectStarData()->GetCurProgress(), in.inChest);
        EXPECT_EQ(chests.GetCollectStarData()->GetTargetProgress(), in.target);
        EXPECT_EQ(chests.GetRewards(), in.rewards);
        EXPECT_TRUE(chests.IsCollectStar());
    }
    // The total 3 + 4 + 30 goes on counting across chests and is not reduced when one is filled.
    EXPECT_EQ(chests.GetCollectStarNum(), 37);
    EXPECT_EQ(chests.GetTime(), 40);
    EXPECT_EQ(chests.GetLevelDuration(), 90);

    // The settlement popup's notice clears the stars of the last level.
    chests.OnPopupShown("ArtActivityCollectStarSettlementPrefab");
    EXPECT_FALSE(chests.IsCollectStar());

    // The notice above cleared only the mark of new stars. The rewards are still waiting: 1 + 2 +
    // 3 = 6 coins.
    const std::int32_t before = Coins();
    ASSERT_TRUE(chests.IsReward());
    chests.ClaimReward();
    EXPECT_EQ(Coins() - before, 6) << "all three chests, once";
    EXPECT_FALSE(chests.IsReward());
    chests.ClaimReward();
    EXPECT_EQ(Coins() - before, 6);

    // The record is saved at the end of the frame and read back by the next open.
    engine.RunFrames(2);
    auto& again = Open(Chests());
    EXPECT_EQ(again.GetCollectStarNum(), 37);
    EXPECT_EQ(again.GetCollectStarData()->GetCurProgress(), 2);
    // Claimed rewards must not return from the saved record, or each opening would pay them again,
    // while the progress of 2 stars is kept.
    EXPECT_TRUE(again.GetRewards().empty());
}

// The start level is 5. The closed event takes in the level's time but neither the stars nor any
// chest data.
TEST_F(StarChestTest, BelowTheStartLevelOrSwitchedOffTheStarsAreDropped) {
    durnel->level = 4;
    auto& chests = Open(Chests());
    chests.SyncCollectStarData(InputDataLevel(4, 7, 60, 9));
    EXPECT_EQ(chests.GetCurActivityState(), ActivityState::NotEnable);
    EXPECT_EQ(chests.GetCollectStarNum(), 0);
    EXPECT_EQ(chests.GetTime(), 7) << "only the level facts are kept";
    EXPECT_FALSE(chests.GetCollectStarData());

    durnel->level = 5;
    // The event opens on the return home after the player reaches the level, without a new opening
    // of the module.
    chests.UpdateByBackHome();
    EXPECT_EQ(chests.GetCurActivityState(), ActivityState::Active);

    // The host's level is 5 by now, which is enough, so here the switch alone keeps the event
    // closed.
    auto& off = Open(Chests(), false);
    off.SyncCollectStarData(InputDataLevel(20, 0, 0, 9));
    EXPECT_EQ(off.GetCurActivityState(), ActivityState::NotEnable);
    EXPECT_FALSE(off.IsSwitchOn());
}

TEST_F(StarChestTest, RowsWithoutStarsAreLeftOutAndAGapEndsTheChain) {
    durnel->level = 10;
    struct Case {
        const char* name;
        std::vector<PveRewardRawMeta> rows;
        std::int32_t stars;
        Progress steps;
    };
    // In the first case only the chest of 4 stars remains, and 9 stars give 4, 4 and 1. In the
    // second the place 2 is absent, so the chain ends with the first chest, which repeats: 7 stars
    // give 3, 3 and 1. Without rows there are no steps, but the stars still count in the total.
    const Case cases[] = {
        {"requirement 0 left out",
         {{1, 101, 1, 0, "100_1", ""}, {2, 101, 2, 4, "100_2", ""}},
         9,
         {{4, 4}, {4, 4}, {1, 4}}},
        {"a gap ends the chain",
         {{1, 101, 1, 3, "100_1", ""}, {2, 101, 3, 4, "100_2", ""}},
         7,
         {{3, 3}, {3, 3}, {1, 3}}},
        {"no rows", {}, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier open writes its record as it goes: a fresh host for each case.
        if (asset) engine::GameObject::Destroy(asset);
        // Cleared because Open would otherwise destroy the same object a second time.
        asset = nullptr;
        engine.RunFrames(1);
        ActivityCore::TileProvider::Reset();
        durnel = clienttest::BindMemoryHost();
        // The new host knows nothing of the level set at the top of the test, and without it the
        // event could stay closed.
        durnel->level = 10;
        auto& chests = Open(c.rows);
        chests.SyncCollectStarData(InputDataLevel(10, 0, 0, c.stars));
        EXPECT_EQ(chests.GetAddProgress(), c.steps);
        EXPECT_EQ(chests.GetCollectStarNum(), c.stars);
    }
}

// The home flow's popup: what it was pushed with, and its button.
class Popups final : public Corvane::Home::IHomeServices {
public:
    std::vector<Corvane::Home::AssetPopupData> pushed;
    int finished = 0;
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        // Calls back at once, with no animation, so whatever the flow does after the coins is
        // finished within the same press.
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()>) override {
        // The popup is only recorded, and its end is counted but not reported back. The test
        // presses the button itself through the stored copy.
        pushed.push_back(data);
        if (finishCb) ++finished;
    }
};

// The flow puts all waiting rewards into one popup and grants them on the press. Progress carries
// over between the cases, so their order matters.
TEST_F(StarChestTest, TheHomeFlowPaysEveryFilledChestInOnePopupWhoseButtonClaimsThemOnce) {
    using Corvane::Activity::Systems::CollectStar::CollectStarFlow;
    durnel->level = 10;
    auto popups = std::make_shared<Popups>();
    Corvane::Home::IHomeServices::SetInstance(popups);
    auto& chests =
        Open({{1, 101, 1, 2, "100_4", ""}, {2, 101, 2, 2, "502_1", ""}, {3, 101, 3, 2, "100_9", ""}});
    const auto lookup = [&chests]() -> ActivityCollectStar::ICollectStar* { return &chests; };
    struct Case {
        const char* name;
        std::int32_t stars;
        std::size_t pieces;
        std::int32_t title;
    };
    // Each chest needs 2 stars. The first star fills nothing, the second fills the first chest,
    // and 4 more fill the other two together, which gives one undo and 9 coins.
    const Case cases[] = {
        {"nothing filled: no popup", 1, 0, 0},
        {"one chest", 1, 1, 3210003},
        {"two chests, one piece each: one popup with an extra", 4, 2, 3210004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popups->pushed.clear();
        chests.SyncCollectStarData(InputDataLevel(10, 0, 0, c.stars));
        int done = 0;
        CollectStarFlow::ShowRewards(lookup, [&done] { ++done; });
        if (c.pieces == 0) {
            EXPECT_TRUE(popups->pushed.empty());
            EXPECT_EQ(done, 1) << "the flow goes on at once";
            continue;
        }
        ASSERT_EQ(popups->pushed.size(), 1u);
        const auto& popup = popups->pushed.front();
        EXPECT_EQ(popup.TitleId, c.title);
        EXPECT_EQ(popup.TipId, 104005);
        // The first piece is the popup's main reward, and only the pieces after it are listed as
        // extras.
        EXPECT_EQ(popup.ExtraRewards.size(), c.pieces - 1);
        const std::int32_t before = Coins();
        const std::int32_t undos =
            Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::undo);
        ASSERT_TRUE(popup.OnClick);
        popup.OnClick();
        // The second press must find nothing left to grant, so the amounts below are those of a
        // single claim.
        popup.OnClick();
        EXPECT_FALSE(chests.IsReward()) << "granted and recorded in the press's turn";
        if (c.pieces == 2) {
            EXPECT_EQ(Coins() - before, 9);
            EXPECT_EQ(
                Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::undo) -
                    undos,
                1)
                << "the second chest too, once";
        } else {
            EXPECT_EQ(Coins() - before, 4) << "once for two presses";
        }
    }
    // The services are held globally, so they are taken out again and do not reach later tests.
    Corvane::Home::IHomeServices::SetInstance(nullptr);
}

TEST_F(StarChestTest, AnUnreadableRewardPieceIsLeftOutOfThePopup) {
    using Corvane::Activity::Systems::CollectStar::CollectStarFlow;
    // One reward text can hold several pieces split by a semicolon. Here 100_5 and 502_1 are kept
    // and x_1, whose asset is not a number, is dropped, which leaves two.
    const auto parsed = CollectStarFlow::ParseRewards({"100_5;x_1", "502_1"});
    ASSERT_EQ(parsed.size(), 2u);
}

}  // namespace
}  // namespace activitytest

namespace {

// The home screen can ask the helper before the module is open, so each answer needs a default
// that does not depend on a system.
TEST(StarChestHelperTest, WithoutTheModuleTheAnswersAreSafeAndTheIconShowsNothing) {
    using Corvane::Activity::Systems::CollectStar::CollectStarZurHelper;
    // Stops the test when a module is still registered, since the answers below would then come
    // from it and not from the defaults.
    ASSERT_EQ(CollectStarZurHelper::CollectStar(), nullptr);
    EXPECT_FALSE(CollectStarZurHelper::IsEnable());
    EXPECT_FALSE(CollectStarZurHelper::IsReward());
    EXPECT_FALSE(CollectStarZurHelper::IsCollectStar());
    // The settlement shows one star and no time without the module.
    EXPECT_EQ(CollectStarZurHelper::GetAddStarNum(), 1);
    EXPECT_EQ(CollectStarZurHelper::GetLevelDuration(), 1);
    EXPECT_EQ(CollectStarZurHelper::GetRemainingTime(), 0);
    EXPECT_TRUE(CollectStarZurHelper::GetRewards().empty());
    // Neither call has a system to work on, and both must simply return.
    CollectStarZurHelper::ClaimReward();
    CollectStarZurHelper::RefreshSystem();
    const auto data = CollectStarZurHelper::GetActivityIconData();
    EXPECT_TRUE(data.StatusText.empty());
    EXPECT_TRUE(data.AngleMaskType.empty());
    EXPECT_EQ(data.ProgressState, 0);
    EXPECT_EQ(data.Total, 0);
}

}  // namespace
