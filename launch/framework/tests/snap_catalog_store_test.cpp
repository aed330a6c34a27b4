/*
 * Checks the on-disk store of content catalog generations, which copies a downloaded hash and JSON
 * pair into a per-key folder under numbered names. The fixture lays out a temporary root with a
 * source folder and a store folder. Tests put a download into the first, call the store and
 * compare the resulting file names and contents with the expected ones. Covered are numbering,
 * pruning to two generations, repeated hashes, refused hashes and keys, listing order and the
 * parsing of file names. The store takes folders and key as arguments, so a test can also hand it
 * a key that must be refused.
 */
#include "launch/framework/assets/snap_catalog_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Assets::SnapCatalogStore;
using Result = SnapCatalogStore::StoreResult;

using corvane::testing::WriteFile;

// Returning a set makes comparisons independent of directory iteration order, which the standard
// leaves unspecified. A folder that does not exist gives an empty set instead of the exception
// that directory_iterator would throw.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class SnapCatalogStoreTest : public ::testing::Test {
protected:
    // Creates just the source folder. The store folder is left absent so that tests can tell
    // whether a call created it.
    void SetUp() override { fs::create_directories(cache_); }

    // What the catalog system leaves after a download.
    void Download(const std::string& hash, const std::string& catalog = "{}") {
        WriteFile(cache_ / (std::string(kKey) + ".hash"), hash);
        WriteFile(cache_ / (std::string(kKey) + ".json"), catalog);
    }
    Result Store() { return SnapCatalogStore::StoreGeneration(cache_, store_, kKey); }

    // The leading minus is deliberate input: a key of this form must pass the check that refuses
    // ".." and "../x".
    static constexpr const char* kKey = "-123456";
    // Declaration order matters from here on: root_ refers into temp_, and both folder paths are
    // built from root_ while the members are initialised top to bottom.
    corvane::testing::TempDir temp_{"snap-store"};
    const fs::path& root_ = temp_.Path();
    const fs::path cache_ = root_ / "catalogs";
    // Joining with an empty path adds a trailing separator, so the store is also exercised with a
    // folder path that ends in one.
    const fs::path store_ = root_ / "catalogs.cache" / kKey / "";
};

TEST_F(SnapCatalogStoreTest, GenerationsAccumulateAndOnlyTwoStay) {
    Download("aaa", "first");
    EXPECT_EQ(Store(), Result::Stored);
    EXPECT_EQ(Names(store_), (std::set<std::string>{"1_aaa.hash", "1_aaa.json"}));
    EXPECT_EQ(corvane::testing::ReadFile(store_ / "1_aaa.json"), "first");
    EXPECT_EQ(corvane::testing::ReadFile(store_ / "1_aaa.hash"), "aaa");

    Download("bbb", "second");
    EXPECT_EQ(Store(), Result::Stored);
    EXPECT_EQ(Names(store_), (std::set<std::string>{"1_aaa.hash", "1_aaa.json", "2_bbb.hash", "2_bbb.json"}));

    Download("ccc", "third");
    EXPECT_EQ(Store(), Result::Stored);
    // With 3 stored, the pair of generation 1 goes as a whole: its hash file must not outlive its
    // JSON file.
    EXPECT_EQ(Names(store_), (std::set<std::string>{"2_bbb.hash", "2_bbb.json", "3_ccc.hash", "3_ccc.json"}));
    EXPECT_EQ(corvane::testing::ReadFile(store_ / "3_ccc.json"), "third");
}

TEST_F(SnapCatalogStoreTest, HashAlreadyStoredWritesNothing) {
    Download("aaa", "first");
    ASSERT_EQ(Store(), Result::Stored);
    Download("bbb", "second");
    ASSERT_EQ(Store(), Result::Stored);
    // An older generation's hash again: nothing changes, not even the contents.
    Download("aaa", "changed");
    EXPECT_EQ(Store(), Result::AlreadyStored);
    EXPECT_EQ(Names(store_), (std::set<std::string>{"1_aaa.hash", "1_aaa.json", "2_bbb.hash", "2_bbb.json"}));
    EXPECT_EQ(corvane::testing::ReadFile(store_ / "1_aaa.json"), "first");
}

TEST_F(SnapCatalogStoreTest, GenerationNumbersCompareAsNumbers) {
    // The files are planted directly, because reaching generation 10 through Store() would take
    // ten downloads.
    WriteFile(store_ / "9_nine.json", "9");
    WriteFile(store_ / "9_nine.hash", "nine");
    WriteFile(store_ / "10_ten.json", "10");
    WriteFile(store_ / "10_ten.hash", "ten");
    WriteFile(store_ / "notes.json", "kept");  // no generation: never deleted
    Download("eleven", "11");
    EXPECT_EQ(Store(), Result::Stored);
    // 11 follows the largest number, and 10 (not 9, which sorts last as text) is the old one kept.
    EXPECT_EQ(Names(store_), (std::set<std::string>{"10_ten.hash", "10_ten.json", "11_eleven.hash",
                                                    "11_eleven.json", "notes.json"}));
}

TEST_F(SnapCatalogStoreTest, RefusesHashTextsThatAreNoPlainName) {
    // The cases share one temporary folder, so anything written by an earlier refused hash would
    // still be there to fail a later check.
    for (const std::string& hash :
         std::vector<std::string>{"", "../../escape", "ab/cd", "ab cd", "abc\n", std::string(200, 'a')}) {
        SCOPED_TRACE(hash);
        Download(hash);
        EXPECT_EQ(Store(), Result::RefusedHash);
        EXPECT_FALSE(fs::exists(store_));
    }
    // Looks at the root as well, since a hash with ".." in it could put a file outside the store
    // folder, where the check in the loop would not see it.
    EXPECT_EQ(Names(root_), (std::set<std::string>{"catalogs"}));
}

TEST_F(SnapCatalogStoreTest, NothingWithoutBothEngineFilesOrWithAHostileKey) {
    WriteFile(cache_ / (std::string(kKey) + ".hash"), "aaa");
    EXPECT_EQ(Store(), Result::Missing);
    EXPECT_FALSE(fs::exists(store_));

    // For the key "..", the folder argument itself resolves to the root, so a file stored despite
    // the refusal would show up in the root listing below.
    EXPECT_EQ(SnapCatalogStore::StoreGeneration(cache_, root_ / "catalogs.cache" / "..", ".."),
              Result::RefusedKey);
    EXPECT_EQ(SnapCatalogStore::StoreGeneration(cache_, root_ / "x", "../x"), Result::RefusedKey);
    EXPECT_EQ(Names(root_), (std::set<std::string>{"catalogs"}));
}

TEST_F(SnapCatalogStoreTest, ListingIsNewestGenerationFirst) {
    EXPECT_TRUE(SnapCatalogStore::ListGenerations(store_).empty());
    // The hash file must be left out of the listing, and the JSON file without a number comes
    // after the numbered ones.
    for (const char* name : {"2_b.json", "10_d.json", "9_c.json", "notes.json", "1_a.hash"})
        WriteFile(store_ / name, "x");
    std::vector<std::string> listed;
    for (const auto& file : SnapCatalogStore::ListGenerations(store_))
        listed.push_back(file.filename().string());
    EXPECT_EQ(listed, (std::vector<std::string>{"10_d.json", "9_c.json", "2_b.json", "notes.json"}));
}

TEST(SnapCatalogStoreNames, FileNamePattern) {
    // A name can match the pattern and still have no number: eleven nines exceed the 32-bit range,
    // so the hash is parsed while the number stays empty.
    struct Case {
        std::string name;
        bool parsed;
        std::optional<std::int32_t> number;
        std::string hash;
    };
    for (const auto& c :
         std::vector<Case>{{"1_abc.json", true, 1, "abc"},
                           {"12_AbC09.hash", true, 12, "AbC09"},
                           {"x-7_ff.json", true, 7, "ff"},
                           {"99999999999_ab.json", true, std::nullopt, "ab"},  // no 32-bit number
                           {"abc.json", false, std::nullopt, ""},
                           {"3_.json", false, std::nullopt, ""}}) {
        SCOPED_TRACE(c.name);
        auto generation = SnapCatalogStore::ParseFileName(c.name);
        ASSERT_EQ(generation.has_value(), c.parsed);
        // The assertion above has already confirmed that a rejected name was expected, so there
        // are no fields to compare.
        if (!generation) continue;
        EXPECT_EQ(generation->number, c.number);
        EXPECT_EQ(generation->hash, c.hash);
    }
}

}  // namespace
