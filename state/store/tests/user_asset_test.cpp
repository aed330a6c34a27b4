/*
 * Checks the asset facade against a live attribute tree with the clock held at kNow. SetUp()
 * builds the tree, a small asset table, two actions and an act sender that writes to acts_;
 * Listen() collects what listeners hear, and the log recorder fills logged_ for FatalCount(). A
 * test seeds fields through Root(), calls UserAsset and compares the tree with these records. The
 * later tests run a failing action to see the undo, then the load hook alone and through two store
 * starts that share one save file.
 */
#include "state/store/user_asset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "state/config/csv_table_source.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "state/store/life_values.h"
#include "state/store/reporter.h"
#include "state/store/tile_root_attr_loaded.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Corvane::ServerData::TileRootAttrLoaded;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Actions::AssetType;
using Corvane::ServerData::Attributes::LifeState;
using Corvane::ServerData::Model::Asset2;
using Infrastructure::Durnel::DurnelInner;
using QxFramework::DateTimeUtils;
using QxFramework::QxFAppInfo;
using GameDurnel = Corvane::ServerData::Durnel;

constexpr std::int64_t kNow = 1709634030;  // 2024-03-05 10:20:30 UTC, seconds

// Two filler rows follow the header, as in GameTable(). Only 100, 200 and 502 have a starting
// value above 0, so only they can be seeded.
constexpr const char* kAssetTable =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
    "-,-,-,-,-,-,-,-\n"
    "-,-,-,-,-,-,-,-\n"
    "100,ByCount,coin,0,0,0,100,1\n"
    "200,ByCount,life,0,0,0,5,0\n"
    "300,ByTime,unlimited_life,0,0,0,0,0\n"
    "502,ByCount,undo,3,0,0,2,5\n"
    "503,ByCount,magneto,5,0,0,0,5\n"
    "801,ByTime,unlimited_extra_space_booster,0,0,0,0,2\n";

std::string GameTable(const std::string& rows) {
    return "Key,Value\n-,-\n-,-\n" + rows;
}

// Keeps every gain as "id x num source".
class RecordingReporter : public Corvane::ServerData::IReporter {
public:
    using IReporter::asset_get;
    using IReporter::asset_use;
    void asset_get(AssetEnum id, std::int32_t num, std::string_view source) override {
        // Gives text such as "100x100 starting_asset", so a whole list of gains can be compared at
        // once.
        gains.push_back(std::to_string(static_cast<int>(id)) + "x" + std::to_string(num) + " " +
                        std::string(source));
    }
    void asset_use(AssetEnum, std::int32_t, std::string_view) override {}
    std::vector<std::string> gains;
};

// One call of the act sender. The defaulted comparison lets a test match a whole list of calls, as
// in {coin, -10, "buy", 13}.
struct ActSent {
    AssetEnum id;
    std::int32_t change;
    std::string reason;
    // Shows whether the act came before the write: with 13 coins and a change of -10 it is 13
    // before and 3 after.
    std::int32_t countBefore;
    bool operator==(const ActSent&) const = default;
};

// A store with a fresh tree and a test action table, over the asset table and
// "life_max_count" 5, at a fixed time.
class UserAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because the steps below register their logger and actions in singletons.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFAppInfo::ResetForTests();  // not a first launch
        // The test clock takes milliseconds, while kNow is in seconds.
        DateTimeUtils::SetUtcNowForTests(kNow * 1000);
        // Local time runs an hour ahead, so an end time worked out from it would miss the expected
        // UTC seconds by 3600.
        DateTimeUtils::SetLocalOffsetForTests(3600s);
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged_));
        tables_ = Corvane::Config::CsvTableSource::Install();
        tables_->SetTableText("config_server_asset", kAssetTable);
        tables_->SetTableText("config_server_game", GameTable("life_max_count,5\n"));
        GameDurnel::SetupProtoHierarchy();
        auto& inner = DurnelInner::Instance();
        inner.SetRootAttr(DurnelInner::NewRootAttr(GameDurnel::RootAttrType()), GameDurnel::RootAttrType());
        auto actions = std::make_unique<Infrastructure::Durnel::Action::Actions::ActionCollection>();
        // Changes a count entry, the lives, a timed entry and the unlimited-life fields before it
        // throws, so the undo has each kind of change to set back. The 60 minutes also refill the
        // lives, so current_life changes twice within the action.
        actions->Register("grant_then_fail", [] {
            UserAsset::ChangeAssetByCount(AssetEnum::coin, 40, "test");
            UserAsset::ChangeAssetByCount(AssetEnum::life, -1, "test");
            UserAsset::ChangeAssetByTime(AssetEnum::unlimited_extra_space_booster, 30, "test");
            UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, 60, "test");
            throw std::runtime_error("abandoned");
        });
        actions->Register("grant", [] { UserAsset::ChangeAssetByCount(AssetEnum::coin, 40, "test"); });
        inner.ActionInterceptor().ActionCollection = std::move(actions);
        UserAsset::SetAssetChangedActSender(
            [this](AssetEnum id, std::int32_t change, std::string_view reason) {
                // Runs while ChangeAssetByCount() is still under way, so the count has to be read
                // here; after the call it would be the new one.
                acts_.push_back({id, change, std::string(reason), UserAsset::GetAssetCount(id)});
            });
    }
    void TearDown() override {
        // Runs before the members are destroyed: the recorder points at logged_ and the act sender
        // holds this.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFAppInfo::ResetForTests();
        DateTimeUtils::ResetClockForTests();
    }

    Corvane::ServerData::Attributes::RootAttr& Root() { return *GameDurnel::RootAttr(); }

    // Records what an asset's listener hears.
    std::vector<std::int32_t>& Listen(AssetEnum id) {
        // Shared by the listener and heard_, so the returned reference stays valid when heard_
        // grows and for as long as the fixture lives.
        auto heard = std::make_shared<std::vector<std::int32_t>>();
        heard_.push_back(heard);
        UserAsset::AddObserver(id, [heard](std::int32_t count) { heard->push_back(count); });
        return *heard;
    }

    std::size_t FatalCount(const std::string& part) const {
        std::size_t n = 0;
        // The comparison yields 0 or 1, so a line counts only when it is fatal and also contains
        // the text.
        for (const auto& line : logged_) n += line.fatal && line.msg.find(part) != std::string::npos;
        return n;
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables_;
    std::vector<corvane::testing::LoggedLine> logged_;
    std::vector<ActSent> acts_;
    std::vector<std::shared_ptr<std::vector<std::int32_t>>> heard_;
};

TEST_F(UserAssetTest, LivesStayBetweenZeroAndTheServerCap) {
    auto& heard = Listen(AssetEnum::life);
    // 4 + 3 would be 7 and is cut to the cap of 5; then 5 - 9 would be -4 and is raised to 0.
    Root().mutable_life()->set_current_life(4);
    UserAsset::ChangeAssetByCount(AssetEnum::life, 3, "refill");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life), 5);
    UserAsset::ChangeAssetByCount(AssetEnum::life, -9, "fail");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life), 0);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{5, 0}));
    EXPECT_TRUE(acts_.empty());  // no act for lives
    // Lives are kept in life.current_life, so id 200 must not turn up among the counts.
    EXPECT_FALSE(Root().asset().current_assets().contains(200));

    // Without the game value the cap is the packaged one, never 0, and the gap is reported.
    Corvane::ServerData::LifeValues::ResetReportsForTests();
    tables_->SetTableText("config_server_game", GameTable(""));
    // The lives stand at 0, so what is read back is the gain of 9 cut at the packaged cap.
    UserAsset::ChangeAssetByCount(AssetEnum::life, 9, "refill");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life), Corvane::ServerData::LifeValues::DefaultMaxLife);
    EXPECT_EQ(FatalCount("server game value missing: life_max_count"), 1u);
}

TEST_F(UserAssetTest, CountsNeverGoBelowZeroAndTellTheModulesFirst) {
    auto& heard = Listen(AssetEnum::coin);
    // Setting a count sends no act, which is why acts_ below holds the purchase alone; the
    // listeners hear both steps.
    UserAsset::SetAssetByCount(AssetEnum::coin, 13, "seed");
    UserAsset::ChangeAssetByCount(AssetEnum::coin, -10, "buy");
    EXPECT_EQ(Root().asset().current_assets().at(100), 3);
    EXPECT_EQ(acts_, (std::vector<ActSent>{{AssetEnum::coin, -10, "buy", 13}}));  // before the change
    EXPECT_EQ(heard, (std::vector<std::int32_t>{13, 3}));

    // A change of 0 and a set to the count already held both return early, without an act or a
    // listener call.
    UserAsset::ChangeAssetByCount(AssetEnum::coin, 0, "none");
    UserAsset::SetAssetByCount(AssetEnum::coin, 3, "same");
    EXPECT_EQ(acts_.size(), 1u);
    EXPECT_EQ(heard.size(), 2u);

    // Whatever would take a count below zero, or past the int32 range, is refused whole: no
    // act, no listener, no change.
    struct Refused {
        const char* why;
        std::function<void()> change;
    };
    // The cases start from 3 coins and 0 lives. Taking 4 would leave -1; the negative amounts and
    // counts are refused before the tree is read.
    const Refused refused[] = {
        {"taking more than owned", [] { UserAsset::ChangeAssetByCount(AssetEnum::coin, -4, "buy"); }},
        {"using more than owned",
         [] {
             UserAsset::UseAsset({AssetType::ByCount, AssetEnum::coin, 4}, "buy");
         }},
        {"adding a negative amount",
         [] {
             UserAsset::AddAsset({AssetType::ByCount, AssetEnum::coin, -1}, "gift");
         }},
        {"using a negative amount",
         [] {
             UserAsset::UseAsset({AssetType::ByCount, AssetEnum::coin, -1}, "buy");
         }},
        {"setting a negative count", [] { UserAsset::SetAssetByCount(AssetEnum::coin, -1, "seed"); }},
        {"setting negative lives", [] { UserAsset::SetAssetByCount(AssetEnum::life, -1, "seed"); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.why);
        // Only the throw is checked, because the types differ: underflow_error for spending or
        // setting below zero, invalid_argument for a negative amount.
        EXPECT_ANY_THROW(r.change());
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 3);
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life), 0);
        EXPECT_EQ(acts_.size(), 1u);
        EXPECT_EQ(heard.size(), 2u);
    }
    EXPECT_THROW(UserAsset::ChangeAssetByCount(AssetEnum::coin, -4, "buy"), std::underflow_error);
    UserAsset::ChangeAssetByCount(AssetEnum::coin, -3, "buy");  // down to zero is fine
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 0);

    UserAsset::SetAssetByCount(AssetEnum::coin, INT_MAX, "seed");
    // INT_MAX + 1 fails the range check before the act is sent, so acts_ stays at 2: the spends of
    // 10 and of 3.
    EXPECT_THROW(UserAsset::ChangeAssetByCount(AssetEnum::coin, 1, "win"), std::overflow_error);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), INT_MAX);
    EXPECT_EQ(acts_.size(), 2u);
}

TEST_F(UserAssetTest, TimedAssetsExtendFromNowOrFromTheirEnd) {
    const auto booster = AssetEnum::unlimited_extra_space_booster;
    auto& heard = Listen(booster);
    (*Root().mutable_asset()->mutable_end_timestamps())[801] = kNow - 500;  // lapsed
    // The lapsed end is not built upon: max(kNow - 500, kNow) is kNow, plus 30 * 60 = 1800. The
    // second grant starts from the end still running and gives kNow + 3600.
    UserAsset::ChangeAssetByTime(booster, 30);
    EXPECT_EQ(UserAsset::GetUnlimitedAssetCutOffTime(booster), kNow + 1800);
    UserAsset::ChangeAssetByTime(booster, 30);
    EXPECT_EQ(UserAsset::GetUnlimitedAssetCutOffTime(booster), kNow + 3600);
    // Listeners of a timed asset hear the seconds left, not the end time or the time added.
    EXPECT_EQ(heard, (std::vector<std::int32_t>{1800, 3600}));
    UserAsset::ChangeAssetByTime(booster, 0);
    EXPECT_EQ(heard.size(), 2u);

    // The count of a timed asset is its seconds left.
    (*Root().mutable_asset()->mutable_end_timestamps())[801] = kNow + 90;
    EXPECT_EQ(UserAsset::GetAssetCount(booster), 90);
    // One second past the end the difference is -1, which is clamped to 0.
    DateTimeUtils::AdvanceUtcNowForTests(91 * 1000);
    EXPECT_EQ(UserAsset::GetAssetCount(booster), 0);
    // Magneto has no entry of either kind: its end time reads as 0, and its count falls through to
    // the seconds left, also 0.
    EXPECT_EQ(UserAsset::GetUnlimitedAssetCutOffTime(AssetEnum::magneto), 0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::magneto), 0);
}

TEST_F(UserAssetTest, UnlimitedLifeFillsTheLivesThenExtends) {
    auto& lives = Listen(AssetEnum::life);
    auto& unlimited = Listen(AssetEnum::unlimited_life);
    auto& life = *Root().mutable_life();
    life.set_current_life(2);
    // Refills the 2 lives to the cap of 5, which the life listeners hear as one call, and starts
    // the hour at kNow.
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, 60);
    EXPECT_EQ(life.current_life(), 5);
    EXPECT_EQ(life.state(), static_cast<int>(LifeState::Unlimited));
    EXPECT_EQ(life.unlimited_end_timestamp(), kNow + 3600);
    EXPECT_EQ(lives, std::vector<std::int32_t>{5});

    // The state is already Unlimited, so this grant adds 3600 to the end and leaves the lives
    // alone.
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, 60);
    EXPECT_EQ(life.unlimited_end_timestamp(), kNow + 7200);
    EXPECT_EQ(UserAsset::GetUnlimitedAssetRemainingTime(AssetEnum::unlimited_life), 7200);
    // Neither grant notifies the listeners of unlimited_life; the refill told those of life.
    EXPECT_TRUE(unlimited.empty());

    // Still marked unlimited but already over: the grant counts from now.
    life.set_unlimited_end_timestamp(static_cast<std::int32_t>(kNow - 100));
    // max(kNow - 100, kNow) + 3600 is kNow + 3600; built on the old end it would be 100 seconds
    // short.
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_life, 60);
    EXPECT_EQ(life.unlimited_end_timestamp(), kNow + 3600);
}

TEST_F(UserAssetTest, AddAndUseFollowTheAssetKind) {
    UserAsset::AddAsset({AssetType::ByCount, AssetEnum::undo, 3}, "gift");
    UserAsset::UseAsset({AssetType::ByCount, AssetEnum::undo, 1}, "level");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 2);
    // Using a timed asset starts its time: 10 minutes are 600 seconds, and with the clock held
    // still all of them are left.
    UserAsset::UseAsset({AssetType::ByTime, AssetEnum::unlimited_extra_space_booster, 10}, "level");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::unlimited_extra_space_booster), 600);

    try {
        // ADD_FAILURE() catches a missing throw, and the catch clause gives access to the message,
        // which EXPECT_THROW would not compare.
        UserAsset::AddAsset({AssetType::ByTime, AssetEnum::unlimited_extra_space_booster, 10}, "gift");
        ADD_FAILURE() << "a timed asset was added";
    } catch (const std::invalid_argument& e) {
        // The message says that only items used by count can be added to the bag.
        EXPECT_STREQ(e.what(), "可添加到背包的道具只能是按个数使用的道具");
    }
    try {
        // 2 is neither ByCount nor ByTime, so the switch falls past both cases to the throw behind
        // it.
        UserAsset::UseAsset({static_cast<AssetType>(2), AssetEnum::undo, 1}, "level");
        ADD_FAILURE() << "an unknown kind was used";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "not support use assetType:2  AssetId:502");
    }
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 2);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::unlimited_extra_space_booster), 600);
}

TEST_F(UserAssetTest, ListenersAreHeldOnceAndOneFailureSkipsNobody) {
    int calls = 0;
    UserAsset::AssetChangeListener counting = [&calls](std::int32_t) { ++calls; };
    UserAsset::AddObserver(AssetEnum::coin, counting);
    // An equal listener is already held, so this adds nothing and one change calls it once.
    UserAsset::AddObserver(AssetEnum::coin, counting);
    // Registered ahead of the recording listener, so heard can fill only if the loop goes on after
    // this throw.
    UserAsset::AddObserver(AssetEnum::coin, [](std::int32_t) { throw std::runtime_error("view gone"); });
    auto& heard = Listen(AssetEnum::coin);
    UserAsset::ChangeAssetByCount(AssetEnum::coin, 5, "gift");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, std::vector<std::int32_t>{5});
    EXPECT_EQ(FatalCount("UserAsset NotifyChange error"), 1u);

    UserAsset::RemoveObserver(AssetEnum::coin, counting);
    UserAsset::RemoveObserver(AssetEnum::undo, counting);  // never added: nothing
    // Notifies without a change: heard gets the present count of 5 again, while the removed
    // listener's calls stay at 1.
    UserAsset::NotifyChange(AssetEnum::coin);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{5, 5}));
}

TEST_F(UserAssetTest, AFailedActionSetsEveryAssetBackAndTellsTheListeners) {
    auto& life = *Root().mutable_life();
    life.set_current_life(3);
    (*Root().mutable_asset()->mutable_current_assets())[100] = 10;
    auto& coins = Listen(AssetEnum::coin);
    auto& lives = Listen(AssetEnum::life);
    // Taken after the seeding and before the action, so equal bytes mean the undo reached each
    // field the action wrote.
    const auto before = Root().SerializeAsString();

    // The exception does not come out of DoAction(); the failure shows as one fatal log line.
    GameDurnel::DoAction("grant_then_fail");
    EXPECT_EQ(Root().SerializeAsString(), before);  // entries, leaves and the timed map alike
    // The entry must be gone, not left at 0, since it did not exist before the action.
    EXPECT_FALSE(Root().asset().end_timestamps().contains(801));
    EXPECT_EQ(FatalCount("Durnel DoAction grant_then_fail执行失败 msg:abandoned"), 1u);
    // They heard the change, then the count that was restored.
    EXPECT_EQ(coins.back(), 10);
    EXPECT_EQ(lives.back(), 3);

    // The next action builds on the restored coins: 10 + 40 = 50.
    GameDurnel::DoAction("grant");
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 50);
    EXPECT_EQ(coins.back(), 50);
}

TEST_F(UserAssetTest, SeedingGivesStartingAssetsOnceAndReportsThem) {
    auto reporter = std::make_shared<RecordingReporter>();
    Corvane::ServerData::IReporter::SetInstance(reporter);
    auto& reports = reporter->gains;
    TileRootAttrLoaded hook;
    (*Root().mutable_asset()->mutable_current_assets())[502] = 7;  // already owned: kept, not reported

    // A later launch: lives are not touched and get no count entry.
    hook.OnRootAttrLoaded();
    // Coins alone are reported: 502 has an entry already, 200 needs a first launch, and the other
    // rows start at 0.
    EXPECT_EQ(reports, std::vector<std::string>{"100x100 starting_asset"});
    EXPECT_EQ(Root().asset().current_assets().at(100), 100);
    EXPECT_EQ(Root().asset().current_assets().at(502), 7);
    EXPECT_FALSE(Root().asset().current_assets().contains(200));
    EXPECT_EQ(Root().life().current_life(), 0);
}

// The first launch seeds the lives, the store runs the hook at its start, and a restart keeps
// what was seeded without seeding again.
TEST_F(UserAssetTest, FirstLaunchSeedsLivesThroughTheStoreStart) {
    corvane::testing::TempDir temp("user-asset");
    const fs::path dir = temp.Path();
    // The path moves to an empty folder and the preferences are reset before Init(), so that this
    // run counts as a first launch; otherwise the lives would not be seeded.
    engine::AppPaths::SetDataPath(dir);
    engine::Preferences::ResetForTests();
    QxFAppInfo::Init();
    ASSERT_TRUE(QxFAppInfo::IsFirstLaunch());

    auto reporter = std::make_shared<RecordingReporter>();
    auto& reports = reporter->gains;
    auto start = [&] {
        Corvane::ServerData::IReporter::SetInstance(reporter);
        engine::Engine engine;
        Infrastructure::Durnel::Config config;
        // Both launches name the same file, which is how the second gets the assets of the first.
        config.PersistentFilePath = (dir / "LinkRootAttr.buf").string();
        config.RootAttrType = GameDurnel::RootAttrType();
        // Kept in a variable because the lives-seeded flag is in the object: the second call below
        // has to reach the same hook.
        auto hook = std::make_shared<TileRootAttrLoaded>();
        config.RootAttrLoaded = hook;
        GameDurnel store;
        store.Init(config, nullptr);
        // A server merge later in the launch runs the hook again: the lives it brought stay.
        Root().mutable_life()->set_current_life(2);
        // Coins and undo have entries by now and the lives were seeded, so this run neither
        // changes nor reports anything.
        hook->OnRootAttrLoaded();
        EXPECT_EQ(Root().life().current_life(), 2);
        // Saved before the reset below, so the file holds the 2 lives set above, not the 5 first
        // seeded.
        Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("test", true);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    };
    start();
    // One gain for each seeded asset, in order of id, although the hook ran twice.
    EXPECT_EQ(reports, (std::vector<std::string>{"100x100 starting_asset", "200x5 starting_asset",
                                                 "502x2 starting_asset"}));

    // The next launch: nothing to seed, the saved assets are back.
    reports.clear();
    QxFAppInfo::ResetForTests();
    // start() ended with a singleton reset, so tables, hierarchy and reporter are set up again, as
    // a new process would do.
    tables_ = Corvane::Config::CsvTableSource::Install();
    tables_->SetTableText("config_server_asset", kAssetTable);
    tables_->SetTableText("config_server_game", GameTable("life_max_count,5\n"));
    GameDurnel::SetupProtoHierarchy();
    Corvane::ServerData::IReporter::SetInstance(reporter);
    {
        engine::Engine engine;
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (dir / "LinkRootAttr.buf").string();
        config.RootAttrType = GameDurnel::RootAttrType();
        config.RootAttrLoaded = std::make_shared<TileRootAttrLoaded>();
        GameDurnel store;
        store.Init(config, nullptr);
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 100);
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 2);
        // 2, not 5: the saved lives came back and the hook left them alone.
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life), 2);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // TearDown() does not reset the preferences or the data path, so the test puts them back
    // itself.
    engine::Preferences::ResetForTests();
    engine::AppPaths::SetDataPath({});
}

}  // namespace
