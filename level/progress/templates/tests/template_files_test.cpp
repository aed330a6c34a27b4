/*
 * Tests template presence, the serial download queue and the pre-download of coming levels against
 * a local HTTP server and a temporary data folder. The fixture points the configured base address
 * at that server, and tests then choose a reply for each template path. Downloads advance while
 * RunToIdle pumps engine frames, after which the tests compare request counts, files on disk,
 * cached presence and failure counts. The good body is a real packaged template, because the
 * downloader accepts only content it can parse.
 */
#include "level/progress/templates/template_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/config/tile_config_manager.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/read_file.h"
#include "engine/testing/local_http_server.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/loading/packaged_resources.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace template_files_test {

namespace fs = std::filesystem;
using Corvane::Home::Level::ConfigLevelListRow;
using Corvane::Home::Level::ConfigLevelRow;
using Corvane::Home::Level::Templates::LevelPreDownloader;
using Corvane::Home::Level::Templates::TemplateFileManager;
using Corvane::Home::Level::Templates::TemplateFilesDownloader;
using Corvane::Persist::LevelTemplateFiles;
using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;
using Status = TemplateFilesDownloader::Status;

// A template the packaged content carries, served under ids it does not carry.
std::string GoodTemplateBytes() {
    // T1 is looked up among the packaged files. A missing or unreadable file gives an empty
    // string, which SetUp turns into a failure.
    auto file = Corvane::PackagedResources::FindFile(fs::path("CorvaneLevelData") / "T1_m.bytes");
    if (!file) return {};
    return engine::ReadWholeFile(*file).value_or("");
}

// Gives every test a fresh run: new singletons, its own server and data folder, and a recorder
// that collects log lines in logged.
class TemplateFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Presence is cached in a singleton, so a D1 downloaded by one test would otherwise still
        // count as present in the next.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        engine::AppPaths::SetDataPath(temp.Path());
        Corvane::Config::PackagedModelSource::Install();
        tables = Corvane::Config::CsvTableSource::Install();
        // Needs the table source installed on the line above, since the address is written into
        // one of its tables.
        UseBaseUrl(server.Url("/levels"));
        engine_ = std::make_unique<engine::Engine>();
        good = GoodTemplateBytes();
        // With an empty body the good downloads would be rejected, and the "half" case would no
        // longer differ from the empty one.
        ASSERT_FALSE(good.empty());
    }
    void TearDown() override {
        // Downloaders are locals of the test bodies, so they have already stopped their transfers
        // when the engine goes.
        engine_.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::TileConfigManager::SetModelSource(nullptr);
        Corvane::Config::ClientConfig::ResetForTests();
    }

    void UseBaseUrl(const std::string& base) {
        // The same address fills every column after Key, so the result does not depend on which
        // column is read.
        tables->SetTableText("config_client_game",
                             "Key,Value,U0_0,U1_0,U2_0,U0_2\n-\n-\nlevel_template_release_base_url," + base +
                                 "," + base + "," + base + "," + base + "," + base + "\n");
    }
    // Serving a path again replaces its reply while the request count runs on; BadDownloadTest
    // relies on both.
    void Serve(const std::string& id, CannedReply reply) { server.Serve(Path(id), std::move(reply)); }
    void ServeGood(const std::string& id) {
        CannedReply reply;
        reply.body = good;
        Serve(id, reply);
    }
    // Must match the path GetUrl builds from the base "/levels", a slash, the id and the
    // "_m.bytes" suffix.
    static std::string Path(const std::string& id) { return "/levels/" + id + "_m.bytes"; }
    int Requests(const std::string& id) const { return server.RequestCount(Path(id)); }

    // Runs frames until the downloader is idle; the template at the head of the queue, each
    // time it changes, is the order of the fetches.
    std::vector<std::string> RunToIdle(TemplateFilesDownloader& downloader) {
        std::vector<std::string> heads;
        EXPECT_TRUE(corvane::testing::PumpFrames(
            *engine_,
            [&] {
                const auto& queue = downloader.NeedDownloadTemplates();
                // An id is recorded when it differs from the last one recorded, so a template
                // retried directly after itself appears once. Retries are therefore counted
                // through Requests.
                if (!queue.empty() && (heads.empty() || heads.back() != queue.front()))
                    heads.push_back(queue.front());
                return downloader.GetStatus() == Status::Idle;
            },
            20000, std::chrono::microseconds(300)));
        return heads;
    }
    // What the downloads left in the templates' folder.
    std::vector<std::string> Files() const {
        // A folder that was never made gives an empty list. Names are sorted because directory
        // order is unspecified, and leftover ".download" files would show up here too.
        std::vector<std::string> names;
        fs::path dir = temp.Path() / "CorvaneLevelData";
        if (fs::exists(dir))
            for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<corvane::testing::LoggedLine> logged;
    LocalHttpServer server;  // outlives the engine, whose teardown aborts what still runs
    corvane::testing::TempDir temp{"template-files"};
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::unique_ptr<engine::Engine> engine_;
    std::string good;
};

TEST_F(TemplateFilesTest, PresenceComesFromThePackagedListOrTheDiskAndIsCached) {
    auto& files = TemplateFileManager::Instance();
    EXPECT_TRUE(files.TemplateFileExistInResources("T1"));
    EXPECT_TRUE(files.TemplateFileExist("T1"));
    // This question also stores the false answer that the check after writing the file depends on.
    EXPECT_FALSE(files.TemplateFileExist("D1"));
    // A missing answer stays cached until a download of it succeeds.
    corvane::testing::WriteFile(LevelTemplateFiles::GetDiskFullPathWithTemplateId("D1"), good);
    EXPECT_TRUE(files.TemplateFileExistInDisk("D1"));
    EXPECT_FALSE(files.TemplateFileExist("D1"));
    files.MarkTemplateFileExist("D1");
    EXPECT_TRUE(files.TemplateFileExist("D1"));
    // The next run finds the file.
    TemplateFileManager::ResetForTests();
    // The instance is fetched anew because the reference above belongs to the run that was just
    // reset.
    EXPECT_TRUE(TemplateFileManager::Instance().TemplateFileExist("D1"));
    // D1 is on disk by now, yet these ids are refused by the file name check before any path is
    // looked up.
    for (const char* bad : {"../D1", "a/b", ""})
        EXPECT_FALSE(TemplateFileManager::Instance().TemplateFileExist(bad));
}

// GetUrl reads the setting on each call, so one downloader follows all three changes of the base.
TEST_F(TemplateFilesTest, AddressJoinsTheBaseWithTheFileName) {
    TemplateFilesDownloader downloader("Test");
    EXPECT_EQ(downloader.Tag(), "_Test");
    UseBaseUrl("https://cdn.example/lv");
    EXPECT_EQ(downloader.GetUrl("A"), "https://cdn.example/lv/A_m.bytes");
    UseBaseUrl("https://cdn.example/lv/");
    EXPECT_EQ(downloader.GetUrl("A"), "https://cdn.example/lv/A_m.bytes");
    UseBaseUrl("");
    EXPECT_EQ(downloader.GetUrl("A"), "A_m.bytes");
}

TEST_F(TemplateFilesTest, GoodDownloadStandsInPlaceAndCountsAsPresent) {
    ServeGood("D1");
    TemplateFilesDownloader downloader("Test");
    downloader.TryEnqueue("D1", 1, "Init");
    downloader.TryEnqueue("D1", 1, "Init");  // queued already
    downloader.TryEnqueue("T1", 1, "Init");  // packaged
    downloader.TryEnqueue("../D1", 1, "Init");
    // Of the four calls only the first adds an entry: the second finds D1 queued, T1 is packaged,
    // and "../D1" is not a plain file name.
    EXPECT_EQ(downloader.NeedDownloadTemplates(), (std::deque<std::string>{"D1"}));
    downloader.Start();
    downloader.Start();  // running: no second transfer
    EXPECT_EQ(downloader.GetStatus(), Status::Ongoing);
    RunToIdle(downloader);

    EXPECT_EQ(Requests("D1"), 1);
    EXPECT_EQ(corvane::testing::ReadFile(LevelTemplateFiles::GetDiskFullPathWithTemplateId("D1")), good);
    // The exact list also proves that the ".download" file was renamed, not copied.
    EXPECT_EQ(Files(), (std::vector<std::string>{"D1_m.bytes"}));
    EXPECT_TRUE(TemplateFileManager::Instance().TemplateFileExist("D1"));
    EXPECT_TRUE(downloader.FailedTemplates().empty());
    EXPECT_EQ(downloader.FailedAttempts("D1"), 0);

    // Present now: queuing it again does nothing.
    downloader.TryEnqueue("D1", 1, "LevelPass");
    EXPECT_TRUE(downloader.NeedDownloadTemplates().empty());
}

// One unusable server reply; the name becomes the suffix of the test's name.
struct BadReply {
    const char* name;
    CannedReply reply;
};

// Lets GoogleTest print the case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadReply& c) {
    return out << c.name;
}

class BadDownloadTest : public TemplateFilesTest, public ::testing::WithParamInterface<BadReply> {};

// A cut-off, short or unreadable file never stands at the template's path: it is tried once
// more when the queue drains, then left until it is queued again.
TEST_P(BadDownloadTest, NeverCountsAsPresentAndIsTriedTwice) {
    CannedReply reply = GetParam().reply;
    // The cases are built before SetUp has loaded the template, so the words "good" and "half" are
    // exchanged for real bytes here.
    if (reply.body == "good") reply.body = good;
    if (reply.body == "half") reply.body = good.substr(0, good.size() / 2);
    Serve("D1", reply);
    TemplateFilesDownloader downloader("Test");
    downloader.TryEnqueue("D1", 1, "Init");
    downloader.Start();
    RunToIdle(downloader);

    // The first failure sets the count to 1, which is below the limit of 2, so the emptied queue
    // takes D1 again. The second failure reaches the limit.
    EXPECT_EQ(Requests("D1"), 2);
    EXPECT_FALSE(TemplateFileManager::Instance().TemplateFileExist("D1"));
    EXPECT_FALSE(TemplateFileManager::Instance().TemplateFileExistInDisk("D1"));
    // Neither a partial file nor a renamed one may remain after the two failures.
    EXPECT_EQ(Files(), std::vector<std::string>{});
    EXPECT_EQ(downloader.FailedAttempts("D1"), 2);
    bool sawLog = false;
    // The module name is "LevelTemplate" joined with the tag "_Test". At least one such line is
    // required, so a failure that is never logged fails the test.
    for (const auto& line : logged)
        if (line.module == "LevelTemplate_Test") {
            EXPECT_EQ(line.level, "P1");
            sawLog = true;
        }
    EXPECT_TRUE(sawLog);

    // No third attempt from the retry step.
    downloader.Start();
    // D1 has left the failed list, so Start finds nothing to fetch and the downloader is idle
    // again at once.
    RunToIdle(downloader);
    EXPECT_EQ(Requests("D1"), 2);

    // A new pre-download tries again; now it is good.
    ServeGood("D1");
    // TryEnqueue does not look at the failure count, so D1 is accepted although it has used up its
    // retries.
    downloader.TryEnqueue("D1", 1, "LevelPass");
    downloader.Start();
    RunToIdle(downloader);
    EXPECT_EQ(Requests("D1"), 3);
    EXPECT_TRUE(TemplateFileManager::Instance().TemplateFileExist("D1"));
    // Success does not reset the count. If D1 were queued and failed again it would reach 3 and
    // get no retry.
    EXPECT_EQ(downloader.FailedAttempts("D1"), 2);
}

CannedReply Reply(std::string body, int status = 200, std::int64_t closeAfter = -1) {
    CannedReply reply;
    reply.body = std::move(body);
    reply.status = status;
    reply.closeAfterBytes = closeAfter;
    return reply;
}

// Corrupt, Truncated and Empty are sent with status 200, so there it is the content check that has
// to reject the file. The last argument supplies the test name suffixes, which must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Replies, BadDownloadTest,
                         ::testing::Values(BadReply{"CutOff", Reply("good", 200, 40)},
                                           BadReply{"Corrupt", Reply(std::string(300, 'x'))},
                                           BadReply{"Truncated", Reply("half")}, BadReply{"Empty", Reply("")},
                                           BadReply{"NotFound", Reply("missing", 404)}),
                         [](const ::testing::TestParamInfo<BadReply>& info) { return info.param.name; });

// After A fails the queue is B alone and A waits in the failed list. Once B is done the queue is
// empty and A enters again, which gives the order A, B, A.
TEST_F(TemplateFilesTest, FailedTemplateWaitsBehindTheQueue) {
    // This body is sent as written, since the word exchange happens only in BadDownloadTest.
    Serve("A", Reply("broken"));
    ServeGood("B");
    TemplateFilesDownloader downloader("Test");
    downloader.TryEnqueue("A", 1, "Init");
    downloader.TryEnqueue("B", 2, "Init");
    downloader.Start();
    EXPECT_EQ(RunToIdle(downloader), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_TRUE(TemplateFileManager::Instance().TemplateFileExist("B"));
    EXPECT_EQ(Requests("A"), 2);
    EXPECT_EQ(Requests("B"), 1);
}

TEST_F(TemplateFilesTest, PreDownloadQueuesThePartsOfTheComingLevels) {
    auto list = [](std::int32_t index, const std::string& levelId) {
        Corvane::Config::ConfigLevelListRawMeta row;
        row.LevelIndex = index;
        row.LevelId = levelId;
        return std::make_shared<const ConfigLevelListRow>(row);
    };
    auto level = [](const std::string& levelId, const std::string& templateId) {
        Corvane::Config::ConfigLevelRawMeta row;
        row.LevelId = levelId;
        row.TemplateId = templateId;
        return std::make_shared<const ConfigLevelRow>(row);
    };
    LevelPreDownloader pre;
    // The rows cover an empty piece between two bars, an id "Lx" that has no level row, and a
    // template that is already packaged.
    pre.Init({list(1, "L1"), list(2, "L2||L3"), list(3, "L4|Lx"), list(4, "L5")},
             {{"L1", level("L1", "T1")},
              {"L2", level("L2", "D2")},
              {"L3", level("L3", "D3")},
              {"L4", level("L4", "D4")},
              {"L5", level("L5", "D5")}});
    // Nothing is served: the queue is what counts.
    pre.PreDownloadTemplateFiles("Init", 2, 0);
    ASSERT_NE(pre.Downloader(), nullptr);
    EXPECT_EQ(pre.Downloader()->Tag(), "_LevelManager");
    // Count 2 from position 0 covers the first two rows. T1 is packaged and left out, and "L2||L3"
    // gives D2 and D3.
    EXPECT_EQ(pre.Downloader()->NeedDownloadTemplates(), (std::deque<std::string>{"D2", "D3"}));
    // Past the end of the list, with the configured count.
    pre.PreDownloadTemplateFiles("LevelPass", 0, 2);
    // A count of 0 falls back to the setting, which the table lacks, so the default of 5 applies:
    // 2 + 5 is cut to the list size 4, adding D4 and D5. D2 still leads because no frames ran
    // between the calls.
    EXPECT_EQ(pre.Downloader()->NeedDownloadTemplates(), (std::deque<std::string>{"D2", "D3", "D4", "D5"}));
}

}  // namespace template_files_test
