#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "engine/content/zip_archive.h"
#include "remote_config/brindex/config_unzip_util.h"
#include "remote_config/brindex/index_json_model.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"
#include "remote_config/brindex/zip_extract.h"
#include "remote_config/tests/brindex_support.h"
#include "testing/power_cut/power_cut.h"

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
        // The start's frame ends: its stamps go to the disk, as they do after each frame.
        engine::Preferences::SaveAll();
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

TEST_F(PackagedArchiveTest, AMissingArchiveOfTheInstalledFolderSaysWhyItCouldNotBeRead) {
    // The desktop game reads its archive as a plain file of its content folder.
    B::QxConfigPathUtil::SetStreamingAssetsPath("");
    Prepare();
    const std::string source = "file://" + (content / "config" / "RemoteCSV.zip").lexically_normal().string();
    EXPECT_EQ(Fatals("cannot read " + source + ": " +
                     std::make_error_code(std::errc::no_such_file_or_directory).message()),
              1)
        << AllFatals();
    EXPECT_EQ(Fatals(": Success"), 0) << AllFatals();
}

// The archive's files, name → bytes.
std::map<std::string, std::string> FilesOf(const fs::path& archive) {
    auto zip =
        engine::ZipArchive::Open(archive, {B::ZipExtract::kMaxEntryBytes, B::ZipExtract::kMaxTotalBytes});
    std::map<std::string, std::string> files;
    for (const auto& entry : zip.Entries()) {
        if (entry.IsFolder()) continue;
        std::string& bytes = files[entry.name];
        zip.Read(entry, [&](std::string_view block) { bytes.append(block); });
    }
    return files;
}

// A power cut anywhere in the first start, on the packaged tables: the next start ends with
// every table unpacked, whatever the disk kept of the stamps and the files.
TEST_F(PackagedArchiveTest, PowerCutInTheFirstStartNeverLeavesAStartWithoutTables) {
    ASSERT_TRUE(fs::exists(brindextest::BuiltRemoteCsvZip()));
    fs::create_directories(content / "config");
    fs::copy_file(brindextest::BuiltRemoteCsvZip(), content / "config" / "RemoteCSV.zip");
    const auto tables = FilesOf(content / "config" / "RemoteCSV.zip");
    ASSERT_GT(tables.size(), 10u);

    std::vector<corvane::testing::PowerCut::Image> cuts;
    {
        corvane::testing::PowerCut cut(data);
        ASSERT_TRUE(fs::weakly_canonical(InFiles("")).string().starts_with(fs::canonical(data).string()));
        Prepare();
        ASSERT_EQ(QxPreferences::GetString(kUnpackStamp), kVersion);
        for (std::size_t n = 0; n <= cut.Syncs(); ++n) cuts.push_back(cut.After(n));
    }
    for (std::size_t n = 0; n < cuts.size(); ++n) {
        SCOPED_TRACE("cut after sync " + std::to_string(n) + " of " + std::to_string(cuts.size() - 1));
        corvane::testing::PowerCut::Restore(data, cuts[n]);
        const corvane::testing::PowerCut replay(data);  // syncs of no interest here, and free
        NewProcess();
        Prepare();
        int wrong = 0;
        for (const auto& [name, bytes] : tables) wrong += ReadFile(Unpacked(name)) != bytes;
        ASSERT_EQ(wrong, 0) << "tables missing or torn after the next start";
        EXPECT_EQ(QxPreferences::GetString(kUnpackStamp), kVersion);
    }
}

// A stamped start whose unpacked folder lost files unpacks again; one whose tables were edited
// in place keeps them.
TEST_F(PackagedArchiveTest, StampedStartWithoutItsTablesUnpacksAgain) {
    WritePackage(3, {{"config_a.csv", Table("1")}, {"config_b.csv", Table("2")}}, 4,
                 {{"cms_name.csv", Table("n")}});
    Prepare();
    struct Loss {
        const char* name;
        std::function<void()> lose;
    };
    const Loss losses[] = {
        {"folder", [&] { fs::remove_all(Unpacked("")); }},
        {"one table", [&] { fs::remove(Unpacked("CMS/cms_name.csv")); }},
        {"an emptied table", [&] { WriteFile(Unpacked("Config/config_b.csv"), ""); }},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.name);
        loss.lose();
        lines.clear();
        NewProcess();
        Prepare();
        EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("1"));
        EXPECT_EQ(ReadFile(Unpacked("Config/config_b.csv")), Table("2"));
        EXPECT_EQ(ReadFile(Unpacked("CMS/cms_name.csv")), Table("n"));
        EXPECT_EQ(Fatals("missing although unpacked; unpacking again"), 1) << AllFatals();
    }
    WriteFile(Unpacked("Config/config_a.csv"), "edited");
    lines.clear();
    NewProcess();
    Prepare();
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), "edited");
    EXPECT_TRUE(AllFatals().empty()) << AllFatals();
}

struct BadArchive {
    const char* name;
    std::function<std::string()> bytes;  // made when the case runs: some take a while to make
    const char* fatal;
};
void PrintTo(const BadArchive& archive, std::ostream* out) {
    *out << archive.name;
}

// Archives that would unpack to more than they may: the copy refuses them, as does the unpack
// when one already lies at the target.
const char* kRefusedCopy = "Download zip from bundle failurl:";
const BadArchive kOversized[] = {
    {"EntryLargerThanItSays",
     [] {
         return WithClaimedSize(MakeZip({{"Config/config_a.csv", Table("9")}}), "Config/config_a.csv", 4);
     },
     kRefusedCopy},
    {"EntryBeyondTheLimit", [] { return Bomb({"Config/config_a.csv"}, B::ZipExtract::kMaxEntryBytes + 1); },
     kRefusedCopy},
    {"EntriesBeyondTheTotal",
     [] {
         std::vector<std::string> names;
         for (int i = 0; i < 5; ++i) names.push_back("Config/t" + std::to_string(i) + ".csv");
         return Bomb(names, B::ZipExtract::kMaxEntryBytes);
     },
     kRefusedCopy},
};

class PackagedArchiveBadTest : public PackagedArchiveTest, public ::testing::WithParamInterface<BadArchive> {
protected:
    // No file under the data folder grew beyond the tables' size.
    void ExpectNothingLarge() {
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (entry.is_regular_file()) {
                EXPECT_LT(entry.file_size(), 1u << 20) << entry.path();
            }
        }
    }
};

// A broken or hostile archive of a new version leaves the earlier tables in place and the
// version unstamped, so the next start tries again.
TEST_P(PackagedArchiveBadTest, BadArchiveKeepsTheTablesUnpackedBefore) {
    WritePackage(3, {{"config_a.csv", Table("1")}});
    Prepare();
    WriteFile(content / "config" / "RemoteCSV.zip", GetParam().bytes());
    SetAppVersion("2.16.0");
    NewProcess();
    Prepare();
    EXPECT_EQ(Fatals(GetParam().fatal), 1) << AllFatals();
    EXPECT_EQ(Head(Unpacked("Config/config_a.csv")), Table("1"));
    EXPECT_FALSE(fs::exists(InFiles("InitConfig/evil.csv")));
    EXPECT_FALSE(fs::exists(InFiles("evil.csv")));
    EXPECT_FALSE(QxPreferences::GetString(kCopyStamp) == "2.16.0" &&
                 QxPreferences::GetString(kUnpackStamp) == "2.16.0");
    ExpectNothingLarge();
}

INSTANTIATE_TEST_SUITE_P(
    Archives, PackagedArchiveBadTest,
    ::testing::Values(
        BadArchive{"NotAZip", [] { return std::string("this is not an archive"); }, kRefusedCopy},
        BadArchive{"EntryLeavesItsFolder",
                   [] {
                       return MakeZip({{"Config/config_a.csv", Table("9")}, {"Config/../../evil.csv", "x"}});
                   },
                   "Unzip RemoteCSV.zip failed"},
        BadArchive{"AbsoluteEntry",
                   [] {
                       return MakeZip({{"/evil.csv", "x"}});
                   },
                   "Unzip RemoteCSV.zip failed"}),
    [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Oversized, PackagedArchiveBadTest, ::testing::ValuesIn(kOversized),
                         [](const auto& info) { return std::string(info.param.name); });

class PackagedArchiveAtTargetTest : public PackagedArchiveBadTest {};

// An oversized archive that an earlier copy left at the target (the copy stamp is current) is
// not unpacked either: the earlier tables stay and the next start tries again.
TEST_P(PackagedArchiveAtTargetTest, OversizedArchiveAtTheTargetIsNotUnpacked) {
    WritePackage(3, {{"config_a.csv", Table("1")}});
    Prepare();
    SetAppVersion("2.16.0");
    NewProcess();
    QxPreferences::SetString(kCopyStamp, "2.16.0");
    WriteFile(InFiles("InitConfig/RemoteCSV.zip"), GetParam().bytes());
    Prepare();
    EXPECT_EQ(Fatals("Unzip RemoteCSV.zip failed"), 1) << AllFatals();
    EXPECT_EQ(Head(Unpacked("Config/config_a.csv")), Table("1"));
    EXPECT_EQ(QxPreferences::GetString(kUnpackStamp), kVersion);
    EXPECT_FALSE(fs::exists(InFiles("InitConfig/RemoteCSV.unpacking")));
    ExpectNothingLarge();
}

INSTANTIATE_TEST_SUITE_P(Oversized, PackagedArchiveAtTargetTest, ::testing::ValuesIn(kOversized),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackagedArchiveTest, PlainStreamingFolderIsReadAsAFileAddress) {
    WriteFile(root / "package" / "config" / "RemoteCSV.zip", MakeZip({{"Config/config_a.csv", Table("7")}}));
    B::QxConfigPathUtil::SetStreamingAssetsPath((root / "package").string());
    EXPECT_EQ(B::QxRemoteConfigZipDownloader::SourceUrl("RemoteCSV.zip"),
              "file://" + (root / "package" / "config" / "RemoteCSV.zip").string());
    Prepare();
    EXPECT_EQ(ReadFile(Unpacked("Config/config_a.csv")), Table("7"));
}

// The archive the build packs from the repository's tables: both indexes valid, every listed
// table present with its MD5.
TEST_F(PackagedArchiveTest, BuiltArchiveMatchesItsIndexes) {
    ASSERT_TRUE(fs::exists(brindextest::BuiltRemoteCsvZip()));
    B::ZipExtract::ExtractTree(brindextest::BuiltRemoteCsvZip().string(), (root / "built").string());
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

}  // namespace brindex_packaged_archive_test
