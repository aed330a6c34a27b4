// Data upgrades: which steps run, what they move, and that the version never runs ahead of the
// saved state, even when the process is killed in the middle.
#include "state/store/data_upgrade.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/preferences.h"
#include "state/config/csv_table_source.h"
#include "state/store/attr_tree.h"
#include "state/store/tests/store_support.h"
#include "testing/child_process.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

using storetest::AttrValue;
using storetest::RootAttr;
namespace fs = std::filesystem;
using Corvane::ServerData::ActivityRankingBotInfo;
using Corvane::ServerData::DurnelUpgradeModule;
using Corvane::ServerData::UpgraderMgr;
using QxFramework::QxPreferences;
using Counts = std::map<std::int32_t, std::int32_t>;

// Names the version in two places: a preference, and an integer record inside the saved tree. The
// tests check both.
constexpr const char* kVersionKey = "durnel_ver_x";
// Tells a fresh install from an old one: when it equals the app's own version, no migration step
// runs. SetUp stores a different text so that the save counts as old.
constexpr const char* kFirstVersionKey = "UserInfoKeyFirstLoginAppVersion";
constexpr const char* kAssets =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n-\n-\n"
    "401,ByCount,star,0,0,0,4,0\n";

// The opponents of the ranking events, kept in memory.
class Bots : public Corvane::ServerData::IActivityRankingBots {
public:
    // A type without a table gives nullopt, which is not the same as an empty table. The result is
    // a copy, so clearing or recording afterwards does not change what the caller is reading.
    std::optional<std::map<std::int32_t, ActivityRankingBotInfo>> LoadBots(std::int32_t type) override {
        auto found = tables.find(type);
        if (found == tables.end()) return std::nullopt;
        return found->second;
    }
    // Leaves an empty table behind, and creates one for a type that had none. The migration test
    // can therefore tell from a missing type that the upgrade did not clear it.
    void ClearBots(std::int32_t type) override { tables[type].clear(); }
    // Stored under the opponent's own id, so recording the same id again replaces the earlier
    // entry.
    void RecordBot(std::int32_t type, const ActivityRankingBotInfo& bot) override {
        tables[type][bot.BotUserId] = bot;
    }

    std::map<std::int32_t, std::map<std::int32_t, ActivityRankingBotInfo>> tables;
};

// The booster counts of an old save, by their field in `prop`.
void OldBoosters(RootAttr& root) {
    // The spring count feeds two assets: 505 gets the 3 springs, and 503 gets magnets plus
    // springs, 2 + 3 = 5. The other counts move over one to one.
    auto& prop = *root.mutable_prop();
    prop.set_add_skill_count(1);
    prop.set_undo_count(2);
    prop.set_magneto_count(2);
    prop.set_storm_count(4);
    prop.set_spring_count(3);
    prop.set_propeller_count(6);
    prop.set_bagspring_count(7);
    prop.set_bagexpensionone_count(8);
    root.mutable_currency()->set_current_coin(90);
}

// What steps 1 and 3 make of OldBoosters with 7 rescued stars.
const Counts kMigrated = {{501, 1}, {502, 2}, {503, 5}, {504, 4}, {505, 3},
                          {506, 6}, {507, 7}, {601, 8}, {401, 7}, {100, 90}};

class UpgradeTest : public storetest::StoreTest {
protected:
    // The order matters: tables and preferences are in place before the store starts, and the old
    // counts go into the tree after it. They are set directly, not by an action, and no save has
    // been written when a test begins.
    void SetUp() override {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->SetTableText("config_server_asset", kAssets);
        QxPreferences::SetString(kFirstVersionKey, "0.0.0-old");
        Start();
        OldBoosters(storetest::Root());
        bots = std::make_shared<Bots>();
        // One opponent on each side of the offset of 3000: 12 is moved to 3012, while 3005 is
        // dropped.
        bots->tables[DurnelUpgradeModule::KVizuzuDavodedeType] = {{12, {12, "Ann", 30, 100}},
                                                                  {3005, {3005, "Bo", 1, 2}}};
    }
    // Preferences outlive the store within this process; without the reset a recorded version
    // would make the next test skip its steps.
    void TearDown() override { engine::Preferences::ResetForTests(); }

    // Builds a new manager and module for each call, so a second call knows about the first only
    // through the preferences, the tree and the shared bots.
    void Upgrade() {
        UpgraderMgr upgrader;
        upgrader.AddUpgradeModule(std::make_unique<DurnelUpgradeModule>(bots));
        upgrader.DoUpgrade();
    }
    // Copies the protobuf map, whose order is unspecified, into an ordered map that compares and
    // prints predictably.
    static Counts Assets() {
        const auto& assets = storetest::Root().asset().current_assets();
        return {assets.begin(), assets.end()};
    }
    // Keeps "not recorded" apart from a recorded 0, which GetInt alone would not show.
    static std::optional<std::int32_t> Version() {
        if (!QxPreferences::HasKey(kVersionKey)) return std::nullopt;
        return QxPreferences::GetInt(kVersionKey);
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<Bots> bots;
};

// The tree still holds the old booster counts here, so an empty asset map shows that the steps
// were skipped, not that they found nothing to move.
TEST_F(UpgradeTest, AFreshInstallOnlyRecordsTheVersion) {
    QxPreferences::SetString(kFirstVersionKey, QxFramework::QxFAppInfo::GetAppVersion());
    Upgrade();
    EXPECT_EQ(Version(), 3);
    EXPECT_TRUE(Assets().empty());
    EXPECT_EQ(Writes(), 0);
}

TEST_F(UpgradeTest, AnOldSaveIsMigratedOnceAndSavedBeforeItsVersion) {
    // With this preference the stars become 7; without it they would start at the 4 of the asset
    // table.
    QxPreferences::SetInt(DurnelUpgradeModule::KRescueStarKey, 7);
    Upgrade();
    EXPECT_EQ(Assets(), kMigrated);
    EXPECT_EQ(storetest::Root().prop().magneto_count(), 2) << "the old leaves stay";
    // Opponents below the offset get new ids; the others go. The event without a record is left alone.
    const auto& moved = bots->tables.at(DurnelUpgradeModule::KVizuzuDavodedeType);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.at(3012).BotUserId, 3012);
    EXPECT_EQ(moved.at(3012).Name, "Ann");
    EXPECT_EQ(moved.at(3012).CupNumber, 30);
    EXPECT_FALSE(bots->tables.contains(DurnelUpgradeModule::KVozeziZivType));
    EXPECT_EQ(Version(), 3);
    // The version is also part of the saved tree, so the save file itself tells how far it has
    // been migrated.
    EXPECT_EQ(storetest::Root().kvpairs().ints().at(kVersionKey), 3);
    // The three steps share one write.
    EXPECT_EQ(Writes(), 1);

    // A bait for the second run: if the first step ran again, asset 502 would change from 2 to 50.
    storetest::Root().mutable_prop()->set_undo_count(50);
    Upgrade();
    EXPECT_EQ(Assets(), kMigrated);
    EXPECT_EQ(bots->tables.at(DurnelUpgradeModule::KVizuzuDavodedeType).size(), 1u);
    EXPECT_EQ(Writes(), 1);
}

// From version 2 only step 3 runs, which makes the stars and the coins. From version 1 step 2
// moves the opponents as well. The boosters of step 1 stay out of the assets in both cases.
TEST_F(UpgradeTest, OnlyTheStepsAfterTheStoredVersionRun) {
    struct Case {
        std::int32_t stored;
        Counts assets;
        bool botsMoved;
    };
    // Without the rescue preference the stars start at the table's initial value.
    const Case cases[] = {
        {2, {{401, 4}, {100, 90}}, false},
        {1, {{401, 4}, {100, 90}}, true},
    };
    for (const Case& c : cases) {
        storetest::Root().mutable_asset()->clear_current_assets();
        // Removes the version record the previous round left in the tree; a 3 there would keep the
        // steps of this round from running.
        storetest::Root().mutable_kvpairs()->clear_ints();
        // Puts opponent 12 back under its old id, since the round from version 1 moves it.
        bots->tables[DurnelUpgradeModule::KVizuzuDavodedeType] = {{12, {12, "Ann", 30, 100}}};
        QxPreferences::SetInt(kVersionKey, c.stored);
        Upgrade();
        EXPECT_EQ(Assets(), c.assets) << "from " << c.stored;
        EXPECT_EQ(bots->tables.at(DurnelUpgradeModule::KVizuzuDavodedeType).contains(3012), c.botsMoved)
            << "from " << c.stored;
        EXPECT_EQ(Version(), 3);
    }
}

// Asset 503 is the sum of both counts: 2147483647 + 3 does not fit in 32 bits, so step 1 fails
// partway, after other boosters have been moved.
TEST_F(UpgradeTest, AFailingStepIsSetBackAndStopsItsModule) {
    // Magnets and springs together leave the count range.
    storetest::Root().mutable_prop()->set_magneto_count(2147483647);
    Upgrade();
    EXPECT_TRUE(Assets().empty()) << "the boosters the step had moved are set back";
    // The failure is reported twice, once by the module for its step and once by the manager for
    // the whole range.
    EXPECT_EQ(Fatal("durnel升级到1失败").size(), 1u);
    EXPECT_EQ(Fatal("UpgraderMgr durnel从 0 升级到 1 失败").size(), 1u);
    // Neither the preference nor the tree may name a version after the failure, or a later start
    // would skip the step.
    EXPECT_EQ(Version(), std::nullopt);
    EXPECT_FALSE(storetest::Root().kvpairs().ints().contains(kVersionKey));
    EXPECT_TRUE(bots->tables.at(DurnelUpgradeModule::KVizuzuDavodedeType).contains(12))
        << "later steps did not run";
    EXPECT_EQ(Writes(), 1) << "the save is still forced";
}

TEST_F(UpgradeTest, AVersionIsNotRecordedWhenTheSaveFails) {
    // Puts a folder at the save path itself, so the finished temporary file cannot take that name.
    fs::create_directories(fs::path(path) / "occupied");  // nothing can be renamed over the save file
    Upgrade();
    // The tree in memory is migrated even though the save fails. The stars are 4 because this test
    // sets no rescue preference.
    EXPECT_EQ(Assets(), (Counts{{501, 1},
                                {502, 2},
                                {503, 5},
                                {504, 4},
                                {505, 3},
                                {506, 6},
                                {507, 7},
                                {601, 8},
                                {401, 4},
                                {100, 90}}));
    EXPECT_EQ(Version(), std::nullopt);
    EXPECT_EQ(Fatal("UpgraderMgr save failed").size(), 1u);
}

// Covers the gap between the two places that hold the version: the save already has it, the
// preference does not.
TEST_F(UpgradeTest, ASaveWithoutItsRecordedVersionIsNotMigratedAgain) {
    Upgrade();
    // As if the process died after the save and before the preference was written.
    QxPreferences::DeleteKey(kVersionKey);
    // Loads the saved tree again, which brings back its version record of 3; the tables have to be
    // installed anew afterwards.
    Restart();
    tables = Corvane::Config::CsvTableSource::Install();
    tables->SetTableText("config_server_asset", kAssets);
    // Counted after the restart, so that only a write made by the second upgrade would change it.
    const int writes = Writes();
    Upgrade();
    EXPECT_TRUE(bots->tables.at(DurnelUpgradeModule::KVizuzuDavodedeType).contains(3012))
        << "moved only once";
    EXPECT_EQ(Writes(), writes);
}

// --- killed in the middle ---

// What the kill test's writer keeps: the asset counts and the integer records.
struct Digest {
    // Both members come from the same save file, and the version record is among the integers. A
    // file holding new assets with an old version thus equals neither digest below.
    Counts assets;
    std::map<std::string, std::int32_t> ints;
    bool operator==(const Digest&) const = default;
};

// The opponents are integer records named by event type and id, with the id as value, so one save
// file covers them together with the assets.
Digest OldDigest() {
    return {{}, {{"bots.3.12", 12}, {"bots.3.3005", 3005}, {"bots.4.40", 40}}};
}
// Each event type has its own offset: 12 of type 3 becomes 3012 and 40 of type 4 becomes 4040,
// while 3005 lies above its offset and goes.
Digest MigratedDigest() {
    return {kMigrated, {{"bots.3.3012", 3012}, {"bots.4.4040", 4040}, {kVersionKey, 3}}};
}

// Turns a digest into one readable line for the failure messages of the kill test.
std::string Describe(const Digest& d) {
    std::string text = "assets";
    for (auto [id, n] : d.assets) text += " " + std::to_string(id) + ":" + std::to_string(n);
    text += "; ints";
    for (const auto& [k, n] : d.ints) text += " " + k + ":" + std::to_string(n);
    return text;
}

class UpgradeCrash : public ::testing::Test {
protected:
    // A data folder with a save at data version 0.
    fs::path OldData(int round) {
        // Each round gets its own folder, so what a killed writer leaves behind does not reach the
        // next round.
        fs::path dir = base / std::to_string(round);
        fs::create_directories(dir);
        // Builds the save file directly, without a store in this process; the child process is the
        // one that loads and migrates it.
        Infrastructure::Durnel::Attr::RootAttr framework;
        auto& root = *framework.MutableExtension(Corvane::ServerData::Attributes::corvane_root_attr);
        Infrastructure::Durnel::Attr::FillDefaults(root, true);
        OldBoosters(root);
        for (const auto& [key, n] : OldDigest().ints) (*root.mutable_kvpairs()->mutable_ints())[key] = n;
        corvane::testing::WriteFile(dir / "LinkRootAttr.buf",
                                    Infrastructure::Durnel::Attr::SerializeRootAttr(framework));
        // The child's preferences lie in the same folder. They mark the data as old and hold 7
        // rescued stars, but no version.
        engine::Preferences prefs(dir / "qx_default_prefs.prefs");
        prefs.SetString(kFirstVersionKey, "0.0.0-old");
        prefs.SetInt(DurnelUpgradeModule::KRescueStarKey, 7);
        return dir;
    }

    // Reads the file with the plain protobuf parser, so a torn file fails here and is not repaired
    // by the store's own recovery.
    static Digest Read(const fs::path& dir) {
        Infrastructure::Durnel::Attr::RootAttr framework;
        EXPECT_TRUE(framework.ParseFromString(corvane::testing::ReadFile(dir / "LinkRootAttr.buf")));
        const auto& root = framework.GetExtension(Corvane::ServerData::Attributes::corvane_root_attr);
        Digest d;
        d.assets = {root.asset().current_assets().begin(), root.asset().current_assets().end()};
        d.ints = {root.kvpairs().ints().begin(), root.kvpairs().ints().end()};
        return d;
    }
    // Opens the preference file afresh, because another process wrote it.
    static std::optional<std::int32_t> VersionIn(const fs::path& dir) {
        engine::Preferences prefs(dir / "qx_default_prefs.prefs");
        if (!prefs.HasKey(kVersionKey)) return std::nullopt;
        return prefs.GetInt(kVersionKey);
    }
    // Lets an undisturbed child run until it prints "done". Other lines, such as "ready", are
    // passed over, and an end of output without "done" gives false.
    static bool RunToTheEnd(const fs::path& dir) {
        corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("upgrade_crash_writer"),
                                              {dir.string(), "0"});
        std::string line;
        while (writer.ReadLine(line))
            if (line == "done") return true;
        return false;
    }

    // Declared before base, which is initialised from it.
    corvane::testing::TempDir temp{"upgrade-crash"};
    const fs::path base = temp.Path();
};

TEST_F(UpgradeCrash, AKillAnywhereLeavesTheOldOrTheMigratedState) {
    // How long a migration takes here, from "ready" to "done".
    std::chrono::microseconds span{};
    {
        // Round 0 runs without a kill. It measures the time and also proves that an undisturbed
        // run reaches the expected end state.
        fs::path dir = OldData(0);
        corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("upgrade_crash_writer"),
                                              {dir.string(), "0"});
        std::string line;
        ASSERT_TRUE(writer.ReadLine(line) && line == "ready");
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(writer.ReadLine(line) && line == "done");
        span =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_EQ(Read(dir), MigratedDigest());
        ASSERT_EQ(VersionIn(dir), 3);
    }
    // A fixed seed gives the same random sequence in each run, though the delays still scale with
    // the measured span.
    std::mt19937 random(20240101);
    // Reaches a quarter past the measured time: for 8000 microseconds the range is 0 to 10001, so
    // some kills can fall after the end of the migration.
    std::uniform_int_distribution<std::int64_t> delay(0, span.count() * 5 / 4 + 1);
    for (int round = 1; round <= 6; ++round) {
        fs::path dir = OldData(round);
        {
            corvane::testing::ChildProcess writer(corvane::testing::BesideThisProgram("upgrade_crash_writer"),
                                                  {dir.string(), "0"});
            std::string line;
            ASSERT_TRUE(writer.ReadLine(line) && line == "ready");
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            writer.Kill();
        }
        // Read before the next child starts, so this is exactly what the kill left behind.
        const Digest killed = Read(dir);
        const std::optional<std::int32_t> version = VersionIn(dir);
        if (killed == OldDigest()) {
            EXPECT_EQ(version, std::nullopt) << "round " << round << ": the version ran ahead of the state";
        } else {
            EXPECT_EQ(killed, MigratedDigest()) << "round " << round << ": " << Describe(killed);
            // The save is written before the preference, so a migrated tree may lack the
            // preference, but no value other than 3 may stand there.
            EXPECT_TRUE(!version || *version == 3) << "round " << round;
        }
        // The next start finishes the job, moving nothing twice.
        ASSERT_TRUE(RunToTheEnd(dir)) << "round " << round;
        EXPECT_EQ(Read(dir), MigratedDigest()) << "round " << round << ": " << Describe(Read(dir));
    }
}

}  // namespace
