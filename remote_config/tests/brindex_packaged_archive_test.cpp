#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/qx_preferences.h"
#include "remote_config/brindex/config_unzip_util.h"
#include "remote_config/brindex/index_json_model.h"
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"
#include "remote_config/brindex/zip_extract.h"
#include "remote_config/tests/brindex_support.h"

namespace brindex_packaged_archive_test {

using namespace brindextest;
using QxFramework::QxPreferences;

const char* kCopyStamp = "QxRemoteConfigZipDownloader_RemoteCSV.zip";
const char* kUnpackStamp = "ConfigZipUtil_RemoteCSV.zip";

class PackagedArchiveTest : public BrindexTest {
protected:
    // The launch's packaged-archive step: copy, then unpack inside its callback.
    void Prepare() {
        int calls = 0;
        B::QxRemoteConfigZipDownloader::DownloadRemoteCSVZip([&] {
            ++calls;
            B::ConfigUnzipUtil::UnzipRemoteConfigZipToFolder();
        });
        EXPECT_EQ(calls, 1);
    }
    std::string Unpacked(const std::string& relative) { return InFiles("InitConfig/RemoteCSV/" + relative); }
};

TEST_F(PackagedArchiveTest, UnpacksOncePerAppVersion) {
    WritePackage(3, {{"config_a.csv", Table("1")}}, 4, {{"cms_name.csv", Table("n")}});
    Prepare();
    EXPECT_EQ(QxPreferences::GetString(kCopyStamp), kVersion);
    EXPECT_EQ(QxPreferences::GetString(kUnpackStamp), kVersion);
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("1"));
    EXPECT_EQ(ReadFile(Unpacked("CMS/cms_name.csv")), Table("n"));
    EXPECT_TRUE(fs::exists(Unpacked("Config/config_index.json")));
    EXPECT_TRUE(fs::exists(Unpacked("CMS/cms_index.json")));
    EXPECT_FALSE(fs::exists(InFiles("InitConfig/Temp")));

    // The same version again touches nothing, even with the package's archive gone.
    WriteFile(Unpacked("Config/config_a.csv"), "edited");
    fs::remove(content / "config" / "RemoteCSV.zip");
    NewProcess();
    Prepare();
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), "edited");
    EXPECT_TRUE(AllFatals().empty()) << AllFatals();

    // A new version copies over the old archive and unpacks afresh.
    WritePackage(5, {{"config_b.csv", Table("2")}});
    SetAppVersion("2.16.0");
    NewProcess();
    Prepare();
    EXPECT_EQ(QxPreferences::GetString(kCopyStamp), "2.16.0");
    EXPECT_FALSE(fs::exists(Unpacked("Config/config_a.csv")));
    EXPECT_EQ(ReadFile(Unpacked("Config/config_b.csv")), Table("2"));
}

TEST_F(PackagedArchiveTest, FailedCopyUnpacksTheOlderArchiveForTheNewVersion) {
    WritePackage(3, {{"config_a.csv", Table("1")}});
    Prepare();
    fs::remove(content / "config" / "RemoteCSV.zip");
    SetAppVersion("2.16.0");
    NewProcess();
    Prepare();
    EXPECT_EQ(Fatals("Download zip from bundle failurl:jar:file:///base.apk!/assets/config/RemoteCSV.zip"), 1)
        << AllFatals();
    EXPECT_EQ(QxPreferences::GetString(kCopyStamp), kVersion);
    EXPECT_EQ(QxPreferences::GetString(kUnpackStamp), "2.16.0");
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("1"));
}

struct BadArchive {
    const char* name;
    std::string bytes;
    const char* fatal;
};

class PackagedArchiveBadTest : public PackagedArchiveTest, public ::testing::WithParamInterface<BadArchive> {};

// A broken or hostile archive of a new version leaves the earlier tables in place and the
// version unstamped, so the next start tries again.
TEST_P(PackagedArchiveBadTest, BadArchiveKeepsTheTablesUnpackedBefore) {
    WritePackage(3, {{"config_a.csv", Table("1")}});
    Prepare();
    WriteFile(content / "config" / "RemoteCSV.zip", GetParam().bytes);
    SetAppVersion("2.16.0");
    NewProcess();
    Prepare();
    EXPECT_EQ(Fatals(GetParam().fatal), 1) << AllFatals();
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("1"));
    EXPECT_FALSE(fs::exists(InFiles("InitConfig/evil.csv")));
    EXPECT_FALSE(fs::exists(InFiles("evil.csv")));
    EXPECT_FALSE(QxPreferences::GetString(kCopyStamp) == "2.16.0" &&
                 QxPreferences::GetString(kUnpackStamp) == "2.16.0");
}

INSTANTIATE_TEST_SUITE_P(
    Archives, PackagedArchiveBadTest,
    ::testing::Values(BadArchive{"NotAZip", "this is not an archive", "Download zip from bundle failurl:"},
                      BadArchive{"EntryLeavesItsFolder",
                                 MakeZip({{"Config/config_a.csv", Table("9")}, {"Config/../../evil.csv", "x"}}),
                                 "Unzip RemoteCSV.zip failed"},
                      BadArchive{"AbsoluteEntry", MakeZip({{"/evil.csv", "x"}}), "Unzip RemoteCSV.zip failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackagedArchiveTest, PlainStreamingFolderIsReadAsAFileAddress) {
    WriteFile(root / "package" / "config" / "RemoteCSV.zip", MakeZip({{"Config/config_a.csv", Table("7")}}));
    B::QxConfigPathUtil::SetStreamingAssetsPath((root / "package").string());
    EXPECT_EQ(B::QxRemoteConfigZipDownloader::SourceUrl("RemoteCSV.zip"),
              "file://" + (root / "package" / "config" / "RemoteCSV.zip").string());
    Prepare();
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("7"));
}

#ifdef CORVANE_REMOTE_CSV_ZIP
// The archive the build packs from the repository's tables: both indexes valid, every listed
// table present with its MD5.
TEST_F(PackagedArchiveTest, BuiltArchiveMatchesItsIndexes) {
    ASSERT_TRUE(fs::exists(CORVANE_REMOTE_CSV_ZIP));
    B::ZipExtract::ExtractTree(CORVANE_REMOTE_CSV_ZIP, (root / "built").string());
    for (const char* kind : {"Config/config_index.json", "CMS/cms_index.json"}) {
        auto index = B::IndexJsonModel::ParseIndexJsonModel(ReadFile(root / "built" / kind));
        ASSERT_TRUE(index) << kind;
        fs::path folder = (root / "built" / kind).parent_path();
        for (const auto& [name, item] : index->ResDic) {
            ASSERT_TRUE(fs::exists(folder / name)) << name;
            std::string text = ReadFile(folder / name);
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            EXPECT_EQ(core::Md5Hex(text), item.Md5) << name;
        }
        std::size_t tables = 0;
        for (const auto& entry : fs::directory_iterator(folder)) tables += entry.path().extension() == ".csv";
        EXPECT_EQ(tables, index->ResDic.size()) << kind;
    }
}
#endif

}  // namespace brindex_packaged_archive_test
