// The sprite names and art folders of the asset kinds.
#include "launch/loading/load_asset_path.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"

namespace {

using Corvane::Assets::ILoadAssetEnumSpritePathProvider;
using Corvane::Assets::LoadAssetPath;
using Corvane::ServerData::Actions::AssetEnum;

// Names a single asset and returns an empty string for the others, which lets the lookup move on
// to the next provider or the table.
class Provider final : public ILoadAssetEnumSpritePathProvider {
public:
    Provider(AssetEnum id, std::string name) : id_(id), name_(std::move(name)) {}
    std::string GetAssetEnumMainSpriteName(AssetEnum assetEnum) override {
        return assetEnum == id_ ? name_ : "";
    }
    std::string GetAssetEnumShopSpriteName(AssetEnum assetEnum) override {
        return assetEnum == id_ ? name_ + "_shop" : "";
    }

private:
    AssetEnum id_;
    std::string name_;
};

// Gives each test fresh singletons, no providers, a log recorder and a small asset table.
class LoadAssetPathTest : public ::testing::Test {
protected:
    LoadAssetPathTest() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        // Added after the singletons are reset, since the reset would discard a logger added
        // earlier.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        LoadAssetPath::ResetForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        // The two lines after the column names hold types and dashes; data starts at the fourth.
        // Row 100 has the folder coin_art, while row 502 leaves its folder blank to exercise the
        // invalid case.
        tables->SetTableText(
            "config_client_asset_show",
            "AssetId,ResourceFolder,ShowType,ShowNameId,ShowSummaryId\nint,string,int,int,int\n"
            "-,-,-,-,-\n100,coin_art,1,0,0\n502,,1,0,0\n");
    }
    // This body runs before the members are destroyed, so the log manager is reset while `logged`,
    // which the recorder writes to, still exists.
    ~LoadAssetPathTest() override {
        LoadAssetPath::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    std::vector<corvane::testing::LoggedLine> logged;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

// Checks the table alone first, including kinds that share a sprite and kinds it leaves empty,
// then adds two providers.
TEST_F(LoadAssetPathTest, TheTableNamesEachKindAndProvidersComeFirst) {
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::magneto), "magnet_prop");
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::new_magnet), "magnet_prop");
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::mid_card_pack), "1002_big");
    EXPECT_EQ(LoadAssetPath::GetAssetShopSpriteName(AssetEnum::high_card_pack), "1003_small");
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::star), "");
    EXPECT_EQ(LoadAssetPath::GetAssetShopSpriteName(AssetEnum::coin), "");

    LoadAssetPath::AddSpritePathProvider(std::make_shared<Provider>(AssetEnum::coin, "event_coin"));
    LoadAssetPath::AddSpritePathProvider(std::make_shared<Provider>(AssetEnum::star, "event_star"));
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::coin), "event_coin");
    // The coin provider is asked first and answers empty for star, so the second one supplies the
    // name.
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::star), "event_star");
    EXPECT_EQ(LoadAssetPath::GetAssetShopSpriteName(AssetEnum::star), "event_star_shop");
    // Neither provider names undo, so the table still answers.
    EXPECT_EQ(LoadAssetPath::GetAssetMainSpriteName(AssetEnum::undo), "undo_prop");
}

// Covers a folder with and without a picture name, then the two ways a folder can be missing.
TEST_F(LoadAssetPathTest, FoldersAndSpriteNamesWithMissingRowsLogged) {
    EXPECT_EQ(LoadAssetPath::GetAssetSpriteName(AssetEnum::coin, "icon"), "coin_art_icon");
    EXPECT_EQ(LoadAssetPath::GetAssetSpriteName(AssetEnum::coin, ""), "coin_art");
    EXPECT_TRUE(logged.empty());

    // Without a folder, the picture name comes back alone, with no leading underscore.
    EXPECT_EQ(LoadAssetPath::GetAssetSpriteName(AssetEnum::undo, "icon"), "icon");
    EXPECT_EQ(LoadAssetPath::GetAssetSpriteName(AssetEnum::star, "icon"), "icon");
    ASSERT_EQ(logged.size(), 2u);
    // Undo has a row with a blank folder and star has no row, so the messages differ: "not valid"
    // against "not exist".
    EXPECT_NE(logged[0].msg.find("asset: undo not valid in config_client_asset_show"), std::string::npos);
    EXPECT_NE(logged[1].msg.find("asset: star not exist in config_client_asset_show"), std::string::npos);
    EXPECT_EQ(logged[1].module, "AssetShow");
    EXPECT_EQ(logged[1].level, "P1");
}

}  // namespace
