// The account sync against the local game server: the server copy fetched once, uploads only
// when the device is current, a sync that takes the server copy, and a copy that does not read
// refused with the local state and the server's copy left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/preferences.h"
#include "net/gs/testing/gs_event_answers.h"
#include "net/gs/tests/gs_fixture.h"
#include "remote_config/account/acc_sys.h"
#include "state/store/action_collection.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_config.h"
#include "state/store/root_attr_json_helper.h"

namespace {

namespace fs = std::filesystem;
using AccSys::AccSys;
using Corvane::ServerData::RootAttrJsonHelper;
using Corvane::ServerData::UploadRootAttr;
using Logic::Gs::testing::GsEventAnswers;

constexpr const char* kUser = "u-1";  // the first user the local server makes
constexpr std::int32_t kCoin = 100;

// Reads the tree through the store's static accessor, so it is for use while the fixture's store
// is initialized.
Corvane::ServerData::Attributes::RootAttr& Root() {
    return *Corvane::ServerData::Durnel::RootAttr();
}

// The tests change the local tree through these named actions. Each name and argument type here
// must agree with the DoAction calls below, which pass their arguments as a list.
class LevelActions final : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {
        Register("set_level", std::function<void(std::int32_t)>([](std::int32_t to) {
                     Infrastructure::Durnel::Attr::SetLeaf(*Root().mutable_level(), "current_level", to);
                 }));
        Register("set_life", std::function<void(std::int32_t)>([](std::int32_t to) {
                     Infrastructure::Durnel::Attr::SetLeaf(*Root().mutable_life(), "current_life", to);
                 }));
        // Coins are an entry in a map rather than a plain field, so the setter takes the map's
        // path and the key as well as the value.
        Register("set_coin", std::function<void(std::int32_t)>([](std::int32_t to) {
                     Infrastructure::Durnel::Attr::SetEntry("asset.current_assets",
                                                            *Root().mutable_asset()->mutable_current_assets(),
                                                            kCoin, to);
                 }));
    }
};

// Stands for data kept outside the tree. It hands out race 3 for uploads, while ServerTree carries
// race 9, so a check can tell which side a value came from.
class Keeper final : public ::AccSys::IUserDataOutsideDurnel {
public:
    // The list is borrowed and must outlive the keeper. Sharing it with the sync callbacks is what
    // makes their relative order visible.
    explicit Keeper(std::vector<std::string>* order) : order_(order) {}
    Logic::Object GetNeedUploadData() override { return Logic::Object(Logic::Dictionary{{"race", 3}}); }
    void OnRemoteDataSynced(const Logic::Object& data) override {
        order_->push_back("outside data");
        synced = data;
    }
    Logic::Object synced;

private:
    std::vector<std::string>* order_;
};

// The server's copy of a tree at `level`, as an earlier upload would have left it.
std::string ServerTree(std::int32_t level, std::int32_t life = 4, std::int32_t coin = -1) {
    UploadRootAttr copy;
    copy.Root.mutable_level()->set_current_level(level);
    copy.Root.mutable_life()->set_current_life(life);
    // -1 leaves the entry out altogether, while any other value is written, including the -5 that
    // the out-of-range test needs.
    if (coin != -1) (*copy.Root.mutable_asset()->mutable_current_assets())[kCoin] = coin;
    copy.zur = Logic::Object(Logic::Dictionary{{"race", 9}});
    RootAttrJsonHelper::GetCompoundedRootAttr(copy);
    return RootAttrJsonHelper::ToJson(copy);
}

class AccountSyncTest : public gstest::GsFixture {
protected:
    // The base comes first because the answers need its server. The data path, preferences and
    // clock are set before the store and the sync are used, so that both start from a known state
    // under the temp path.
    void SetUp() override {
        GsFixture::SetUp();
        engine::AppPaths::SetDataPath(temp.Path());
        engine::Preferences::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(kT0);
        answers = std::make_unique<GsEventAnswers>(*server);
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (temp.Path() / "root.buf").string();
        config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
        config.ActionCollectionType = [] { return std::make_unique<LevelActions>(); };
        store = std::make_unique<Corvane::ServerData::Durnel>();
        store->Init(std::move(config), nullptr);
        // Goes through an action, so the store must be initialized by now. 40 is the local level
        // that the server copies at 40, 41 and 45 are measured against.
        SetLevel(40);
        keeper = std::make_shared<Keeper>(&order);
    }
    // The sync is reset first, while the store and the server link still exist. The remaining
    // resets undo process-wide state, such as the clock, preferences and data path, that would
    // otherwise carry over into the next test.
    void TearDown() override {
        AccSys::ResetForTests();
        RootAttrJsonHelper::SetLiveZur({});
        GsFixture::TearDown();
        store.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    static void SetLevel(std::int32_t level) {
        Corvane::ServerData::Durnel::DoAction("set_level", Logic::List{Logic::Object(level)});
    }
    // The level of the tree the server holds for the user; -1 for none.
    std::int32_t ServerLevel() const {
        const auto kept = answers->Progress(kUser);
        if (!kept) return -1;
        const auto json = nlohmann::json::parse(*kept, nullptr, false);
        // A tree without this path gives -1 as well, the same answer as no tree at all.
        return json.value("/level/current_level"_json_pointer, -1);
    }
    // Starts the link and the sync, and waits for the fetch's answer.
    void StartWithServerCopy(bool syncSwitch, std::int32_t minutes, bool onSaveFailure) {
        Start();
        // Init follows Start without waiting for the check-in, so the fetch has to hold until the
        // link opens. `minutes` is the interval for TimeStrategy; the test that uploads through
        // ExStrategy passes true for `onSaveFailure`.
        AccSys::Instance().Init(keeper, syncSwitch, minutes, onSaveFailure);
        ASSERT_TRUE(Until([&] { return AccSys::Instance().HasServerCopy(); }));
    }

    // In milliseconds, as are the steps passed to AdvanceUtcNowForTests: 60000 is one minute.
    static constexpr std::int64_t kT0 = 1773144000000;
    std::unique_ptr<GsEventAnswers> answers;
    std::unique_ptr<Corvane::ServerData::Durnel> store;
    // Declared before `keeper`, which points to it, so it is destroyed after the fixture's own
    // handle on the keeper.
    std::vector<std::string> order;
    std::shared_ptr<Keeper> keeper;
};

TEST_F(AccountSyncTest, AServerCopyAheadIsTakenAndTheDeviceUploadsAgainAfterwards) {
    answers->SetProgress(kUser, ServerTree(41));
    // Writes to the same list as Keeper, so one comparison covers the order across both.
    struct Recorder {
        std::vector<std::string>* order;
        void Will() { order->push_back("will sync"); }
        void Synced() { order->push_back("synced"); }
        void Ui() { order->push_back("ui"); }
    } recorder{&order};
    auto& sync = AccSys::Instance();
    sync.AddOnWillDurnelSyncAction({&recorder, &Recorder::Will});
    sync.AddDurnelSyncAction({&recorder, &Recorder::Synced});
    sync.AddDurnelUiSyncAction({&recorder, &Recorder::Ui});

    // Asked before the link is open: the fetch waits for the link.
    StartWithServerCopy(true, 10, false);
    EXPECT_EQ(Received(GsEventAnswers::CodeProgressSync).size(), 1u);
    EXPECT_TRUE(sync.NeedSync()) << "local 40, server 41";
    sync.ReportUserData(&sync.TimeStrategy());
    // Nothing can be waited for when no message is expected, so the loop runs a fixed time in
    // which a wrong upload would arrive.
    Run(0.2);
    EXPECT_TRUE(Received(GsEventAnswers::CodeProgressReport).empty()) << "no upload while behind";

    sync.DoSyncAction();
    EXPECT_EQ(Root().level().current_level(), 41);
    // The test never sets a local life, so 4 can only have come from ServerTree's default.
    EXPECT_EQ(Root().life().current_life(), 4);
    EXPECT_FALSE(sync.NeedSync());
    ASSERT_NE(keeper->synced.As<Logic::Dictionary>(), nullptr);
    // Listeners hear of the sync before the outside data is replaced and again once it is done.
    // The UI listener is absent because it waits for SendUiChange.
    EXPECT_EQ(order, (std::vector<std::string>{"will sync", "outside data", "synced"}));
    sync.SendUiChange();
    EXPECT_EQ(order.back(), "ui");

    // Puts the device ahead of the server's 41. The clock has not moved since the report refused
    // while behind, so that refusal does not use up the 10-minute interval.
    SetLevel(42);
    sync.ReportUserData(&sync.TimeStrategy());
    ASSERT_TRUE(Until([&] { return ServerLevel() == 42; }));
    const auto kept = nlohmann::json::parse(*answers->Progress(kUser));
    EXPECT_EQ(kept["zur"], nlohmann::json({{"race", 3}})) << "the outside data travels inside the tree";

    sync.RequestUserData("hotStart");
    Run(0.2);
    EXPECT_EQ(Received(GsEventAnswers::CodeProgressSync).size(), 1u) << "one fetch per run";
}

// With the start as minute 0, TimeStrategy uploads at 0, is held back at 1 and uploads again at
// 10. ExStrategy first uploads at 1 and again at 10, nine minutes later. That makes four uploads,
// and shows that neither strategy's upload restarts the other's interval.
TEST_F(AccountSyncTest, UploadsKeepTheirStrategysInterval) {
    answers->SetProgress(kUser, ServerTree(40));
    StartWithServerCopy(true, 10, true);
    auto& sync = AccSys::Instance();
    EXPECT_FALSE(sync.NeedSync()) << "equal levels: the device is current";
    const auto uploads = [&] { return Received(GsEventAnswers::CodeProgressReport).size(); };
    sync.ReportUserData(&sync.TimeStrategy());
    ASSERT_TRUE(Until([&] { return uploads() == 1; }));
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(60000);
    sync.ReportUserData(&sync.TimeStrategy());
    sync.ReportUserData(&sync.ExStrategy());  // its own interval
    ASSERT_TRUE(Until([&] { return uploads() == 2; }));
    QxFramework::DateTimeUtils::AdvanceUtcNowForTests(9 * 60000);
    sync.ReportUserData(&sync.TimeStrategy());
    sync.ReportUserData(&sync.ExStrategy());
    ASSERT_TRUE(Until([&] { return uploads() == 4; }));
    EXPECT_EQ(ServerLevel(), 40);
}

TEST_F(AccountSyncTest, AServerCopyThatDoesNotReadIsRefusedAndNothingIsOverwritten) {
    // This is well-formed JSON, but the level is text where the tree holds a number, so it parses
    // and then fails to read into the tree.
    const std::string broken = R"({"level":{"current_level":"forty-one"}})";
    answers->SetProgress(kUser, broken);
    Start();
    auto& sync = AccSys::Instance();
    sync.Init(keeper, true, 10, true);
    // HasServerCopy stays false here, so the wait is for the request to reach the server; the run
    // after it leaves time for the answer to come back and be refused.
    ASSERT_TRUE(Until([&] { return Received(GsEventAnswers::CodeProgressSync).size() == 1; }));
    Run(0.3);
    EXPECT_FALSE(sync.HasServerCopy());
    EXPECT_FALSE(sync.NeedSync());
    // With no copy held, both calls must do nothing. The empty `order` below shows that not even
    // the listeners or the keeper were told.
    sync.DoSyncAction();
    sync.ReportUserData(&sync.TimeStrategy());
    Run(0.3);
    EXPECT_EQ(Root().level().current_level(), 40) << "the local state is as it was";
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(Received(GsEventAnswers::CodeProgressReport).empty()) << "no upload without a server copy";
    EXPECT_EQ(*answers->Progress(kUser), broken) << "the server's copy is as it was";
}

// The merge compares three trees. The last accepted upload has life 6 and coins 100, the device
// now has 6 and 150, and the server has 2 and 100. Each value is taken from the side that changed
// it: life 2 from the server, coins 150 from the device.
TEST_F(AccountSyncTest, ASyncKeepsWhatTheDeviceChangedSinceTheServerLastTookItsTree) {
    answers->SetProgress(kUser, ServerTree(40));
    StartWithServerCopy(true, 10, false);
    auto& sync = AccSys::Instance();
    Corvane::ServerData::Durnel::DoAction("set_life", Logic::List{Logic::Object(6)});
    Corvane::ServerData::Durnel::DoAction("set_coin", Logic::List{Logic::Object(100)});
    const fs::path base = temp.Path() / "AccSysServerBase.pb";
    sync.ReportUserData(&sync.TimeStrategy());
    // The base file appears once the server has taken the upload. Changing the coins before that
    // would blur what counts as changed since the upload.
    ASSERT_TRUE(Until([&] { return fs::exists(base); })) << "the server took the upload";

    // The device gains coins; another device plays on, and the server's copy moves ahead.
    Corvane::ServerData::Durnel::DoAction("set_coin", Logic::List{Logic::Object(150)});
    answers->SetProgress(kUser, ServerTree(45, 2, 100));
    // Drops the sync's memory but leaves the store and the base file, so the merge has to use the
    // base from disk. It also allows a second fetch, which brings in the server's newer tree.
    AccSys::ResetForTests();  // the next run
    AccSys::Instance().Init(keeper, true, 10, false);
    ASSERT_TRUE(Until([&] { return AccSys::Instance().HasServerCopy(); }));
    ASSERT_TRUE(AccSys::Instance().NeedSync());
    AccSys::Instance().DoSyncAction();
    EXPECT_EQ(Root().level().current_level(), 45) << "the server is ahead on the level";
    EXPECT_EQ(Root().life().current_life(), 2) << "the device left its lives alone since the upload";
    EXPECT_EQ(Root().asset().current_assets().at(kCoin), 150) << "the coins the device gained stay";
    EXPECT_FALSE(AccSys::Instance().NeedSync());
}

TEST_F(AccountSyncTest, AServerCopyOutOfRangeIsRefusedBeforeAnythingIsReplaced) {
    // The copy reads well and its level 41 is ahead of 40, so NeedSync holds. The negative coins
    // are turned down later, inside DoSyncAction.
    answers->SetProgress(kUser, ServerTree(41, 4, -5));
    StartWithServerCopy(true, 10, false);
    auto& sync = AccSys::Instance();
    ASSERT_TRUE(sync.NeedSync());
    sync.DoSyncAction();
    EXPECT_EQ(Root().level().current_level(), 40);
    // Still 0, not the copy's 4: values that are in range are not taken from a refused copy
    // either.
    EXPECT_EQ(Root().life().current_life(), 0);
    EXPECT_TRUE(order.empty()) << "the outside data is not written back either";
    EXPECT_FALSE(sync.NeedSync()) << "a refused copy is not offered again";
}

TEST_F(AccountSyncTest, WithoutAConnectionTheNoticeShowsAndNothingIsSent) {
    int notices = 0;
    AccSys::SetNoConnectionNotice([&] { ++notices; });
    Start();
    // Waits for the check-in first, so that the missing fetch is due to the reachability override
    // and not to a link that is still opening.
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    AccSys::Instance().Init(keeper, true, 10, false);
    Run(0.2);
    engine::Connectivity::ClearOverride();
    // The notice captures a local by reference, so it is removed before that local goes out of
    // scope.
    AccSys::SetNoConnectionNotice({});
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(Received(GsEventAnswers::CodeProgressSync).empty());
}

TEST_F(AccountSyncTest, WithTheSwitchOffNothingIsSent) {
    answers->SetProgress(kUser, ServerTree(41));
    Start();
    auto& sync = AccSys::Instance();
    sync.Init(keeper, false, 10, true);
    // Once checked in, a request could be sent, which gives the zero counts below their meaning.
    ASSERT_TRUE(Until([&] { return CheckedIn(); }));
    sync.RequestUserData("hotStart");
    sync.ReportUserData(&sync.TimeStrategy());
    Run(0.3);
    EXPECT_TRUE(Received(GsEventAnswers::CodeProgressSync).empty());
    EXPECT_TRUE(Received(GsEventAnswers::CodeProgressReport).empty());
    EXPECT_FALSE(sync.NeedSync());
    EXPECT_FALSE(sync.TimeStrategy().Switch());
    // The switch overrides the 10 minutes passed to Init, and likewise the true passed for the
    // save-failure uploads.
    EXPECT_EQ(sync.TimeStrategy().IntervalMin(), -1);
    EXPECT_FALSE(sync.ExStrategy().Switch());
}

}  // namespace
