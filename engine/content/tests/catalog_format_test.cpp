/*
 * Pins down how catalogs are written, parsed and looked up, and which malformed input the parser
 * must refuse. One small sample model feeds the round-trip, locator and mutation tests, so a
 * change to it shifts the counts and indexes they expect. The hostile cases instead assemble JSON
 * text by hand, because they need input that the writer's own output would not give. The remaining
 * tests cover the helpers for digests, key hashes, bundle addresses and names directly.
 */
#include "engine/content/catalog_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine::catalog {
namespace {

// Sixty-four lower-case hex digits, the form the parser accepts for a hash; hostile cases below
// break it by length, alphabet or case.
const std::string kHash(64, 'a');

// The entries differ on purpose: the first has no bundle, the second lists a dependency besides
// its bundle, and the third repeats the second's key under another type with a content hash of its
// own. Likewise b1 has a relative address and b2 an absolute one, so both ways of resolving are
// exercised.
CatalogFile SampleFile() {
    CatalogFile file;
    file.base = "content";
    file.bundles.push_back({"b1", "bundles/b1.zip", 10, kHash});
    file.bundles.push_back({"b2", "https://cdn.example/b2.zip", 20, std::string(64, 'b')});
    file.entries.push_back(
        {"Assets/Views/Demo.view", AssetType::View, "Catalog/Assets/Views/Demo.view", "", {}, {}});
    file.entries.push_back({"Packages/art/x.png", AssetType::Sprite, "Packages/art/x.png", "b1", {"b2"}, {}});
    file.entries.push_back(
        {"Packages/art/x.png", AssetType::Text, "Packages/art/x.txt", "b1", {}, std::string(64, 'c')});
    return file;
}

// The entries are compared by index, so the round trip must keep their order as well as their
// values. Absent optional fields must come back empty, as the bundle of entry 0 and the hash of
// entry 1 do.
TEST(CatalogFormat, WriterOutputParsesBackToTheSameModel) {
    CatalogFile file = SampleFile();
    CatalogFile back = ParseCatalog(WriteCatalog(file), "sample");
    EXPECT_EQ(back.base, "content");
    ASSERT_EQ(back.bundles.size(), 2u);
    EXPECT_EQ(back.bundles[1].url, "https://cdn.example/b2.zip");
    EXPECT_EQ(back.bundles[1].size, 20);
    ASSERT_EQ(back.entries.size(), 3u);
    EXPECT_EQ(back.entries[1].type, AssetType::Sprite);
    EXPECT_EQ(back.entries[1].bundle, "b1");
    EXPECT_EQ(back.entries[1].dependencies, std::vector<std::string>{"b2"});
    EXPECT_TRUE(back.entries[0].bundle.empty());
    EXPECT_EQ(back.entries[2].hash, std::string(64, 'c'));
    EXPECT_TRUE(back.entries[1].hash.empty());
}

TEST(CatalogFormat, LocatorResolvesKeysTypesAndDependencies) {
    CatalogLocator locator(SampleFile(), "7:test", "/base", "http://host/cat/remote.json");
    // Three entries give two keys, since the sprite and the text share one.
    EXPECT_EQ(locator.Keys(), (std::vector<std::string>{"Assets/Views/Demo.view", "Packages/art/x.png"}));

    std::vector<LocationPtr> found;
    ASSERT_TRUE(locator.Locate("Assets/Views/Demo.view", AssetType::View, found));
    ASSERT_EQ(found.size(), 1u);
    // Without a bundle the path is joined to the base folder, while the bundled sprite below keeps
    // its path unchanged.
    EXPECT_EQ(found[0]->InternalId(), "/base/Catalog/Assets/Views/Demo.view");
    EXPECT_FALSE(found[0]->HasDependencies());
    EXPECT_EQ(found[0]->LocatorId(), "7:test");

    // Cleared before the next lookup so that the count checked afterwards belongs to that lookup
    // alone.
    found.clear();
    ASSERT_TRUE(locator.Locate("Packages/art/x.png", AssetType::Sprite, found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->InternalId(), "Packages/art/x.png");
    // The entry lists only b2; the locator adds the bundle that holds the asset, which makes two.
    ASSERT_EQ(found[0]->Dependencies().size(), 2u);
    EXPECT_EQ(found[0]->Dependencies()[0]->name, "b1");  // its own bundle first
    // The relative "bundles/b1.zip" replaces "remote.json" in the catalog's address; b2 is already
    // absolute and stays as it is.
    EXPECT_EQ(found[0]->Dependencies()[0]->url, "http://host/cat/bundles/b1.zip");
    EXPECT_EQ(found[0]->Dependencies()[1]->url, "https://cdn.example/b2.zip");
    EXPECT_TRUE(found[0]->ContentHash().empty());
    found.clear();
    ASSERT_TRUE(locator.Locate("Packages/art/x.png", AssetType::Text, found));
    EXPECT_EQ(found[0]->ContentHash(), std::string(64, 'c'));

    found.clear();
    // A known key asked for under a type it has no entry for fails just like an unknown key, and
    // neither may leave anything in the result.
    EXPECT_FALSE(locator.Locate("Packages/art/x.png", AssetType::Audio, found));
    EXPECT_FALSE(locator.Locate("missing", AssetType::View, found));
    EXPECT_TRUE(found.empty());
}

TEST(CatalogFormat, Sha256MatchesKnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CatalogFormat, StringHashIsTheStableThirtyOneHash) {
    EXPECT_EQ(StringHash32(""), 0);
    EXPECT_EQ(StringHash32("a"), 97);
    // Each step multiplies the hash so far by 31 and adds the next character: "a" gives 97, then
    // "b" gives 97 * 31 + 98 = 3105.
    EXPECT_EQ(StringHash32("ab"), 97 * 31 + 98);
    EXPECT_EQ(StringHash32("hello"), 99162322);
    // Wraps and reads as signed.
    EXPECT_EQ(StringHash32("polygenelubricants"), INT32_MIN);
}

struct HostileCase {
    const char* name;
    // A std::string because the Binary case begins with a zero byte, which would end a C string at
    // once; that case passes its length of 4 explicitly.
    std::string json;
    const char* message;  // part of the error
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

// The pieces are pasted in without escaping, so callers supply valid JSON fragments, and `extra`
// must bring its own leading comma, as in ", \"base\": \"/etc\"".
std::string Catalog(const std::string& bundles, const std::string& entries, const std::string& extra = {}) {
    return "{\"format\": 1" + extra + ", \"bundles\": [" + bundles + "], \"entries\": [" + entries + "]}";
}
// `size` is text and goes in unquoted, which lets a case write -1, 1.5 or a number too large for a
// signed 64-bit integer.
std::string Bundle(const std::string& name, const std::string& hash = std::string(64, 'a'),
                   const std::string& size = "1") {
    return "{\"name\": \"" + name + "\", \"url\": \"u.zip\", \"size\": " + size + ", \"hash\": \"" + hash +
           "\"}";
}
// Names are not escaped here: the Backslash case passes two backslashes, which JSON reads as one.
// `more` starts with a comma, like `extra` above.
std::string Entry(const std::string& key, const std::string& type, const std::string& path,
                  const std::string& more = {}) {
    return "{\"key\": \"" + key + "\", \"type\": \"" + type + "\", \"path\": \"" + path + "\"" + more + "}";
}

class CatalogFormatHostile : public ::testing::TestWithParam<HostileCase> {};

// The error must carry both the label given to ParseCatalog and the case's own text, so a refusal
// for some other reason does not pass. An exception of another type is not caught here and fails
// the test through googletest.
TEST_P(CatalogFormatHostile, IsRefusedWithAClearError) {
    const auto& c = GetParam();
    try {
        ParseCatalog(c.json, "hostile.json");
        FAIL() << "accepted: " << c.json;
    } catch (const CatalogError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("hostile.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// The expected text ties each case to the check that should refuse it; MissingDependency, for one,
// declares b1 so that only b9 can be at fault. The last argument turns `name` into the test's
// name, so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogFormatHostile,
    ::testing::Values(
        HostileCase{"BadJson", "{\"format\": 1, \"entries\": [", "not valid JSON"},
        HostileCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        HostileCase{"Binary", std::string("\x00\xff\xfe{", 4), "not valid JSON"},
        HostileCase{"FormatMissing", "{\"entries\": []}", "format"},
        HostileCase{"FormatTwo", "{\"format\": 2, \"entries\": []}", "format"},
        HostileCase{"UnknownBase", Catalog("", "", ", \"base\": \"/etc\""), "base"},
        HostileCase{"EntriesMissing", "{\"format\": 1}", "entries"},
        HostileCase{"UnknownType", Catalog("", Entry("k", "mesh", "a.bin")), "unknown type \"mesh\""},
        HostileCase{"EmptyKey", Catalog("", Entry("", "text", "a.txt")), "empty \"key\""},
        HostileCase{"KeyNotText", Catalog("", "{\"key\": 5, \"type\": \"text\", \"path\": \"a\"}"),
                    "\"key\""},
        HostileCase{"ParentPath", Catalog("", Entry("k", "text", "../secret.txt")),
                    "entry \"k\": unsafe path"},
        HostileCase{"InnerParentPath", Catalog("", Entry("k", "text", "a/../../b")), "unsafe path"},
        HostileCase{"AbsolutePath", Catalog("", Entry("k", "text", "/etc/passwd")), "unsafe path"},
        HostileCase{"DrivePath", Catalog("", Entry("k", "text", "C:/x")), "unsafe path"},
        HostileCase{"Backslash", Catalog("", Entry("k", "text", "a\\\\b")), "unsafe path"},
        HostileCase{"EmptySegment", Catalog("", Entry("k", "text", "a//b")), "unsafe path"},
        HostileCase{"DotSegment", Catalog("", Entry("k", "text", "./a")), "unsafe path"},
        HostileCase{"MissingDependency",
                    Catalog(Bundle("b1"),
                            Entry("k", "text", "a", ", \"bundle\": \"b1\", \"dependencies\": [\"b9\"]")),
                    "missing dependency \"b9\""},
        HostileCase{"UnknownBundle", Catalog(Bundle("b1"), Entry("k", "text", "a", ", \"bundle\": \"b2\"")),
                    "unknown bundle \"b2\""},
        HostileCase{"BundleNameWithSlash", Catalog(Bundle("a/b"), ""), "not a plain name"},
        HostileCase{"BundleNameDotDot", Catalog(Bundle(".."), ""), "not a plain name"},
        HostileCase{"BundleTwice", Catalog(Bundle("b") + "," + Bundle("b"), ""), "listed twice"},
        HostileCase{"BadHash", Catalog(Bundle("b", "XYZ"), ""), "hash"},
        HostileCase{"EntryHashNotHex", Catalog("", Entry("k", "text", "a", ", \"hash\": \"../x\"")),
                    "entry \"k\": \"hash\" is not 64"},
        HostileCase{"UpperCaseHash", Catalog(Bundle("b", std::string(64, 'A')), ""), "hash"},
        HostileCase{"NegativeSize", Catalog(Bundle("b", std::string(64, 'a'), "-1"), ""), "negative"},
        HostileCase{"FractionalSize", Catalog(Bundle("b", std::string(64, 'a'), "1.5"), ""), "size"},
        HostileCase{"HugeSize", Catalog(Bundle("b", std::string(64, 'a'), "18446744073709551615"), ""),
                    "size"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(CatalogFormat, BundleUrlsResolveAgainstTheCatalogAddress) {
    EXPECT_EQ(ResolveBundleUrl("b/x.zip", "http://h:1/c/cat.json?v=1"), "http://h:1/c/b/x.zip");
    // A leading slash keeps only scheme, host and port of the catalog's address, so the folder
    // "/c" drops out.
    EXPECT_EQ(ResolveBundleUrl("/b/x.zip", "http://h:1/c/cat.json"), "http://h:1/b/x.zip");
    EXPECT_EQ(ResolveBundleUrl("https://cdn/x.zip", "http://h/c/cat.json"), "https://cdn/x.zip");
    EXPECT_EQ(ResolveBundleUrl("b/x.zip", "/data/cat.json"), "/data/b/x.zip");
    // For a catalog on disk a leading slash means an absolute file path, taken unchanged.
    EXPECT_EQ(ResolveBundleUrl("/abs/x.zip", "/data/cat.json"), "/abs/x.zip");
    // Schemes in any case.
    EXPECT_EQ(ResolveBundleUrl("/abs/x.zip", "FILE:///data/cat.json"), "/abs/x.zip");
    // The scheme is recognised in upper case but copied into the result as written.
    EXPECT_EQ(ResolveBundleUrl("/b/x.zip", "HTTPS://h/c/cat.json"), "HTTPS://h/b/x.zip");
}

// Mutated catalogs either parse or give a CatalogError; nothing else escapes.
TEST(CatalogFormat, MutatedBytesNeverEscapeAsOtherErrors) {
    const std::string valid = WriteCatalog(SampleFile());
    // The fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = valid;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    bytes[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // One to eight bytes go, fewer near the end, because erase stops at the end of
                    // the string.
                    bytes.erase(at, 1 + random() % 8);
                    break;
                default:
                    // Index 11 is the literal's terminating zero byte, so zero bytes are among the
                    // insertions.
                    bytes.insert(at, 1, "[]{}\":,0-e."[random() % 12]);
                    break;
            }
            // The next edit takes a remainder by bytes.size(), which must not be zero.
            if (bytes.empty()) bytes = "{";
        }
        try {
            ParseCatalog(bytes, "mutated");
            ++accepted;
        } catch (const CatalogError&) {
        } catch (const std::exception& e) {
            FAIL() << "escaped: " << e.what() << " for " << bytes;
        }
    }
    // At least one mutation has to be refused, or the loop would also pass with a parser that
    // accepts everything.
    EXPECT_LT(accepted, 3000);
}

TEST(CatalogFormat, PathAndNameChecks) {
    EXPECT_TRUE(IsSafeRelativePath("Catalog/Assets/a.view"));
    // Two dots inside a longer segment are harmless; it is ".." as a whole segment that is
    // refused.
    EXPECT_TRUE(IsSafeRelativePath("a..b/c"));
    EXPECT_FALSE(IsSafeRelativePath(""));
    // A trailing slash leaves an empty last segment, refused like the one in "a//b".
    EXPECT_FALSE(IsSafeRelativePath("a/"));
    EXPECT_TRUE(IsPlainBundleName("b-1.x_y"));
    EXPECT_FALSE(IsPlainBundleName("a b"));
    EXPECT_TRUE(IsAlphanumeric("abc123XYZ"));
    EXPECT_FALSE(IsAlphanumeric("../x"));
    EXPECT_FALSE(IsAlphanumeric(""));
}

}  // namespace
}  // namespace engine::catalog
