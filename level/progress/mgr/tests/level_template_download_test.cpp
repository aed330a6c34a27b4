// A won level fetches the template of the level that became current from the content server,
// and only a template that arrived whole counts as present.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "board/config/tile_config_manager.h"
#include "engine/read_file.h"
#include "engine/testing/local_http_server.h"
#include "level/bonus/bonus_manager.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_model_source.h"
#include "level/loading/packaged_resources.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/progress/templates/template_files.h"
#include "testing/waiting.h"

namespace {

namespace fs = std::filesystem;
using namespace Corvane::Home::Level;
using corvane::testing::CannedReply;

class LevelTemplateDownloadTest : public levelmgrtest::LevelMgrTest {
protected:
    LevelTemplateDownloadTest() {
        Corvane::Config::PackagedModelSource::Install();
        // Level 1 is packaged; level 2's template is only on the content server.
        tables->SetTableText("config_level_list", levelmgrtest::kListHead + levelmgrtest::ListRow(1, "L1") +
                                                      levelmgrtest::ListRow(2, "L2"));
        tables->SetTableText("config_level", levelmgrtest::kLevelHead + "L1,T1,0,6|1|100|6,,,,,,,,,\n" +
                                                 levelmgrtest::LevelRow("L2"));
        SetClientValues(
            {{"level_template_release_base_url", server.Url("/levels")}, {"level_pre_download_count", "1"}});
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
    }
    ~LevelTemplateDownloadTest() override { Corvane::Config::TileConfigManager::SetModelSource(nullptr); }

    static std::string PackagedTemplate() {
        auto file = Corvane::PackagedResources::FindFile(fs::path("CorvaneLevelData") / "T1_m.bytes");
        return file ? engine::ReadWholeFile(*file).value_or("") : "";
    }
    // Wins level 1 with level 2's template served as given, and runs frames until `done`.
    void WinLevelOne(const std::string& served, const std::function<bool()>& done) {
        CannedReply reply;
        reply.body = served;
        server.Serve(kServed, reply);
        SetCurrentLevel(1);
        manager.Init();
        manager.FinishCurrentLevel(0, 10, 1, {});
        ASSERT_EQ(CurrentLevel(), 2);
        ASSERT_TRUE(corvane::testing::PumpFrames(engine, done, 20000));
    }
    static fs::path DiskPath() {
        return Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId("T_L2");
    }

    static constexpr const char* kServed = "/levels/T_L2_m.bytes";
    corvane::testing::LocalHttpServer server;
    LevelMgr::TileLevelMgr manager;
};

TEST_F(LevelTemplateDownloadTest, AWinFetchesTheNextLevelsTemplate) {
    const std::string good = PackagedTemplate();
    ASSERT_FALSE(good.empty());
    WinLevelOne(good, [] { return fs::exists(DiskPath()); });
    EXPECT_TRUE(Templates::TemplateFileManager::Instance().TemplateFileExist("T_L2"));
    EXPECT_TRUE(fs::exists(DiskPath()));
}

TEST_F(LevelTemplateDownloadTest, ACutOffTemplateNeverCountsAsPresent) {
    const std::string good = PackagedTemplate();
    ASSERT_FALSE(good.empty());
    // The first attempt and the one retry once the queue has drained, each thrown away.
    WinLevelOne(good.substr(0, good.size() / 2), [this] { return server.RequestCount(kServed) >= 2; });
    corvane::testing::PumpFrames(
        engine, [] { return false; }, 100);
    EXPECT_EQ(server.RequestCount(kServed), 2);
    EXPECT_FALSE(Templates::TemplateFileManager::Instance().TemplateFileExist("T_L2"));
    EXPECT_FALSE(fs::exists(DiskPath()));
}

}  // namespace
