// The four home collect copies on a real act bus under a fresh bootstrap root, with the events'
// host API answering the double buff.
#include "activities/contests/home_collect/home_collect_plugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/contests/home_collect/tests/fake_tile_temp.h"
#include "core/component/router.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "home/animations/activity_collect_data.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/host/tile_host_apis.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "testing/log_capture.h"
#include "ui_kit/views/art_anchor_view.h"

namespace contesttest {
namespace {

using Corvane::Activities::Contests::HomeCollectPlugin;
using Corvane::Assets::Bootstrap;

// Gives each test a fresh root, scheduler and act bus, the host on the root and one module object
// for the plug-ins under test. The engine member is built before the constructor body and
// destroyed after the destructor body, so it is there during both rounds of resets.
class HomeCollectTest : public ::testing::Test {
protected:
    HomeCollectTest() {
        RouterCore::Router::ResetRootForTests();
        Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Zur::IZurActService::ResetForTests();
        // On the root before a test adds its first plug-in, so that a plug-in can find the host
        // from its first moment.
        host = Bootstrap::RootObject()->AddComponent<FakeTileTemp>();
        module = engine::GameObject::Create("ZurActivityGoldenCup", Bootstrap::RootObject());
    }
    ~HomeCollectTest() override {
        // The constructor's resets in reverse order: the bus and the routines go before the
        // objects they may still refer to.
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
    }
    // A null end type sends the level click that starts a level; otherwise the level end act
    // carries the type given.
    static void Act(Zur::LevelEndType* endType) {
        auto* bus = Zur::IZurActService::GetInstance();
        // ASSERT_NE returns from this function only: a missing bus fails the test, but the calling
        // test body runs on.
        ASSERT_NE(bus, nullptr);
        if (!endType) {
            bus->Act(Zur::ZurActTileLevelClick{});
            return;
        }
        Zur::ZurActTileLevelEnd act;
        act.EndType = *endType;
        bus->Act(std::move(act));
    }
    static void LevelStart() { Act(nullptr); }
    static void LevelEnd(Zur::LevelEndType type) { Act(&type); }
    // Runs a routine frame by frame; the frames it took, or -1 past ten seconds.
    int Frames(engine::Routine routine) {
        // Shared with the wrapping routine, which may still be running when this call gives up and
        // returns.
        auto done = std::make_shared<bool>(false);
        RuvelCoroutine::StartCoroutine(Ended(std::move(routine), done));
        for (int frame = 0; frame < 600; ++frame) {
            // Looked at before the tick, so a routine that ends while it is being started counts
            // as 0 frames.
            if (*done) return frame;
            e.Tick(1.0 / 60.0);
        }
        // The last tick may set the flag after the loop's final look at it, which makes 600 frames
        // and not a timeout.
        return *done ? 600 : -1;
    }

    corvane::testing::LogCapture log;
    engine::Engine e;
    FakeTileTemp* host = nullptr;
    engine::GameObject* module = nullptr;

private:
    static engine::Routine Ended(engine::Routine routine, std::shared_ptr<bool> done) {
        // An empty routine has nothing to wait for, so the flag is set straight away.
        if (routine) co_yield std::move(routine);
        *done = true;
    }
};

TEST_F(HomeCollectTest, TheMembersDifferOnlyInTheirConstants) {
    struct Case {
        HomeCollectPlugin* plugin;
        std::int32_t activityId;
        ArtConst::ArtAnchorType anchor;
        std::int32_t currency, collectType;
        bool countsOnly;
    };
    // The golden treasure row has no anchor, and zeros for currency and collect type, because that
    // copy only counts and flies nothing.
    const Case cases[] = {
        {module->AddComponent<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>(), 4,
         ArtConst::ArtAnchorType::ActivityIconGoldenCup, 400005, 1, false},
        {module->AddComponent<ZurActivityFlowerFestival::ArtTileHomeActivityCollectPlugin>(), 3,
         ArtConst::ArtAnchorType::ActivityIconFlowerFestival, 400003, 2, false},
        {module->AddComponent<ZurActivityDuzeVezu::ArtTileHomeActivityCollectPlugin>(), 2,
         ArtConst::ArtAnchorType::ActivityIconDuzeVezu, 400001, 1, false},
        {module->AddComponent<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>(), 70,
         ArtConst::ArtAnchorType::None, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activityId);
        EXPECT_EQ(c.plugin->ActivityId(), c.activityId) << "no config placed: the member's own id";
        EXPECT_EQ(c.plugin->Traits().anchor, c.anchor);
        EXPECT_EQ(c.plugin->Traits().currencyId, c.currency);
        EXPECT_EQ(c.plugin->Traits().collectType, c.collectType);
        EXPECT_EQ(c.plugin->Traits().countsOnly, c.countsOnly);
        EXPECT_FLOAT_EQ(c.plugin->Interval(), 0.15f);
        EXPECT_EQ(c.plugin->LocationIndex(), 0) << "no icon on the home screen";
    }
}

TEST_F(HomeCollectTest, TheDoubleBuffIsFixedAtLevelStart) {
    struct Case {
        const char* name;
        bool listed;
        std::int32_t secondsAtStart, secondsAtEnd;
        std::int32_t added, shown;
        bool hasDouble;
        const char* normal;
        const char* doubled;
    };
    // The seconds at the start decide: 30 at the start and 0 at the end still turn 5 into 10,
    // while 0 at the start and 600 at the end leave it at 5. A buff alone is not enough either,
    // since the activity must be listed by the host.
    const Case cases[] = {
        {"listed and buffed", true, 600, 600, 10, 10, true, "+5", "+10"},
        {"not listed", false, 600, 600, 5, 5, false, "+5", "+0"},
        {"listed, no buff", true, 0, 0, 5, 5, false, "+5", "+0"},
        {"buff started mid-level", true, 0, 600, 5, 5, false, "+5", "+0"},
        {"buff ran out mid-level", true, 30, 0, 10, 10, true, "+5", "+10"},
    };
    // One plug-in goes through all the rows, so each level start must decide the buff anew; the
    // second row, for instance, must drop the doubling that the first one left on.
    auto* plugin = module->AddComponent<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->doubleBuffActivities = c.listed ? std::set<std::int32_t>{4} : std::set<std::int32_t>{};
        host->doubleBuffSeconds = c.secondsAtStart;
        LevelStart();
        // Changed between the two acts, so a plug-in that asked for the buff at the level end
        // would fail the last two rows.
        host->doubleBuffSeconds = c.secondsAtEnd;
        LevelEnd(Zur::LevelEndType::Pass);
        EXPECT_EQ(plugin->CalculateDoubleBuffCollect(5), c.added);
        EXPECT_EQ(plugin->GetCollectNumber(), c.shown);
        // The base number stays undoubled even when the shown number is 10.
        EXPECT_EQ(plugin->GetBaseCollectNumber(), 5);
        const auto data = plugin->CollectData();
        EXPECT_EQ(data.CollectCount, c.shown);
        EXPECT_EQ(data.HasDouble, c.hasDouble);
        EXPECT_EQ(data.CollectNormalString, c.normal);
        EXPECT_EQ(data.CollectDoubleString, c.doubled);
        EXPECT_EQ(data.CollectType, 1);
    }
}

TEST_F(HomeCollectTest, TheLevelEndClearsTheCountsBeforeTheLevelPassSetsThem) {
    auto* plugin = module->AddComponent<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>();
    host->doubleBuffActivities = {70};
    host->doubleBuffSeconds = 600;
    LevelStart();
    // 3 doubled by the buff makes 6, which gives the level end below something to clear.
    ASSERT_EQ(plugin->CalculateDoubleBuffCollect(3), 6);
    // Won: the act goes out as the play view leaves, then the pass counts the level.
    LevelEnd(Zur::LevelEndType::Pass);
    // 4 doubled makes 8. The 6 from before must be gone by now, and this new count must survive
    // the frames that follow.
    plugin->CalculateDoubleBuffCollect(4);
    // These frames give a handler that was put off the chance to run; had it cleared the counts
    // this late, the number would read 0.
    e.Tick(1.0 / 60.0);
    e.Tick(1.0 / 60.0);
    EXPECT_EQ(plugin->GetCollectNumber(), 8) << "the act's handler ran before the pass, not after it";
    // A lost level or a quit leaves nothing to fly, and the next start forgets an unplayed win.
    for (auto type : {Zur::LevelEndType::Fail, Zur::LevelEndType::Quit}) {
        LevelStart();
        LevelEnd(type);
        e.Tick(1.0 / 60.0);
        EXPECT_EQ(plugin->GetCollectNumber(), 0);
    }
    // This win is counted but not played, so that the level start after it has something to
    // forget.
    plugin->CalculateDoubleBuffCollect(2);
    LevelStart();
    EXPECT_EQ(plugin->GetCollectNumber(), 0);
}

TEST_F(HomeCollectTest, ACountsOnlyCopyEndsAtOnceAndAFlyingCopyWaitsItsDelay) {
    auto* counts = module->AddComponent<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>();
    auto* cups = module->AddComponent<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>();
    // No level start was sent and the host lists no activity, so both counts stay at the plain 3.
    counts->CalculateDoubleBuffCollect(3);
    cups->CalculateDoubleBuffCollect(3);
    EXPECT_EQ(Frames(counts->Load(nullptr)), 0);
    EXPECT_EQ(Frames(counts->Play(0.15f, nullptr)), 0);
    EXPECT_EQ(counts->GetCollectNumber(), 3) << "its icon reads the counts";
    // Without its collect view or icon the play shows nothing and keeps the counts.
    Frames(cups->Load(nullptr));
    EXPECT_EQ(cups->CollectView(), nullptr);
    const int frames = Frames(cups->Play(0.15f, nullptr));
    // 0.15 seconds at 60 frames a second are 9 frames; the upper bound leaves two more for
    // starting and ending the nested routines.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(cups->GetCollectNumber(), 3);
}

// An icon of the cup's anchor; counts the ends it hears.
class CountingIcon final : public engine::Behaviour, public ZurTile::IZurActivityIcon {
public:
    // Unlike the 0 that a plug-in reports when it finds no icon.
    std::int32_t GetLocationIndex() override { return 1; }
    void PlayCollectTouchAnim() override { ++touches; }
    void OnCollectAnimEnd() override { ++ends; }
    int touches = 0, ends = 0;
};

TEST_F(HomeCollectTest, WithoutItsCollectViewThePlayStillEndsOnTheIcon) {
    auto* iconObject = engine::GameObject::Create("GoldenCupIcon", nullptr);
    auto* icon = iconObject->AddComponent<CountingIcon>();
    // The same anchor as in the golden cup's traits, which ties this icon to that plug-in.
    iconObject->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
        static_cast<int>(ArtConst::ArtAnchorType::ActivityIconGoldenCup));
    auto* cups = module->AddComponent<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>();
    cups->CalculateDoubleBuffCollect(3);
    Frames(cups->Load(nullptr));
    // Stops the test if a view did load, since the expectations below hold only for a play without
    // one.
    ASSERT_EQ(cups->CollectView(), nullptr);
    EXPECT_GE(Frames(cups->Play(0.15f, nullptr)), 9);
    EXPECT_EQ(icon->ends, 1) << "the icon catches up with the won cups";
    EXPECT_EQ(icon->touches, 0) << "nothing flew";
    // The icon was made without a parent, outside the bootstrap root, so the test removes it
    // itself and does not leave it to the root's reset.
    engine::Object::Destroy(iconObject);
}

}  // namespace
}  // namespace contesttest
