/*
 * Runs the config and CMS managers against a local HTTP server and follows a table update from one
 * start to the next. A request fetches the index, then the archives of changed tables, and leaves
 * verified tables in Temp with a stored status; the next start reads that status, and
 * SaveUpdateData moves the update to Disk. Lookups then mix downloaded and packaged tables. The
 * tests cover the normal path, failed requests, leftovers of a failure and app upgrades, with
 * NewProcess marking the border between two starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "remote_config/brindex/config_unzip_util.h"
#include "remote_config/brindex/qx_remote_cms_mgr.h"
#include "remote_config/brindex/qx_remote_config_mgr.h"
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"
#include "remote_config/brindex/zip_extract.h"
#include "remote_config/tests/brindex_support.h"

namespace brindex_remote_mgr_test {

using namespace brindextest;
using B::InitStatus;
using B::QxRemoteCmsMgr;
using B::QxRemoteConfigMgr;
using B::QxRemoteMgrBase;
using corvane::testing::CannedReply;

const std::string kBase = "/cfg/2.15.3";  // the config address carries the version's first three parts
// Built from kBase, so it has to stay below it: constants in one file are initialised in order of
// definition.
const std::string kIndex = kBase + "/config_index.json";

CannedReply Reply(std::string body) {
    CannedReply reply;
    reply.body = std::move(body);
    return reply;
}

// A reply that never sends its body.
CannedReply Stalled(std::string body) {
    CannedReply reply = Reply(std::move(body));
    reply.stallAfterBytes = 0;
    return reply;
}

// Swaps the last four characters for ".zip": "config_a.csv" becomes "/cfg/2.15.3/config_a.zip".
// The name must therefore end in a suffix of that length.
std::string ZipPath(const std::string& csv) {
    return kBase + "/" + csv.substr(0, csv.size() - 4) + ".zip";
}

class RemoteMgrTest : public BrindexTest {
protected:
    // The order matters: the server must run before its address can be written into the config
    // file, and the package must exist before it is copied and then unpacked. Every test thus
    // begins with unpacked tables at config version 1 and CMS version 35.
    void SetUp() override {
        BrindexTest::SetUp();
        server = std::make_unique<corvane::testing::LocalHttpServer>();
        WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json",
                  "{\"ConfigUrl\": \"" + server->Url("/cfg/{version_name}") + "\", \"CmsUrl\": \"" +
                      server->Url("/cms") + "\"}");
        WritePackage(1, packaged, 35, {{"cms_language.csv", Table("hello")}});
        B::QxRemoteConfigZipDownloader::DownloadRemoteCSVZip([] {});
        B::ConfigUnzipUtil::UnzipRemoteConfigZipToFolder();
    }

    // The server's index of `files` and one archive per file holding it.
    void Publish(int version, const Files& files) {
        server->Serve(kIndex, Reply(IndexText(version, files)));
        for (const auto& [name, text] : files) server->Serve(ZipPath(name), Reply(MakeZip({{name, text}})));
    }

    // Starts the manager and returns the status passed to its callback, which must come exactly
    // once.
    InitStatus Start(QxRemoteMgrBase& mgr, bool firstInstall, bool upgrade) {
        InitStatus status = InitStatus::Unknown;
        int calls = 0;
        mgr.Init(firstInstall, upgrade, false, [&](InitStatus s) {
            status = s;
            ++calls;
        });
        // Only a first install waits for the network before it calls back. On other starts the
        // callback must have come by the time Init returns, so nothing is pumped and a late call
        // fails the count below.
        if (firstInstall) {
            EXPECT_TRUE(RunUntil([&] { return calls > 0; }));
        }
        EXPECT_EQ(calls, 1);
        return status;
    }

    // The background request of a returning start; answers the stored update code.
    InitStatus RequestForNextStart(QxRemoteMgrBase& mgr) {
        // Starts the request, then pumps until the manager is idle. The returned code is also what
        // the next start will report.
        mgr.XmInitFinished();
        EXPECT_TRUE(RunUntil([&] { return !mgr.IsRequesting(); }));
        return mgr.UpdateCode();
    }

    // The three places a table can be read from: the unpacked package, Temp for a download waiting
    // to be installed, and Disk for an installed one.
    std::string Packaged(const std::string& csv) { return InFiles("InitConfig/RemoteCSV/Config/" + csv); }
    std::string Temp(const std::string& csv) { return InFiles("RemoteCSV/Config/Temp/" + csv); }
    std::string Disk(const std::string& csv) { return InFiles("RemoteCSV/Config/Disk/" + csv); }

    // Set by the member initialiser, so it is ready when SetUp packs it. Tests reuse its entries
    // to publish a table whose text has not changed.
    Files packaged{{"config_a.csv", Table("1")}, {"config_b.csv", Table("2")}};
};

TEST_F(RemoteMgrTest, SameVersionDownloadsNothingAndHoldsItsReportUntilProcessed) {
    auto& mgr = QxRemoteConfigMgr::Instance();
    Publish(1, packaged);
    EXPECT_EQ(Start(mgr, false, false), InitStatus::Unknown);  // never requested on this device
    EXPECT_EQ(mgr.GetVersion(), 1);

    EXPECT_EQ(RequestForNextStart(mgr), InitStatus::SuccessNotUpdate);
    EXPECT_EQ(server->RequestCount(kIndex), 1);
    // Both archives are on offer, but the index has the version already held, so neither is asked
    // for.
    EXPECT_EQ(server->RequestCount(ZipPath("config_a.csv")) + server->RequestCount(ZipPath("config_b.csv")),
              0);

    auto requests = EventsNamed("brindex_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Param("brindex_request_type"), B::BrindexEventValue(std::string("config")));
    // One file: the index alone.
    EXPECT_EQ(requests[0].Param("brindex_request_files"), B::BrindexEventValue(std::int64_t{1}));
    EXPECT_EQ(requests[0].Param("brindex_start_type"), B::BrindexEventValue(std::string("not_first")));

    // The network report waits in a queue until ProcessQueue runs, unlike the request event above,
    // which is already there.
    EXPECT_TRUE(EventsNamed("network_request_result").empty());
    B::NetworkReportHelper::ProcessQueue();
    auto reports = EventsNamed("network_request_result");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Param("network_download_file_name"),
              B::BrindexEventValue(std::string("config_index.json")));
    EXPECT_EQ(reports[0].Param("network_download_file_result"), B::BrindexEventValue(std::string("success")));
}

TEST_F(RemoteMgrTest, NewerIndexDownloadsChangedFilesAndInstallsThemAtTheNextStart) {
    auto& mgr = QxRemoteConfigMgr::Instance();
    // a changed, b unchanged, c only on the server.
    Publish(2, {{"config_a.csv", Table("10")}, {"config_b.csv", Table("2")}, {"config_c.csv", Table("3")}});
    // A first install downloads during Init, so the status already tells of the update.
    EXPECT_EQ(Start(mgr, true, false), InitStatus::SuccessUpdated);
    EXPECT_EQ(server->RequestCount(ZipPath("config_a.csv")), 1);
    EXPECT_EQ(server->RequestCount(ZipPath("config_b.csv")), 0);
    // A table that the package does not have is not fetched, even though the newer index lists it.
    EXPECT_EQ(server->RequestCount(ZipPath("config_c.csv")), 0);
    // Two files: the index and the archive of config_a.
    EXPECT_EQ(EventsNamed("brindex_request").at(0).Param("brindex_request_files"),
              B::BrindexEventValue(std::int64_t{2}));

    // Waiting files are read first at this start; nothing is installed yet.
    auto paths = mgr.GetAllConfigCsvPaths({"config_a", "config_b.csv"});
    // Names are accepted with or without ".csv", and the result is keyed by the spelling passed
    // in.
    EXPECT_EQ(paths["config_a"], Temp("config_a.csv"));
    EXPECT_EQ(ReadFile(paths["config_a"]), Table("10"));
    EXPECT_EQ(paths["config_b.csv"], Packaged("config_b.csv"));
    EXPECT_EQ(mgr.GetVersion(), 1);

    NewProcess();
    // The instance is taken again after NewProcess; the earlier reference belongs to the start
    // before and is not used any more.
    auto& next = QxRemoteConfigMgr::Instance();
    // Init reports the status stored by the earlier start without a new download. The tables are
    // installed only by the SaveUpdateData call that follows.
    EXPECT_EQ(Start(next, false, false), InitStatus::SuccessUpdated);
    next.SaveUpdateData(true);
    EXPECT_EQ(next.GetVersion(), 2);
    // Installing resets the stored code, so the same update is not reported again.
    EXPECT_EQ(next.UpdateCode(), InitStatus::SuccessNotUpdate);
    EXPECT_FALSE(fs::exists(InFiles("RemoteCSV/Config/Temp")));
    paths = next.GetAllConfigCsvPaths({"config_a", "config_b", "config_c"});
    // After the install only the changed table comes from Disk; the unchanged one is still read
    // from the package.
    EXPECT_EQ(paths["config_a"], Disk("config_a.csv"));
    EXPECT_EQ(ReadFile(paths["config_a"]), Table("10"));
    EXPECT_EQ(paths["config_b"], Packaged("config_b.csv"));
    EXPECT_EQ(paths["config_c"], Packaged("config_c.csv"));  // named, though no such file
    EXPECT_TRUE(AllFatals().empty()) << AllFatals();
}

struct FailureCase {
    const char* name;
    // Run inside the test and not when the case is built, because each test has a server of its
    // own.
    std::function<void(corvane::testing::LocalHttpServer&)> serve;
    const char* fatal;  // part of the expected record; empty: none needed
};

// GoogleTest picks this overload by the argument's type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteMgrFailureTest : public RemoteMgrTest, public ::testing::WithParamInterface<FailureCase> {};

// Every failed request ends with status 0 and installs nothing: the next start reads the
// packaged tables and index as before.
TEST_P(RemoteMgrFailureTest, FailedRequestInstallsNothing) {
    // The answers must be in place before the request goes out.
    GetParam().serve(*server);
    auto& mgr = QxRemoteConfigMgr::Instance();
    Start(mgr, false, false);
    EXPECT_EQ(RequestForNextStart(mgr), InitStatus::Fail);
    if (*GetParam().fatal) {
        EXPECT_EQ(Fatals(GetParam().fatal), 1) << AllFatals();
    }
    EXPECT_FALSE(fs::exists(Temp("config_a.csv")));
    // The name a table has while it is being unpacked; a half-written one must not stay either.
    EXPECT_FALSE(fs::exists(Temp("config_a.csv.unzipping")));
    EXPECT_FALSE(fs::exists(InFiles("RemoteCSV/Config/config_a.csv")));  // nothing beside Temp either

    NewProcess();
    auto& next = QxRemoteConfigMgr::Instance();
    // The failure was stored, so it is still reported after the process change.
    EXPECT_EQ(Start(next, false, false), InitStatus::Fail);
    // Called as on a successful start, to show that a failed status makes it install nothing.
    next.SaveUpdateData(true);
    EXPECT_FALSE(fs::exists(InFiles("RemoteCSV/Config/Disk")));
    EXPECT_EQ(next.GetVersion(), 1);
    EXPECT_EQ(next.GetAllConfigCsvPaths({"config_a"})["config_a"], Packaged("config_a.csv"));
}

// Both tables differ from the packaged ones, so a request for this set needs both archives, and
// trouble with one of them must fail the whole request. Entry 0 is config_a and entry 1 is
// config_b.
const Files kChanged{{"config_a.csv", Table("10")}, {"config_b.csv", Table("20")}};

INSTANTIATE_TEST_SUITE_P(
    Scenarios, RemoteMgrFailureTest,
    ::testing::Values(
        FailureCase{"OneArchiveMissing",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // The archive of config_b is not served, so one good table out of two must
                        // not count as success.
                        s.Serve(ZipPath("config_a.csv"), Reply(MakeZip({kChanged[0]})));
                    },
                    "download csv failed"},
        FailureCase{"WrongMd5",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // The archive is sound and its entry has the right name, but the index
                        // carries the MD5 of Table("10") while the text is Table("11").
                        s.Serve(ZipPath("config_a.csv"), Reply(MakeZip({{"config_a.csv", Table("11")}})));
                        s.Serve(ZipPath("config_b.csv"), Reply(MakeZip({kChanged[1]})));
                    },
                    "md5校验失败: config_a.csv"},
        FailureCase{"InvalidIndex", [](auto& s) { s.Serve(kIndex, Reply("{\"Data\": {\"version\": 2")); },
                    "IndexJson格式异常 config_index"},
        FailureCase{"IndexWithoutData", [](auto& s) { s.Serve(kIndex, Reply("{\"Resource\": {}}")); },
                    "ParseIndexJsonModel error"},
        FailureCase{"OlderIndex", [](auto& s) { s.Serve(kIndex, Reply(IndexText(0, kChanged))); },
                    "IndexJson版本低 config_index  1  0"},
        FailureCase{"IndexRequestHangs",
                    [](auto& s) {
                        // Shortened so that the stalled index ends the request after 0.3 seconds
                        // and not after the usual wait.
                        B::RoughDownloader::SetTimeoutSeconds(0.3);
                        s.Serve(kIndex, Stalled(IndexText(2, kChanged)));
                    },
                    ""},
        FailureCase{"IndexNamesAPath",
                    [](auto& s) {
                        // The name is refused while the index is parsed, before any archive is
                        // wanted, so none is served.
                        s.Serve(kIndex, Reply(IndexText(2, {{"../config_a.csv", Table("10")}, kChanged[1]})));
                    },
                    "ParseIndexJsonModel bad file name ../config_a.csv"},
        FailureCase{"ArchiveEntryEscapesItsFolder",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // Here the index is in order and the archive's entry is what climbs out of
                        // the folder. The refusal names the archive, not the entry.
                        s.Serve(ZipPath("config_a.csv"), Reply(MakeZip({{"../config_a.csv", Table("10")}})));
                        s.Serve(ZipPath("config_b.csv"), Reply(MakeZip({kChanged[1]})));
                    },
                    "archive refused: config_a.zip"},
        FailureCase{"ArchiveEntryLargerThanItSays",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // The entry claims 4 bytes but unpacks to more, so the limit has to hold
                        // for the bytes really produced and not just for the stated size.
                        s.Serve(ZipPath("config_a.csv"),
                                Reply(WithClaimedSize(MakeZip({kChanged[0]}), "config_a.csv", 4)));
                        s.Serve(ZipPath("config_b.csv"), Reply(MakeZip({kChanged[1]})));
                    },
                    "archive refused: config_a.zip"},
        FailureCase{"ArchiveBeyondTheLimit",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // One byte over the entry limit, the smallest size that must be refused.
                        s.Serve(ZipPath("config_a.csv"),
                                Reply(Bomb({"config_a.csv"}, B::ZipExtract::kMaxEntryBytes + 1)));
                        s.Serve(ZipPath("config_b.csv"), Reply(MakeZip({kChanged[1]})));
                    },
                    "archive refused: config_a.zip"},
        FailureCase{"ArchiveWithoutItsTable",
                    [](auto& s) {
                        s.Serve(kIndex, Reply(IndexText(2, kChanged)));
                        // The archive for config_a holds config_b.csv instead. It unpacks without
                        // trouble, and only the MD5 step finds that config_a.csv is not there.
                        s.Serve(ZipPath("config_a.csv"), Reply(MakeZip({kChanged[1]})));
                        s.Serve(ZipPath("config_b.csv"), Reply(MakeZip({kChanged[1]})));
                    },
                    "md5校验 temp文件不存在"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards against mixing two requests: a table verified for version 2 must not slip into the
// install of version 3.
TEST_F(RemoteMgrTest, FilesLeftByAFailedRequestAreNeverInstalledByALaterOne) {
    auto& mgr = QxRemoteConfigMgr::Instance();
    Start(mgr, false, false);
    // a arrives and verifies, b does not match its MD5: the request fails with a verified a
    // left behind.
    server->Serve(kIndex, Reply(IndexText(2, kChanged)));
    server->Serve(ZipPath("config_a.csv"), Reply(MakeZip({kChanged[0]})));
    server->Serve(ZipPath("config_b.csv"), Reply(MakeZip({{"config_b.csv", Table("21")}})));
    EXPECT_EQ(RequestForNextStart(mgr), InitStatus::Fail);

    // The next index takes a back to the packaged text and changes only b.
    NewProcess();
    auto& next = QxRemoteConfigMgr::Instance();
    Start(next, false, false);
    // config_a now matches the package, so this request has no reason to fetch it and would not
    // overwrite a leftover copy. The leftover has to be removed for the result to be right.
    Publish(3, {packaged[0], kChanged[1]});
    EXPECT_EQ(RequestForNextStart(next), InitStatus::SuccessUpdated);
    EXPECT_FALSE(fs::exists(Temp("config_a.csv")));

    NewProcess();
    auto& third = QxRemoteConfigMgr::Instance();
    Start(third, false, false);
    third.SaveUpdateData(true);
    EXPECT_EQ(third.GetVersion(), 3);
    auto paths = third.GetAllConfigCsvPaths({"config_a", "config_b"});
    // A surviving leftover would give Table("10") here.
    EXPECT_EQ(ReadFile(paths["config_a"]), Table("1"));
    EXPECT_EQ(ReadFile(paths["config_b"]), Table("20"));
}

// One upgrade: which manager runs, the version of the tables already downloaded, and whether these
// should outlive the upgrade.
struct UpgradeCase {
    bool cms;
    int downloadedVersion;
    bool kept;
};

void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << (c.cms ? "CMS" : "config") << " downloaded version " << c.downloadedVersion;
}

class RemoteMgrUpgradeTest : public RemoteMgrTest, public ::testing::WithParamInterface<UpgradeCase> {};

// The packaged CMS index is version 35. The config manager always starts an upgrade from the
// packaged tables; the CMS manager keeps downloaded texts that are newer.
TEST_P(RemoteMgrUpgradeTest, UpgradeKeepsOnlyNewerDownloadedTexts) {
    const auto& c = GetParam();
    // The two managers are different classes, so both branches are cast to the base reference to
    // give the conditional one type without a copy.
    QxRemoteMgrBase& mgr = c.cms ? static_cast<QxRemoteMgrBase&>(QxRemoteCmsMgr::Instance())
                                 : static_cast<QxRemoteMgrBase&>(QxRemoteConfigMgr::Instance());
    const std::string kind = c.cms ? "CMS" : "Config";
    const std::string csv = c.cms ? "cms_language.csv" : "config_a.csv";
    // Lays out by hand what an earlier app version would leave: an installed index and table in
    // Disk and a waiting table in Temp. It must be there before Start, which does the upgrade.
    WriteFile(InFiles("RemoteCSV/" + kind + "/Disk/" + mgr.IndexJson() + ".json"),
              IndexText(c.downloadedVersion, {{csv, Table("downloaded")}}));
    WriteFile(InFiles("RemoteCSV/" + kind + "/Disk/" + csv), Table("downloaded"));
    WriteFile(InFiles("RemoteCSV/" + kind + "/Temp/" + csv), Table("waiting"));

    EXPECT_EQ(Start(mgr, false, true), InitStatus::SuccessNotUpdate);
    EXPECT_EQ(mgr.UpdateCode(), InitStatus::SuccessNotUpdate);
    // Waiting files are dropped in every case, even where the installed ones are kept.
    EXPECT_FALSE(fs::exists(InFiles("RemoteCSV/" + kind + "/Temp")));
    const std::string base = csv.substr(0, csv.size() - 4);
    const std::string path = mgr.GetAllConfigCsvPaths({base})[base];
    if (c.kept) {
        EXPECT_EQ(mgr.GetVersion(), c.downloadedVersion);
        EXPECT_EQ(ReadFile(path), Table("downloaded"));
    } else {
        // The versions that SetUp packed: 35 for CMS and 1 for config.
        EXPECT_EQ(mgr.GetVersion(), c.cms ? 35 : 1);
        EXPECT_EQ(path, InFiles("InitConfig/RemoteCSV/" + kind + "/" + csv));
    }
}

// CMS 40 is above the packaged 35 and stays, while 30 is below and goes. Config 40 goes although
// it is above the packaged 1, because that manager does not compare versions on an upgrade.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteMgrUpgradeTest,
                         ::testing::Values(UpgradeCase{true, 40, true}, UpgradeCase{true, 30, false},
                                           UpgradeCase{false, 40, false}),
                         [](const auto& info) {
                             // Yields names such as CmsDownloaded40. GoogleTest needs them unique
                             // and made of letters and digits, so the text of PrintTo, which has
                             // spaces, would not do.
                             return std::string(info.param.cms ? "Cms" : "Config") + "Downloaded" +
                                    std::to_string(info.param.downloadedVersion);
                         });

TEST(RemoteMgrReport, RequestTimeIsRoundedToHalfSecondsUpTo20000) {
    struct Case {
        std::int64_t ms, reported;
    };
    // Halves round up: 250 gives 500 and 249 gives 0. 12345 is 24.69 half-seconds, so 25 of them,
    // 12500. 19749 stays just under the half and gives 19500, 19750 reaches 20000, and anything
    // longer, such as 90000, is held there.
    for (auto [ms, reported] : {Case{0, 0}, Case{249, 0}, Case{250, 500}, Case{12345, 12500},
                                Case{19749, 19500}, Case{19750, 20000}, Case{90000, 20000}})
        EXPECT_EQ(QxRemoteMgrBase::RoundRequestTime(ms), reported) << ms;
}

}  // namespace brindex_remote_mgr_test
