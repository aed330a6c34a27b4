/*
 * Exercises the catalog builder on small content trees made in a temporary folder, then on the
 * repository's own content. Helpers produce minimal valid files of each type, and the fixture
 * places them under the catalog folder. The good trees pin down keys, types, order, paths and
 * repeatable output. The broken ones are table-driven: each case makes one bad file and returns
 * its path, which the error message must contain. The last test compares the shipped catalog with
 * a fresh build, so it depends on the content having been built beforehand.
 */
#include "tools/catalog_builder/shipped_catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/ui/texture2d.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::catalog::AssetType;
using engine::catalog::CatalogFile;
using ::testing::HasSubstr;
using ::testing::Not;
using tools::catalog_builder::BuildShippedCatalog;
using tools::catalog_builder::CatalogBuildError;
using tools::catalog_builder::WriteShippedCatalog;

// Four bytes per pixel, all set to 200, so the default 2 by 2 image takes 16 bytes. The sizes are
// widened before multiplying to keep the product out of int.
std::string Png(int w = 2, int h = 2) {
    return engine::ui::EncodePng(w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 200));
}

// Builds a whole WAV file in memory, so the audio check has real input without a file in the
// repository.
std::string Wav() {
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    const std::string samples(8, '\0');  // four 16-bit mono frames
    // In order: PCM, one channel, 8000 frames a second, 16000 bytes a second (8000 times 2), 2
    // bytes a frame, 16 bits a sample. The fields add up to the 16 bytes given as the chunk size
    // below.
    std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(8) + samples;
    // The RIFF size leaves out its own 8-byte header: the body is 4 + 8 + 16 + 8 + 8 = 44 bytes,
    // and the file 52.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// One "root" makes a view and a "roots" list makes a scene. The broken cases swap the two texts to
// get the wrong kind for the extension.
const std::string kView = R"({"format": 1, "root": {"name": "Panel", "active": true}})";
const std::string kScene = R"({"format": 1, "roots": [{"name": "A"}, {"name": "B"}]})";
// Names demo.png, so a tree using this text needs that file beside the atlas. The sprite's rect
// covers exactly the default 2 by 2 image.
const std::string kAtlas =
    R"({"name": "demo", "texture": "demo.png", "sprites": [{"name": "a", "rect": [0, 0, 2, 2]}]})";

// Returns the full path so a test can look for it in an error message.
fs::path PutFile(const fs::path& content, const std::string& key, const std::string& bytes) {
    const fs::path file = content / "Catalog" / key;
    corvane::testing::WriteFile(file, bytes);
    return file;
}

// Gives each test its own temporary content folder, so no test sees files left by another.
class ShippedCatalogTest : public ::testing::Test {
protected:
    // The builder refuses a missing catalog folder, so even a test that adds no files needs an
    // empty one.
    void SetUp() override { fs::create_directories(content_ / "Catalog"); }

    fs::path Put(const std::string& key, const std::string& bytes) { return PutFile(content_, key, bytes); }

    // A small tree with one asset of every type.
    static void PutEveryType(const fs::path& content) {
        PutFile(content, "Assets/Sprites/badge.png", Png());
        PutFile(content, "Assets/Atlas/demo.spriteatlas", kAtlas);
        PutFile(content, "Assets/Atlas/demo.png", Png());
        // Not named by the atlas, so it must stay a sprite although it sits in the same folder.
        PutFile(content, "Assets/Atlas/other.png", Png());
        PutFile(content, "Assets/Texts/hello.txt", "hello");
        // The length is given because the data starts with a zero byte, which would otherwise end
        // the string at once. With no extension, the file counts as text.
        PutFile(content, "Assets/Texts/raw", std::string("\0\1\2", 3));
        PutFile(content, "Assets/Audio/tone.wav", Wav());
        PutFile(content, "Assets/Views/Panel.view", kView);
        PutFile(content, "Assets/Scenes/Home.scene", kScene);
        PutFile(content, "Packages/art.theme/Assets/x.png", Png());
        PutFile(content, "Packages/art.theme/Assets/Theme/A/register.prefab", kView);
        PutFile(content, "Packages/art.remote.language/LanguageConfig.settings", R"({"fonts": {}})");
        // Taken from the system's fonts, so tests that use this tree need DejaVu Sans installed at
        // this path.
        PutFile(content, "Assets/Fonts/Sans.ttf",
                corvane::testing::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    }

    // Must stay above content_, which refers to the path held by this object; members are set up
    // in the order they are declared.
    corvane::testing::TempDir temp_{"catalog-builder"};
    const fs::path& content_ = temp_.Path();
};

// The tree has 13 files and the catalog 12 entries: demo.png is left out because the atlas names
// it.
TEST_F(ShippedCatalogTest, ListsEveryFileByKeyWithItsTypeSortedAndWithoutAtlasTextures) {
    PutEveryType(content_);
    const CatalogFile catalog = BuildShippedCatalog(content_);

    EXPECT_EQ(catalog.base, "content");
    EXPECT_TRUE(catalog.bundles.empty());
    struct Expected {
        std::string key;
        AssetType type;
    };
    // In byte order of the keys, where capitals come before small letters: "Assets/Theme/..."
    // precedes "Assets/x.png" within the art.theme package.
    const std::vector<Expected> expected = {
        {"Assets/Atlas/demo.spriteatlas", AssetType::SpriteAtlas},
        {"Assets/Atlas/other.png", AssetType::Sprite},  // a PNG beside an atlas that the atlas does not name
        {"Assets/Audio/tone.wav", AssetType::Audio},
        {"Assets/Fonts/Sans.ttf", AssetType::Font},
        {"Assets/Scenes/Home.scene", AssetType::Scene},
        {"Assets/Sprites/badge.png", AssetType::Sprite},
        {"Assets/Texts/hello.txt", AssetType::Text},
        {"Assets/Texts/raw", AssetType::Text},
        {"Assets/Views/Panel.view", AssetType::View},
        {"Packages/art.remote.language/LanguageConfig.settings", AssetType::Settings},
        {"Packages/art.theme/Assets/Theme/A/register.prefab", AssetType::View},
        {"Packages/art.theme/Assets/x.png", AssetType::Sprite},
    };
    // An assertion rather than an expectation, because the loop below indexes the entries by the
    // expected count.
    ASSERT_EQ(catalog.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& entry = catalog.entries[i];
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(entry.key, expected[i].key);
        EXPECT_EQ(entry.type, expected[i].type);
        EXPECT_EQ(entry.path, "Catalog/" + expected[i].key);
        EXPECT_TRUE(entry.bundle.empty());
        EXPECT_TRUE(entry.dependencies.empty());
    }
}

TEST_F(ShippedCatalogTest, OutputIsTheSameWhateverOrderTheFilesWereMadeIn) {
    PutEveryType(content_);
    const corvane::testing::TempDir other{"catalog-builder-reversed"};
    // The same files, made in the opposite order and in fresh folders.
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(content_ / "Catalog"))
        if (e.is_regular_file()) files.push_back(e.path());
    // Sorting through reverse iterators leaves the list in descending order.
    std::sort(files.rbegin(), files.rend());
    for (const fs::path& f : files)
        PutFile(other.Path(), f.lexically_relative(content_ / "Catalog").generic_string(),
                corvane::testing::ReadFile(f));

    // The output goes beside the catalog folder and not into it, otherwise the first catalog would
    // be listed as content by later builds.
    const fs::path a = content_ / "out" / "a.json";
    const fs::path b = content_ / "out" / "b.json";
    WriteShippedCatalog(content_, a);
    WriteShippedCatalog(other.Path(), b);
    EXPECT_EQ(corvane::testing::ReadFile(a), corvane::testing::ReadFile(b));
    // The file must hold exactly the text of a fresh build, with nothing added by the writing
    // step.
    EXPECT_EQ(corvane::testing::ReadFile(a), engine::catalog::WriteCatalog(BuildShippedCatalog(content_)));
    // What is written is what the engine reads back.
    const CatalogFile back = engine::catalog::ParseCatalog(corvane::testing::ReadFile(a), "a.json");
    EXPECT_EQ(back.entries.size(), BuildShippedCatalog(content_).entries.size());
    EXPECT_EQ(back.base, "content");
}

// One kind of broken content. make runs inside the test, since the temporary folder does not exist
// yet when the table is built.
struct BrokenCase {
    const char* label;
    std::function<fs::path(const fs::path& content)> make;  // gives the file that must be named
    const char* why;                                        // part of the message, or ""
    // Lets GoogleTest print the label instead of the raw bytes of the struct.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }
};

// Takes the temporary folder from the fixture and GetParam() from the parameter interface.
class BrokenContentTest : public ShippedCatalogTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, FailsNamingTheFile) {
    // A healthy file beside the broken one, to show that the message names only what is at fault.
    Put("Assets/Texts/fine.txt", "fine");
    const fs::path bad = GetParam().make(content_);
    try {
        BuildShippedCatalog(content_);
        // Reached only when nothing was thrown; without it a build that wrongly succeeds would
        // pass the test.
        FAIL() << "the build should fail";
    } catch (const CatalogBuildError& e) {
        const std::string message = e.what();
        EXPECT_THAT(message, HasSubstr(bad.string()));
        // An empty text is found in any message, so cases whose wording comes from an engine
        // loader check the path alone.
        EXPECT_THAT(message, HasSubstr(GetParam().why));
        EXPECT_THAT(message, Not(HasSubstr("fine.txt")));
    }
}

// The labels become test names, so they must be unique and hold only letters and digits. The PNG
// is cut at 30 bytes, inside its header chunk, which ends at byte 33 (8 of signature and 25 of
// chunk). The WAV has its 12-byte opening but no chunks. In the case with the bad folder name, the
// file reported is the one inside that folder, as keys are checked per file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"SettingsNotJson",
                   [](const fs::path& c) { return PutFile(c, "A/x.settings", "{\"a\": "); },
                   "not valid JSON"},
        BrokenCase{"SettingsNotAnObject",
                   [](const fs::path& c) { return PutFile(c, "A/x.settings", "[1, 2]"); }, "JSON object"},
        BrokenCase{"PngThatDoesNotDecode",
                   [](const fs::path& c) { return PutFile(c, "A/x.png", Png().substr(0, 30)); }, ""},
        BrokenCase{"FontThatIsNoFont", [](const fs::path& c) { return PutFile(c, "A/x.ttf", "not a font"); },
                   ""},
        BrokenCase{"WavThatDoesNotRead",
                   [](const fs::path& c) { return PutFile(c, "A/x.wav", "RIFF....WAVE"); }, ""},
        BrokenCase{"AtlasWithoutItsTexture",
                   [](const fs::path& c) { return PutFile(c, "A/demo.spriteatlas", kAtlas); }, ""},
        BrokenCase{"AtlasThatIsNotJson",
                   [](const fs::path& c) { return PutFile(c, "A/demo.spriteatlas", "{"); }, ""},
        BrokenCase{"AtlasTextureOutsideItsFolder",
                   [](const fs::path& c) {
                       // The texture does exist one folder up, so the failure comes from the "../"
                       // in its name and not from a missing file.
                       PutFile(c, "demo.png", Png());
                       return PutFile(c, "A/demo.spriteatlas",
                                      R"({"name": "d", "texture": "../demo.png", "sprites": []})");
                   },
                   ""},
        BrokenCase{"ViewThatDoesNotParse",
                   [](const fs::path& c) { return PutFile(c, "A/x.view", "{\"format\": 1"); }, ""},
        BrokenCase{"ViewWithSceneRoots", [](const fs::path& c) { return PutFile(c, "A/x.view", kScene); },
                   "\"root\""},
        BrokenCase{"SceneWithOneRoot", [](const fs::path& c) { return PutFile(c, "A/x.scene", kView); },
                   "\"roots\""},
        BrokenCase{"NameWithBackslash", [](const fs::path& c) { return PutFile(c, "A/x\\y.txt", "t"); },
                   "backslash"},
        BrokenCase{"NameWithControlCharacter",
                   [](const fs::path& c) { return PutFile(c, "A/x\ty.txt", "t"); }, "control character"},
        BrokenCase{"FolderNameWithControlCharacter",
                   [](const fs::path& c) { return PutFile(c, "A\x01/y.txt", "t"); }, "control character"},
        BrokenCase{"NameThatIsNotUtf8", [](const fs::path& c) { return PutFile(c, "A/\xff\xfe.txt", "t"); },
                   "UTF-8"},
        BrokenCase{"SymbolicLinkOutOfTheContent",
                   [](const fs::path& c) {
                       const fs::path link = c / "Catalog" / "A" / "passwd.txt";
                       fs::create_directories(link.parent_path());
                       // The link is never followed: the builder reports it from its own status,
                       // so the target's content plays no part. The path returned is that of the
                       // link.
                       fs::create_symlink("/etc/passwd", link);
                       return link;
                   },
                   "symbolic link"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

// Two faults of different types in different folders; both paths must show up, which proves that
// the build does not stop at the first.
TEST_F(ShippedCatalogTest, NamesEveryBrokenFileAtOnce) {
    const fs::path a = Put("A/a.settings", "nope");
    const fs::path b = Put("B/b.png", "nope");
    try {
        BuildShippedCatalog(content_);
        FAIL() << "the build should fail";
    } catch (const CatalogBuildError& e) {
        EXPECT_THAT(e.what(), HasSubstr(a.string()));
        EXPECT_THAT(e.what(), HasSubstr(b.string()));
    }
}

TEST_F(ShippedCatalogTest, GeneratedContentIsListedAtItsFolderAndMayNotRepeatAKey) {
    Put("Assets/Texts/hello.txt", "hello");
    // Inside the content folder but outside Catalog, so these files are reached only through the
    // generated root.
    const fs::path made = content_ / "made" / "Art";
    corvane::testing::WriteFile(made / "Assets/Atlas/demo.spriteatlas", kAtlas);
    corvane::testing::WriteFile(made / "Assets/Atlas/demo.png", Png());
    const CatalogFile catalog = BuildShippedCatalog(content_, {{made, "made/Art"}});
    // Three files were written, but demo.png belongs to the atlas, which leaves two entries.
    ASSERT_EQ(catalog.entries.size(), 2u);
    EXPECT_EQ(catalog.entries[0].key, "Assets/Atlas/demo.spriteatlas");
    EXPECT_EQ(catalog.entries[0].path, "made/Art/Assets/Atlas/demo.spriteatlas");
    EXPECT_EQ(catalog.entries[1].path, "Catalog/Assets/Texts/hello.txt");

    // Gives the generated root the same key as the file under Catalog. Sorting brings the two
    // together, and the second is a fault although the files differ.
    corvane::testing::WriteFile(made / "Assets/Texts/hello.txt", "again");
    EXPECT_THROW(BuildShippedCatalog(content_, {{made, "made/Art"}}), CatalogBuildError);
    // The place at run time must stay inside the content folder.
    fs::remove(made / "Assets/Texts/hello.txt");
    // The repeated file is removed first, so the prefix is the only thing left that can make this
    // build throw.
    EXPECT_THROW(BuildShippedCatalog(content_, {{made, "../made"}}), CatalogBuildError);
}

// A missing folder is treated as an error and not as an empty catalog.
TEST_F(ShippedCatalogTest, MissingCatalogFolderIsAnError) {
    fs::remove_all(content_ / "Catalog");
    EXPECT_THROW(BuildShippedCatalog(content_), CatalogBuildError);
}

TEST_F(ShippedCatalogTest, FailedBuildLeavesTheEarlierCatalogWhole) {
    Put("Assets/Texts/hello.txt", "hello");
    const fs::path out = content_ / "built" / "catalog.json";
    WriteShippedCatalog(content_, out);
    const std::string before = corvane::testing::ReadFile(out);
    // Makes sure the first build really wrote a catalog; comparing with an empty text later would
    // prove little.
    ASSERT_THAT(before, HasSubstr("Assets/Texts/hello.txt"));

    Put("Assets/broken.settings", "[");
    // The broken settings file makes the build throw before writing starts, so the earlier catalog
    // keeps its bytes and no temporary file is left behind.
    EXPECT_THROW(WriteShippedCatalog(content_, out), CatalogBuildError);
    EXPECT_EQ(corvane::testing::ReadFile(out), before);
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

// The repository's own addressable content builds, and the build wrote it through the same
// builder (the shipped file is current).
TEST(RealContentTest, TheShippedCatalogBuildsAndIsCurrent) {
    const fs::path content = engine::AppPaths::ContentPath();
    const CatalogFile catalog =
        BuildShippedCatalog(content, {{content / "PlaceholderArt" / "Catalog", "PlaceholderArt/Catalog"}});
    // The pointers lead into the catalog's entries, so they hold as long as the catalog, which is
    // const and lives to the end of the test.
    auto find = [&](const std::string& key) -> const engine::catalog::CatalogEntry* {
        for (const auto& e : catalog.entries)
            if (e.key == key) return &e;
        return nullptr;
    };
    const auto* atlas = find("Assets/SpriteAtlas/catalog_demo.spriteatlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->type, AssetType::SpriteAtlas);
    // The atlas's texture must not be listed as a sprite of its own.
    EXPECT_EQ(find("Assets/SpriteAtlas/catalog_demo.png"), nullptr);
    const auto* language = find("Packages/art.remote.language/LanguageConfig.settings");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->type, AssetType::Settings);
    EXPECT_NE(find("Assets/Audio/demo_tone.wav"), nullptr);
    EXPECT_NE(find("Assets/Texts/welcome.txt"), nullptr);
    EXPECT_NE(find("Packages/art.theme/Assets/Theme/Demo/splash_logo.png"), nullptr);
    // The generated placeholder art of the image package.
    const auto* common = find(
        "Packages/art.addressable.image/Assets/SpriteAtlas/"
        "Asset_AddressableResources_SpriteAtlas_Common.spriteatlas");
    ASSERT_NE(common, nullptr);
    // The path starts with the generated root's prefix, which shows that the entry came from there
    // and not from the main catalog folder.
    EXPECT_EQ(common->path, "PlaceholderArt/Catalog/" + common->key);

    const fs::path shipped = engine::AppPaths::ContentPath() / "catalog.json";
    // Compares the whole text, so content changed without building the catalog again fails here.
    EXPECT_EQ(corvane::testing::ReadFile(shipped), engine::catalog::WriteCatalog(catalog));
}

}  // namespace
