/*
 * Checks the MD5 helpers against known digests, the file digest against the digest of the same
 * bytes in memory, and the test for plain file names against a table of good and bad ones.
 */
#include "core/crypto/md5.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_name.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

TEST(Md5, KnownDigests) {
    EXPECT_EQ(core::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(core::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(core::Md5Hex("http://example.com/a.png"),
              core::Md5Hex(std::string("http://example.com/a.png")));
}

TEST(Md5, FileDigestMatchesBytesAndMissingFileIsNone) {
    const corvane::testing::TempDir dir{"md5"};
    const auto path = dir / "bytes.bin";
    std::string bytes(200000, 'x');
    // A zero byte in the middle: a reader that treated the content as C text would hash just the
    // first 12345 bytes.
    bytes[12345] = '\0';
    corvane::testing::WriteFile(path, bytes);
    EXPECT_EQ(core::Md5HexOfFile(path), core::Md5Hex(bytes));
    std::filesystem::remove(path);
    // A missing file gives no value, which keeps it apart from an empty file, whose digest is a
    // real one.
    EXPECT_EQ(core::Md5HexOfFile(path), std::nullopt);
}

// Dots are refused only as the whole names "." and "..", so "..a" passes. Either kind of slash
// refuses a name on every platform.
TEST(FileName, OnlyPlainNamesPass) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"a.csv", true}, {"0cc175b9c0f1b6a831c399e269772661", true},
                 {"..a", true},   {"", false},
                 {".", false},    {"..", false},
                 {"../a", false}, {"a/b", false},
                 {"a\\b", false}, {"/etc", false}};
    for (const auto& c : cases) EXPECT_EQ(engine::IsPlainFileName(c.name), c.plain) << c.name;
    // The explicit length keeps the bytes after the zero; a plain literal would arrive as "a" and
    // pass.
    EXPECT_FALSE(engine::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
