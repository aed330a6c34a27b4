// Host calls of the feature modules that change the player state, each through a named action.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/host/tests/host_support.h"
#include "modules/host/tile_durnel.h"
#include "modules/host/zur_tile_temp.h"

namespace {

using Corvane::Launch::Modules::TileDurnel;
using Corvane::Launch::Modules::Zur::ZurTileTemp;
using hosttest::AssetEnum;
using ZurTile::AssetEnum::coin;

// One row of the table: a starting count, a host call and what must hold afterwards. Both hosts
// are passed to each call, and a lambda leaves unnamed the one it does not use. `after` equals
// `before` for the refused ids and for the timed asset.
struct HostCallCase {
    std::string name;
    std::function<void(TileDurnel&, ZurTileTemp&)> call;
    std::string action;  // the action the store is told, "" for none
    AssetEnum asset;
    std::int32_t before;
    std::int32_t after;
    // Compared whole and in order, so an empty list demands that nothing was reported.
    std::vector<std::string> reports;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const HostCallCase& c) {
    return out << c.name;
}

class HostActionsTest : public hosttest::HostTest, public ::testing::WithParamInterface<HostCallCase> {};

TEST_P(HostActionsTest, RunsItsActionAndChangesTheState) {
    const HostCallCase& c = GetParam();
    // The count is set before either host exists, so the call meets a state already in place.
    SetCount(c.asset, c.before);
    TileDurnel durnel;
    auto* temp = engine::GameObject::Create("temp")->AddComponent<ZurTileTemp>();
    // Drops what the set-up above may have recorded, so that the checks below see the effects of
    // the call alone.
    ClearRecords();
    c.call(durnel, *temp);
    EXPECT_EQ(Count(c.asset), c.after);
    // What the action reported: the reporter hears only from the actions.
    EXPECT_EQ(reporter->calls, c.reports);
    // A case without an action asks about the name "none" instead of an empty one.
    EXPECT_TRUE(Failed(c.action.empty() ? "none" : c.action).empty());
}

// Reward texts read as id_count: "502_2" takes undo from 0 to 2, and "100_50" takes coins from 10
// to 60. A negative change is reported as a use with a positive amount, so -5 takes coins from 20
// to 15 and reports "use 100 5 r".
INSTANTIATE_TEST_SUITE_P(
    Table, HostActionsTest,
    ::testing::Values(
        HostCallCase{
            "ChangeAssetByCountAddsUndo",
            [](TileDurnel& d, ZurTileTemp&) { d.ChangeAssetByCount(ZurTile::AssetEnum::undo, 3, "r"); },
            "change_asset_by_count",
            AssetEnum::undo,
            1,
            4,
            {"get 502 3 r"}},
        HostCallCase{"ChangeAssetByCountRefusesAModuleOnlyId",
                     [](TileDurnel& d, ZurTileTemp&) {
                         // The refused call must not spill over onto another asset: undo is
                         // watched, stays at 1, and no report appears.
                         d.ChangeAssetByCount(ZurTile::AssetEnum::triple_pre_level_magnifier, 3, "r");
                     },
                     "",
                     AssetEnum::undo,
                     1,
                     1,
                     {}},
        HostCallCase{"ChangeAssetByCountLeavesATimedAsset",
                     [](TileDurnel& d, ZurTileTemp&) {
                         // Unlike the refused id this one names an action, yet the 30 is not
                         // added: the timed asset stays at 0 with no report.
                         d.ChangeAssetByCount(ZurTile::AssetEnum::unlimited_life, 30, "r");
                     },
                     "change_asset_by_count",
                     AssetEnum::unlimited_life,
                     0,
                     0,
                     {}},
        HostCallCase{"GainRewardAndReportGrantsTheText",
                     [](TileDurnel& d, ZurTileTemp&) { d.GainRewardAndReport("100_50", "event"); },
                     "gain_reward_and_report",
                     AssetEnum::coin,
                     10,
                     60,
                     {"get 100 50 event"}},
        HostCallCase{"UsePropSpendsOneBooster",
                     [](TileDurnel& d, ZurTileTemp&) { d.UseProp(502, "level", ""); },
                     "use_prop_3",
                     AssetEnum::undo,
                     2,
                     1,
                     {"use 502 1 level"}},
        HostCallCase{"TempChangeAssetCountTakesCoins",
                     [](TileDurnel&, ZurTileTemp& t) { t.ChangeAssetCount(coin, -5, "r"); },
                     "change_asset_by_count",
                     AssetEnum::coin,
                     20,
                     15,
                     {"use 100 5 r"}},
        HostCallCase{
            "TempChangeAssetCountRefusesAModuleOnlyId",
            [](TileDurnel&, ZurTileTemp& t) { t.ChangeAssetCount(ZurTile::AssetEnum::triple_clock, 5, "r"); },
            "",
            AssetEnum::coin,
            20,
            20,
            {}},
        HostCallCase{"TempClaimRewardGrantsTheText",
                     [](TileDurnel&, ZurTileTemp& t) { t.ClaimReward("502_2", "event"); },
                     "gain_reward_and_report",
                     AssetEnum::undo,
                     0,
                     2,
                     {"get 502 2 event"}}),
    [](const ::testing::TestParamInfo<HostCallCase>& info) { return info.param.name; });

}  // namespace
