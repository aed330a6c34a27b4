/*
 * Checks that ReadWholeFile returns a file's exact bytes, or nothing when the path is missing or a
 * folder.
 */
#include "engine/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, ReadsEveryByteOfFilesOfAnySize) {
    corvane::testing::TempDir dir("read-file");
    std::string large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, a prime, so blocks of a power-of-two size that were
    // swapped or repeated would not match.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
    // The explicit length 5 keeps the bytes after the zero, which would otherwise end the string
    // at "a".
    for (const std::string& bytes : {std::string(), std::string("x"), std::string("a\0b\r\n", 5), large}) {
        corvane::testing::WriteFile(dir.Path() / "f", bytes);
        const auto read = ReadWholeFile(dir.Path() / "f");
        ASSERT_TRUE(read) << bytes.size() << " bytes";
        EXPECT_EQ(*read, bytes) << bytes.size() << " bytes";
    }
}

TEST(ReadWholeFile, AFileThatGivesNoSizeIsReadToItsEnd) {
    // /proc files say they are empty and are not.
    const auto status = ReadWholeFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST(ReadWholeFile, NothingForAMissingFileOrAFolder) {
    corvane::testing::TempDir dir("read-file");
    EXPECT_FALSE(ReadWholeFile(dir.Path() / "missing"));
    EXPECT_FALSE(ReadWholeFile(dir.Path()));
}

}  // namespace
}  // namespace engine
