/*
 * Tests the start-up of the remote configuration and the lookups it answers afterwards. A start
 * loads packaged tables, or newer ones from a local HTTP server, applies the config, CMS, AB and
 * conservative data in that order, and finishes either when the sources have reported or at a
 * time-out. Fake sub-modules, which must be plugged in before Initialize, write their calls into
 * one shared journal, so that their order can be compared. NewProcess plays a restart of the game:
 * files and preferences stay, while the start-up runs anew.
 */
#include "remote_config/brindex/qx_brindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "engine/time.h"
#include "remote_config/brindex/brindex_table_source.h"
#include "remote_config/tests/brindex_support.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"

namespace qx_brindex_test {

using namespace brindextest;
using B::ApplyStatus;
using B::BrindexInitializeStatus;
using B::InitStatus;
using B::QxBrindex;
using Corvane::Config::AssetType;
using Corvane::Config::RawMeta;
using Corvane::Config::RawMetaTypeOf;
using QxFramework::QxPreferences;

// Row of config_items, keyed by Id. The enum column gives the tests a cell that can make a table
// unreadable.
struct ItemRow : RawMeta<ItemRow> {
    std::int32_t Id = 0;
    std::string Name;
    AssetType Kind = AssetType::ByCount;
};
RAW_META_COLUMNS(ItemRow, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name}, {"Kind", &Row::Kind});
LOGIC_REGISTER(ItemRow);

// Row of the CMS table, keyed by a text instead of a number.
struct TextRow : RawMeta<TextRow> {
    std::string TextId;
    std::string En;
};
RAW_META_COLUMNS(TextRow, RawMetaKey("TextId", &Row::TextId), {"En", &Row::En});
LOGIC_REGISTER(TextRow);

// Names, types and a line of dashes come first; the data starts at the fourth line. The value of
// bad_int does not convert to an integer, and that of flag reads as true for a bool.
const std::string kGame = "Key,Value\nstring,string\n-,-\nlives,5\nflag,yes\nbad_int,abc\n";
// Id 7 stands here twice on purpose: a lookup must give first, the earlier row, while the whole
// table still has three rows.
const std::string kItems =
    "Id,Name,Kind\nint,string,enum\n-,-,-\n7,first,ByCount\n8,other,ByTime\n7,second,ByCount\n";
const std::string kTexts = "TextId,En\nstring,string\n-,-\nhello,Hello\n";

// The keys are the CSV file names without their extension, so they have to match the files that
// SetUp writes.
Corvane::Config::CsvMapper ConfigTables() {
    return {{"config_game", &RawMetaTypeOf<B::ConfigGameRawMeta>()},
            {"config_items", &RawMetaTypeOf<ItemRow>()}};
}
Corvane::Config::CsvMapper CmsTables() {
    return {{"cms_text", &RawMetaTypeOf<TextRow>()}};
}

std::string NameOf(const std::shared_ptr<const Corvane::Config::IPrimaryKey>& row) {
    auto item = std::dynamic_pointer_cast<const ItemRow>(row);
    return item ? item->Name : "<none>";
}

// What the sub-module doubles were asked, in order.
using Journal = std::vector<std::string>;

// An AB client whose flags decide whether Init reports success, stays silent or throws. A silent
// one keeps start-up open until the time-out.
class FakeAb : public B::IAbTestSubmodule {
public:
    explicit FakeAb(Journal& journal) : journal_(journal) {}
    bool reportAtInit = true;
    bool throwAtInit = false;
    std::optional<std::vector<B::AbRecordInfo>> records;

    void Init(bool, bool, bool, FinishAction finishAction) override {
        journal_.push_back("ab.Init");
        // Thrown before the finish action is called, so in this case the client never reports any
        // status.
        if (throwAtInit) throw std::runtime_error("no AB today");
        if (reportAtInit) finishAction(InitStatus::SuccessNotUpdate);
    }
    void XmInitFinished() override { journal_.push_back("ab.XmInitFinished"); }
    std::optional<std::vector<B::AbRecordInfo>> GetAbConfig() override {
        // Looks at the loaded tables at the moment of the call. The journal thereby shows whether
        // the records were asked for only after a config table and a CMS table were in place.
        const auto& tables = QxBrindex::Instance().DataListDic();
        bool loaded = tables.contains("config_items") && tables.contains("cms_text");
        journal_.push_back(std::string("ab.GetAbConfig tables:") + (loaded ? "loaded" : "missing"));
        return records;
    }
    void SaveUpdateData(bool save, const std::vector<B::AbRecordInfo>& applied,
                        const std::vector<B::AbRecordInfo>& failed) override {
        // Written as the save flag, then applied/failed: "ab.Save 1 1/1" means one record applied
        // and one refused.
        journal_.push_back("ab.Save " + std::to_string(save) + " " + std::to_string(applied.size()) + "/" +
                           std::to_string(failed.size()));
    }
    std::vector<std::string> GetAbAppliedCombList() override { return {"c1"}; }
    void LogAppAction(const std::string&, const B::AbActionValue&) override {}

private:
    Journal& journal_;
};

// Reports an update from inside Init and says that its record is valid, so the conservative step
// runs to its end.
class FakeConservative : public B::IConservativeSubmodule {
public:
    explicit FakeConservative(Journal& journal) : journal_(journal) {}
    void Init(bool, bool, bool, FinishAction finishAction) override {
        journal_.push_back("cons.Init");
        finishAction(InitStatus::SuccessUpdated);
    }
    void XmInitFinished() override { journal_.push_back("cons.XmInitFinished"); }
    bool IsConservativeInfoValid() override {
        journal_.push_back("cons.Valid");
        return true;
    }
    // FakeParse looks at the FeatureId alone, so this text changes no row in these tests.
    std::optional<std::string> GetConservativeInfo() override { return "csvname:config_items@Id:7@@Name:x"; }

private:
    Journal& journal_;
};

// Refuses the record named bad and accepts the others without touching any table. The conservative
// record comes through here as well, under the id conservative.
class FakeParse : public B::IAbRecordParser {
public:
    explicit FakeParse(Journal& journal) : journal_(journal) {}
    bool ParseAbRecord(const B::AbRecordInfo& record) override {
        journal_.push_back("parse " + record.FeatureId);
        return record.FeatureId != "bad";
    }

private:
    Journal& journal_;
};

class QxBrindexTest : public BrindexTest {
protected:
    void SetUp() override {
        // Comes first, because the package and the settings are written into the folders of the
        // base fixture.
        BrindexTest::SetUp();
        WritePackage(1, {{"config_game.csv", kGame}, {"config_items.csv", kItems}}, 1,
                     {{"cms_text.csv", kTexts}});
        Settings("", 0);
    }

    // Writes the whole settings file anew, so a later call replaces both values; it has to come
    // before the start that should read them. The address goes into the JSON as it is and must not
    // need escaping.
    void Settings(const std::string& configUrl, int timeoutMs) {
        WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json",
                  "{\"ConfigUrl\": \"" + configUrl +
                      "\", \"BrindexTimeoutMs\": " + std::to_string(timeoutMs) + "}");
    }

    // Starts with the test tables; answers whether start-up finished inside Initialize.
    bool Start() {
        QxBrindex::Initialize(ConfigTables(), CmsTables(), [this] { ++finishCalls; });
        return QxBrindex::IsInitializeFinished();
    }

    // A returning player whose AB client never stored a status finishes at its time-out of 0 ms,
    // the next frame.
    bool StartReturning() {
        // Start comes first in the condition, so a start that finishes inside Initialize uses up
        // no frames.
        return Start() || RunUntil([] { return QxBrindex::IsInitializeFinished(); });
    }

    // The AB client is the test's own object and is held by reference, so it has to live through
    // the later frames that may still call it. The other two fakes are built on demand and share
    // the journal.
    void PlugIn(FakeAb& ab) {
        B::QxBrindexPlugins plugins;
        plugins.abTestManager = [&ab]() -> B::IAbTestSubmodule& { return ab; };
        plugins.makeConservativeMgr = [this] { return std::make_unique<FakeConservative>(journal); };
        plugins.makeAbParse = [this](const Corvane::Config::CsvMapper&, const Corvane::Config::CsvMapper&,
                                     B::IMaster&) { return std::make_unique<FakeParse>(journal); };
        QxBrindex::SetPlugins(std::move(plugins));
    }

    std::string StartTypeOfLastInit() const {
        auto inits = EventsNamed("brindex_init");
        // Takes the last event, since a test that restarts may have one for each start.
        return inits.empty() ? "" : std::get<std::string>(inits.back().Param("brindex_start_type"));
    }

    int finishCalls = 0;
    Journal journal;
};

TEST(QxBrindexRules, TimeoutsAndReportRoundings) {
    struct Case {
        bool first, upgrade;
        int setting, expected;
    };
    // A first start limits the setting to the range 0 to 12000: 20000 becomes 12000, -5 becomes 0
    // and 11999 stays. An upgrade keeps its 3000, while a start that is neither gets 0 in spite of
    // a setting of 5000.
    for (const Case& c : std::vector<Case>{{true, false, 20000, 12000},
                                           {true, false, -5, 0},
                                           {true, false, 11999, 11999},
                                           {false, true, 3000, 3000},
                                           {false, false, 5000, 0}})
        EXPECT_EQ(QxBrindex::TimeoutMs(c.first, c.upgrade, c.setting), c.expected)
            << c.first << c.upgrade << " " << c.setting;
    EXPECT_EQ(QxBrindex::RoundTotalTime(1234), 1200);
    // Apply times go to the nearest multiple of 50: 74 is closer to 50, while 75 lies half-way and
    // goes up to 100.
    EXPECT_EQ(QxBrindex::RoundApplyTime(74), 50);
    EXPECT_EQ(QxBrindex::RoundApplyTime(75), 100);
    // With both flags set, first wins over update.
    EXPECT_EQ(QxBrindex::StartType(true, true), "first");
    EXPECT_EQ(QxBrindex::StartType(false, true), "update");
    EXPECT_EQ(QxBrindex::StartType(false, false), "not_first");
}

// Without the AB-test client and the conservative override both end as failed sources; start-up
// still finishes, and each start is told apart by the stored version.
TEST_F(QxBrindexTest, PlaceholdersFailAndEveryKindOfStartFinishes) {
    ASSERT_TRUE(Start());
    // A source that failed has still reported, so start-up does not have to wait for the time-out.
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithoutTimeout);
    EXPECT_EQ(finishCalls, 1);
    EXPECT_EQ(StartTypeOfLastInit(), "first");
    EXPECT_EQ(QxBrindex::Instance().ConfigApplyStatus(), ApplyStatus::Success);
    EXPECT_EQ(QxBrindex::Instance().AbApplyStatus(), ApplyStatus::Fail);
    EXPECT_EQ(QxBrindex::Instance().ConservativeApplyStatus(), ApplyStatus::Fail);
    EXPECT_FALSE(QxBrindex::IsConservativeCsvValid());
    // The next start compares this stored version with its own to tell a plain return from an
    // update.
    EXPECT_EQ(QxPreferences::GetString(QxBrindex::ApplicationVersionKey), kVersion);
    auto finish = EventsNamed("brindex_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(std::get<std::string>(finish[0].Param("ab_apply_status")), "fail");
    ASSERT_EQ(EventsNamed("conservativecsv_update").size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(EventsNamed("conservativecsv_update")[0].Param("update_content")), 0);
    // Compares addresses: the router hands out the live table map and not a copy.
    EXPECT_EQ(QxBrindex::RouterFinal(), &QxBrindex::Instance().DataListDic());

    // A second call neither restarts nor calls its finish action.
    int second = 0;
    QxBrindex::Initialize(ConfigTables(), CmsTables(), [&] { ++second; });
    engine->RunFrames(3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(EventsNamed("brindex_init").size(), 1u);

    NewProcess();
    ASSERT_TRUE(StartReturning());
    EXPECT_EQ(StartTypeOfLastInit(), "not_first");

    SetAppVersion("2.16.0");
    NewProcess();
    // The changed version makes this an update, and it finishes inside Initialize, while the plain
    // return above may need a frame.
    ASSERT_TRUE(Start());
    EXPECT_EQ(StartTypeOfLastInit(), "update");
    EXPECT_EQ(QxPreferences::GetString(QxBrindex::ApplicationVersionKey), "2.16.0");
    EXPECT_TRUE(AllFatals().empty()) << AllFatals();
}

// Config, CMS, AB, conservative: the AB client reports first, yet its records wait for both
// table kinds, and the conservative record comes last.
TEST_F(QxBrindexTest, AppliesInOrderWhateverOrderTheSubmodulesReport) {
    FakeAb ab(journal);
    ab.records =
        std::vector<B::AbRecordInfo>{{"f1", "feature", "c1", {"r"}}, {"bad", "feature", "c2", {"r"}}};
    PlugIn(ab);
    ASSERT_TRUE(Start());
    // ab.XmInitFinished is absent here although cons.XmInitFinished has already come; it belongs
    // to the delayed work checked at the end.
    EXPECT_EQ(journal,
              (Journal{"ab.Init", "ab.GetAbConfig tables:loaded", "parse f1", "parse bad", "ab.Save 1 1/1",
                       "cons.Init", "cons.Valid", "parse conservative", "cons.XmInitFinished"}));
    EXPECT_EQ(QxBrindex::Instance().AbApplyStatus(), ApplyStatus::Success);
    EXPECT_TRUE(QxBrindex::IsConservativeCsvValid());
    ASSERT_TRUE(QxBrindex::RouterAb().has_value());
    // Only the applied record is kept; the refused one does not reach the router.
    ASSERT_EQ(QxBrindex::RouterAb()->abRecords.size(), 1u);
    EXPECT_EQ(QxBrindex::RouterAb()->abRecords[0].FeatureId, "f1");
    EXPECT_EQ(std::get<std::string>(EventsNamed("brindex_finish")[0].Param("ab_apply_status")), "success");
    EXPECT_EQ(std::get<std::int64_t>(EventsNamed("conservativecsv_update")[0].Param("update_content")), 1);
    EXPECT_EQ(QxBrindex::GetAbAppliedCombList(), std::vector<std::string>{"c1"});

    // The work for the next start begins 3 s of game time after the finish.
    journal.clear();
    // At 1/60 s a frame, 170 frames are about 2.83 s and 190 frames about 3.17 s, one on each side
    // of the 3 s.
    engine->RunFrames(170);
    EXPECT_TRUE(journal.empty());
    engine->RunFrames(20);
    EXPECT_EQ(journal, Journal{"ab.XmInitFinished"});
}

// Rows already loaded stay hidden until start-up has finished; then keyed lookups answer the
// earlier of two equal keys and whole tables are the same list on every read.
TEST_F(QxBrindexTest, RowsAnswerOnlyOnceStartUpHasFinished) {
    // This start only leaves a stored version behind, which turns the next one into a returning
    // start.
    ASSERT_TRUE(Start());
    NewProcess();
    finishCalls = 0;
    FakeAb ab(journal);
    // The silent client holds start-up open after the tables are loaded, which is the state to be
    // looked at.
    ab.reportAtInit = false;
    PlugIn(ab);
    ASSERT_FALSE(Start());
    const auto& items = RawMetaTypeOf<ItemRow>();
    EXPECT_TRUE(QxBrindex::Instance().DataListDic().contains("config_items"));
    EXPECT_EQ(QxBrindex::GetRawMetaNoneGeneric(items, "config_items", 7), nullptr);
    auto before = QxBrindex::GetRawMetasNoneGeneric(items, "config_items");
    EXPECT_TRUE(before->empty());
    // Before the finish every read makes a new empty list, so an early answer is not kept and
    // handed out later.
    EXPECT_NE(before, QxBrindex::GetRawMetasNoneGeneric(items, "config_items"));
    // The generation is 0 until the finish and higher after it, so a holder of earlier answers can
    // tell that they are out of date.
    EXPECT_EQ(QxBrindex::Generation(), 0u);

    // A returning start has a time-out of 0: it ends on the next frame with what is there.
    engine->Tick(1 / 60.0);
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithTimeout);
    EXPECT_EQ(finishCalls, 1);
    EXPECT_EQ(NameOf(QxBrindex::GetRawMetaNoneGeneric(items, "config_items", 7)), "first");
    // The key must have the type of the key column: the text 7 does not find the number 7.
    EXPECT_EQ(QxBrindex::GetRawMetaNoneGeneric(items, "config_items", std::string("7")), nullptr);
    auto after = QxBrindex::GetRawMetasNoneGeneric(items, "config_items");
    EXPECT_EQ(after->size(), 3u);
    EXPECT_EQ(after, QxBrindex::GetRawMetasNoneGeneric(items, "config_items"));
    EXPECT_GT(QxBrindex::Generation(), 0u);

    // Unknown tables are reported once per name.
    EXPECT_FALSE(QxBrindex::CheckCsvNameValid("config_nope"));
    EXPECT_FALSE(QxBrindex::CheckCsvNameValid("config_nope"));
    EXPECT_EQ(Fatals("csv not found: config_nope "), 1);
    // An unknown table gives an empty list here and not null.
    EXPECT_TRUE(QxBrindex::GetRawMetasNoneGeneric(items, "config_nope")->empty());
}

// A sub-module whose start throws is recorded and its data applied at the time-out.
TEST_F(QxBrindexTest, ThrowingSubmoduleStartStillFinishes) {
    FakeAb ab(journal);
    ab.throwAtInit = true;
    PlugIn(ab);
    ASSERT_FALSE(Start());
    // The exception does not leave Initialize; it becomes one fatal report, and the other sources
    // still start.
    EXPECT_EQ(Fatals("ABTestManager.init"), 1) << AllFatals();
    engine->Tick(1 / 60.0);
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithTimeout);
    EXPECT_EQ(QxBrindex::Instance().AbApplyStatus(), ApplyStatus::Fail);
    EXPECT_EQ(finishCalls, 1);
}

// Table managers that never stored an update code report Unknown; their tables are applied at
// the time-out.
TEST_F(QxBrindexTest, ManagersWithoutUpdateCodeAreAppliedAtTheTimeout) {
    ASSERT_TRUE(Start());
    // The first start has stored an update code for each manager. Without them the managers cannot
    // say how their last update ended.
    QxPreferences::DeleteKey("QxRemoteConfigMgrUpdateCodeKey");
    QxPreferences::DeleteKey("QxRemoteCmsMgrUpdateCodeKey");
    NewProcess();
    ASSERT_FALSE(Start());
    // The tables are not applied yet at this point; the time-out below applies them and turns the
    // status into Success.
    EXPECT_EQ(QxBrindex::Instance().ConfigApplyStatus(), ApplyStatus::Unknown);
    engine->Tick(1 / 60.0);
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithTimeout);
    EXPECT_EQ(QxBrindex::Instance().ConfigApplyStatus(), ApplyStatus::Success);
    EXPECT_EQ(QxBrindex::Instance().CmsApplyStatus(), ApplyStatus::Success);
    EXPECT_EQ(NameOf(QxBrindex::GetRawMetaNoneGeneric(RawMetaTypeOf<ItemRow>(), "config_items", 8)), "other");
}

// A content server that never answers: a first install ends at the time-out, on the packaged tables.
TEST_F(QxBrindexTest, HangingContentServerEndsAtTheTimeout) {
    server = std::make_unique<corvane::testing::LocalHttpServer>();
    corvane::testing::CannedReply stalled;
    stalled.body = IndexText(2, {});
    // The reply stops before its first byte, so the index request stays open for the whole test.
    stalled.stallAfterBytes = 0;
    server->Serve("/cfg/config_index.json", stalled);
    Settings(server->Url("/cfg"), 500);
    ASSERT_FALSE(Start());
    int frames = 0;
    // The limit of 120 frames is 2 s of game time, four times the time-out, so a start that never
    // ends fails the test and does not hang it.
    while (!QxBrindex::IsInitializeFinished() && frames < 120) {
        engine->Tick(1 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(QxBrindex::IsInitializeFinished());
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithTimeout);
    // 500 ms are 30 frames. The tiny margin allows for rounding in the summed frame times, and
    // 0.55 leaves about three frames for the time-out to be noticed.
    EXPECT_GE(engine::Time::GameTime(), 0.5 - 1e-6);
    EXPECT_LT(engine::Time::GameTime(), 0.55);
    // The config source never reported, and yet the packaged rows can be read.
    EXPECT_EQ(QxBrindex::Instance().ConfigInitStatus(), InitStatus::Unknown);
    EXPECT_EQ(NameOf(QxBrindex::GetRawMetaNoneGeneric(RawMetaTypeOf<ItemRow>(), "config_items", 7)), "first");
    EXPECT_EQ(finishCalls, 1);
}

// A first install whose content server answers in time reads the newer tables in this start and
// installs them.
TEST_F(QxBrindexTest, FirstInstallAppliesAnUpdateThatArrivesInTime) {
    server = std::make_unique<corvane::testing::LocalHttpServer>();
    const std::string newer = "Key,Value\nstring,string\n-,-\nlives,9\n";
    // The index lists both tables, but config_items is the same as in the package. Only
    // config_game has to be fetched, so no archive is served for the other one and its request
    // count must stay 0.
    Files files{{"config_game.csv", newer}, {"config_items.csv", kItems}};
    corvane::testing::CannedReply index;
    index.body = IndexText(2, files);
    server->Serve("/cfg/config_index.json", index);
    corvane::testing::CannedReply zip;
    zip.body = MakeZip({{"config_game.csv", newer}});
    server->Serve("/cfg/config_game.zip", zip);
    // 12000 is the most that a first start allows, which gives the download the longest time to
    // arrive.
    Settings(server->Url("/cfg"), 12000);
    ASSERT_FALSE(Start());
    ASSERT_TRUE(RunUntil([] { return QxBrindex::IsInitializeFinished(); }));
    EXPECT_EQ(QxBrindex::InitializeStatus(), BrindexInitializeStatus::FinishWithoutTimeout);
    EXPECT_EQ((QxBrindex::GameConfigResult<B::ConfigGameRawMeta, std::int32_t>("lives", 0)), 9);
    EXPECT_EQ(QxBrindex::GetConfigVersion(), 2);
    // The Disk folder holds installed tables, so the update is there for later starts too.
    EXPECT_TRUE(fs::exists(InFiles("RemoteCSV/Config/Disk/config_game.csv")));
    EXPECT_EQ(server->RequestCount("/cfg/config_items.zip"), 0);
}

// A waiting file that does not read keeps its table on the next file in line, and nothing is
// installed; once the waiting files read, they are installed.
TEST_F(QxBrindexTest, UnreadableWaitingTableIsNotInstalled) {
    ASSERT_TRUE(Start());
    WriteFile(InFiles("RemoteCSV/Config/Temp/config_game.csv"), "Key,Value\nstring,string\n-,-\nlives,9\n");
    // ByNothing is no name of the enum, and one such cell makes the whole table unreadable, not
    // just its row.
    WriteFile(InFiles("RemoteCSV/Config/Temp/config_items.csv"),
              "Id,Name,Kind\nint,string,enum\n-,-,-\n7,x,ByNothing\n");
    // The code 2 goes with files that wait in Temp. It stays 2 while they are not installed and
    // becomes 1 once they are.
    QxPreferences::SetInt("QxRemoteConfigMgrUpdateCodeKey", 2);
    NewProcess();
    ASSERT_TRUE(StartReturning());
    // Reading falls back table by table: lives already comes from the waiting file, while the
    // items come from the package. Installing is all or nothing, so config_game.csv is not moved
    // to Disk either.
    EXPECT_EQ((QxBrindex::GameConfigResult<B::ConfigGameRawMeta, std::int32_t>("lives", 0)), 9);
    EXPECT_EQ(NameOf(QxBrindex::GetRawMetaNoneGeneric(RawMetaTypeOf<ItemRow>(), "config_items", 8)), "other");
    EXPECT_EQ(Fatals("csv table not loaded"), 1) << AllFatals();
    EXPECT_EQ(Fatals("config_items.csv"), 1) << AllFatals();
    EXPECT_EQ(QxBrindex::Instance().ConfigApplyStatus(), ApplyStatus::Fail);
    EXPECT_FALSE(fs::exists(InFiles("RemoteCSV/Config/Disk/config_game.csv")));
    EXPECT_EQ(QxPreferences::GetInt("QxRemoteConfigMgrUpdateCodeKey", -1), 2);

    // Only the broken file is replaced; config_game.csv is still waiting in Temp from the first
    // try.
    WriteFile(InFiles("RemoteCSV/Config/Temp/config_items.csv"), kItems);
    NewProcess();
    ASSERT_TRUE(StartReturning());
    EXPECT_EQ(QxBrindex::Instance().ConfigApplyStatus(), ApplyStatus::Success);
    EXPECT_TRUE(fs::exists(InFiles("RemoteCSV/Config/Disk/config_game.csv")));
    EXPECT_EQ(QxPreferences::GetInt("QxRemoteConfigMgrUpdateCodeKey", -1), 1);
}

// Typed values: the caller's default where a key is missing or its text does not convert, and
// parsed values cached until the caches are cleared.
TEST_F(QxBrindexTest, TypedValuesAndTheirCaches) {
    ASSERT_TRUE(StartReturning());
    using Game = B::ConfigGameRawMeta;
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("lives", 0)), 5);
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("missing", 42)), 42);
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("bad_int", 3)), 3);
    // Asked again with another default, the same key gives 4 and not the 3 from before, so a
    // default is not cached as if it were the parsed value.
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("bad_int", 4)), 4);
    EXPECT_EQ(Fatals("config key 404 key: missing type: ConfigGameRawMeta"), 1);
    // The view points into the row's own text and is valid only as long as the row lives and its
    // Value is unchanged.
    std::function<std::string_view(const Game&)> value = [](const Game& row) {
        return std::string_view(row.Value);
    };
    EXPECT_TRUE((QxBrindex::GroupConfigResult<Game, bool>("flag", value, false)));
    // The same cell was just read as a bool; a cache that did not keep the types apart would go
    // wrong here.
    EXPECT_EQ((QxBrindex::GroupConfigResult<Game, std::string>("flag", value, "")), "yes");

    // A key is reported missing once, whatever the row type.
    EXPECT_EQ(QxBrindex::GetConfigModel<ItemRow>(99), nullptr);
    EXPECT_EQ(QxBrindex::GetConfigModel<ItemRow>(99), nullptr);
    EXPECT_EQ(Fatals("config key 404 key: 99 type: ItemRow"), 1);

    auto rows = QxBrindex::DebugGetRawMetasAsObject(RawMetaTypeOf<Game>(), "config_game");
    ASSERT_TRUE(rows);
    // The debug list shares its rows with the table, so this edits the first row, lives, in place.
    // The cached 5 is still answered until the caches are cleared, and then 6 is parsed. The cast
    // is unchecked and relies on the table holding this row type.
    std::static_pointer_cast<Game>(rows->front())->Value = "6";
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("lives", 0)), 5);
    std::uint64_t generation = QxBrindex::Generation();
    QxBrindex::ClearConfigCacheData();
    EXPECT_EQ((QxBrindex::GameConfigResult<Game, std::int32_t>("lives", 0)), 6);
    EXPECT_GT(QxBrindex::Generation(), generation);
}

// The game's packaged archive, as the build makes it: unpacked once per version, every table of
// both facades loaded, and the facades reading through the remote configuration.
TEST_F(QxBrindexTest, PackagedArchiveServesTheConfigFacades) {
    using Corvane::Config::ClientConfig;
    using Corvane::Config::ServerConfig;
    using Corvane::ServerData::Actions::UserGroupEnum;
    // The archive is made by the build and has to exist before this test runs.
    ASSERT_TRUE(fs::exists(brindextest::BuiltRemoteCsvZip()));
    fs::copy_file(brindextest::BuiltRemoteCsvZip(), content / "config" / "RemoteCSV.zip",
                  fs::copy_options::overwrite_existing);
    // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on after it. The
    // table source is installed before each start, because the facades read through it.
    auto start = [this] {
        B::InstallBrindexTableSource();
        QxBrindex::Initialize([this] { ++finishCalls; });
        ASSERT_TRUE(QxBrindex::IsInitializeFinished() ||
                    RunUntil([] { return QxBrindex::IsInitializeFinished(); }));
    };
    start();
    // Walks the tables that the facades themselves declare, so a table missing from the archive is
    // named in the failure.
    for (const auto& mapper : {QxBrindex::FacadeConfigMapper(), QxBrindex::FacadeCmsMapper()})
        for (const auto& [name, type] : mapper)
            EXPECT_TRUE(QxBrindex::Instance().DataListDic().contains(name)) << name;
    EXPECT_TRUE(AllFatals().empty()) << AllFatals();

    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 5);
    EXPECT_EQ(ClientConfig::GameIntValue("no_such_key", 42), 42);
    EXPECT_TRUE(ClientConfig::GameBoolValue("card_collection_switch", false));
    auto coin = ServerConfig::GetRawMeta<Corvane::Config::ConfigServerAssetRawMeta>(100);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Name, "coin");
    EXPECT_FALSE(ServerConfig::GetRawMetas<Corvane::Config::ConfigServerAssetRawMeta>()->empty());
    // The player's group picks the shop table: u1_0 leads to config_client_shop_u1_0, and without
    // a provider the name falls back to the one for u0_0.
    ClientConfig::SetCurGroupProvider([] { return UserGroupEnum::u1_0; });
    EXPECT_EQ(ClientConfig::GameStringValue("user_group_shop"), "config_client_shop_u1_0");
    EXPECT_FALSE(ClientConfig::GetRawMetas<Corvane::Config::ConfigClientShopRawMeta>()->empty());
    ClientConfig::SetCurGroupProvider(nullptr);
    EXPECT_EQ(ClientConfig::GameStringValue("user_group_shop"), "config_client_shop_u0_0");

    // The same version does not unpack again.
    const std::string unpacked = InFiles("InitConfig/RemoteCSV/Config/config_server_game.csv");
    std::string text = ReadFile(unpacked);
    std::size_t at = text.find("life_max_count,5");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 16 characters long, so at + 16 goes on right behind the 5 that is
    // replaced by 7.
    WriteFile(unpacked, text.substr(0, at) + "life_max_count,7" + text.substr(at + 16));
    NewProcess();
    start();
    // 7 stands only in the edited file, so the archive was not unpacked over it.
    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 7);

    // A new version does.
    SetAppVersion("2.16.0");
    NewProcess();
    start();
    // 5 again: unpacking for the new version has overwritten the edit.
    EXPECT_EQ(ServerConfig::GameIntValue("life_max_count", 0), 5);
}

}  // namespace qx_brindex_test
