/*
 * Exercises the atomic file functions on a real temporary folder: whole writes, writes through a
 * fill callback, copies, moves and the closing of stdio files. Most checks come in pairs, the
 * content of the target and the exact list of names in the folder, so that a leftover temporary
 * file or an unexpected backup shows up as well as wrong bytes. Parameter tables cover the
 * durability modes and the kinds of failure; single tests cover permissions, error details and how
 * backups behave when a step fails.
 */
#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

// The result goes into generated test names, which may hold just letters, digits and underscores,
// and also serves as file content in the move test, so the two strings must differ.
const char* NameOf(Durability durability) {
    return durability == Durability::Synced ? "Synced" : "Unsynced";
}

// GoogleTest builds a new fixture for each test and each parameter, so every case starts with an
// empty folder; "save.bin" does not exist until a test writes it.
class AtomicFileTest : public ::testing::Test {
protected:
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        // directory_iterator gives entries in no fixed order, so they are sorted for comparison.
        // Folders and names with a leading dot are listed too, and the content of subfolders is
        // not.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these members matters: `dir` refers into `temp`, and `file` is built from
    // `dir`.
    corvane::testing::TempDir temp{"atomic-file-test"};
    const fs::path& dir = temp.Path();
    const fs::path file = dir / "save.bin";
};

// --- a write that succeeds ---

struct WriteCase {
    const char* name;
    Durability durability;
    std::optional<std::string> before;  // the target's content before the write, if any
    // Asks for a backup; one is expected just when `before` also holds a value.
    bool backup;
    bool customTemporary;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// WriteCase.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name << " (" << NameOf(c.durability) << ")";
}

class AtomicWriteTest : public AtomicFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(AtomicWriteTest, TheTargetHoldsTheNewBytesAndNoTemporaryFileStays) {
    const WriteCase& c = GetParam();
    if (c.before) WriteFile(file, *c.before);
    AtomicWrite how;
    how.durability = c.durability;
    if (c.backup) how.backup = dir / "save.bin.bak";
    if (c.customTemporary) how.temporary = dir / ".save.bin.part";

    // The length is given because the content has a zero byte in it: 3 + 1 + 5 = 9 bytes, where a
    // plain C string would end after "new".
    WriteFileAtomically(file, std::string_view("new\0bytes", 9), how);

    EXPECT_EQ(ReadFile(file), std::string("new\0bytes", 9));
    // Built in sorted order to match Names(). Neither the default nor the custom temporary name is
    // ever added, so a leftover of either kind fails the comparison.
    std::vector<std::string> expected = {"save.bin"};
    if (c.backup && c.before) {
        expected.push_back("save.bin.bak");
        EXPECT_EQ(ReadFile(dir / "save.bin.bak"), *c.before);
    }
    EXPECT_EQ(Names(), expected);
}

const WriteCase kWriteCases[] = {
    {"NewFile", Durability::Synced, std::nullopt, false, false},
    {"NewFile", Durability::Unsynced, std::nullopt, false, false},
    {"ReplacesAnExistingFile", Durability::Synced, "old", false, false},
    {"ReplacesAnExistingFile", Durability::Unsynced, "old", false, false},
    {"KeepsTheReplacedFileAsBackup", Durability::Synced, "old", true, false},
    {"KeepsTheReplacedFileAsBackup", Durability::Unsynced, "old", true, false},
    {"NoBackupWithoutAnOldFile", Durability::Synced, std::nullopt, true, false},
    {"ThroughAGivenTemporaryName", Durability::Synced, "old", false, true},
    {"ThroughAGivenTemporaryName", Durability::Unsynced, std::nullopt, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AtomicWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                             // Row 0 becomes "NewFileSynced0" and row 1 "NewFileUnsynced1". The
                             // index keeps names unique even when two rows share both name and
                             // durability.
                             return std::string(info.param.name) + NameOf(info.param.durability) +
                                    std::to_string(info.index);
                         });

// Just one older version is kept: "second" moves into the backup and "first" is gone.
TEST_F(AtomicFileTest, AnOlderBackupIsReplacedByTheFileJustReplaced) {
    WriteFile(file, "second");
    WriteFile(dir / "save.bin.bak", "first");
    AtomicWrite how;
    how.backup = dir / "save.bin.bak";
    WriteFileAtomically(file, "third", how);
    EXPECT_EQ(ReadFile(file), "third");
    EXPECT_EQ(ReadFile(dir / "save.bin.bak"), "second");
}

TEST_F(AtomicFileTest, TheNewFileTakesTheGivenPermissions) {
    // A fixed mask makes the result independent of the environment. The mask belongs to the whole
    // process, so it is put back right after the write, before an assertion can leave the test.
    const mode_t mask = ::umask(022);
    AtomicWrite how;
    how.mode = 0600;
    WriteFileAtomically(file, "secret", how);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps the permission bits alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, AFillWritesTheContentInPieces) {
    // The fill gets the open descriptor and the path of the temporary file, which by default is
    // the target's name with ".tmp" added. Successive WriteAll calls append, so "a" and "bc" give
    // "abc".
    WriteFileAtomically(file, [](int fd, const fs::path& temporary) {
        EXPECT_EQ(temporary.filename(), "save.bin.tmp");
        WriteAll(fd, "a", temporary);
        WriteAll(fd, "bc", temporary);
    });
    EXPECT_EQ(ReadFile(file), "abc");
}

// --- a write that fails ---

struct FailureCase {
    const char* name;
    // Runs after "save.bin" has been written and before the write under test; it may be null when
    // the fill is what fails.
    std::function<void(const fs::path& dir)> arrange;  // makes the write fail
    // Chooses the overload that takes a fill, and with it the exception type to expect.
    bool fillThrows;
    bool backup;
    std::vector<std::string> namesAfter;  // beside the untouched "save.bin"
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class AtomicWriteFailureTest : public AtomicFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicWriteFailureTest, LeavesTheOldFileAndNoTemporaryFile) {
    const FailureCase& c = GetParam();
    WriteFile(file, "old");
    if (c.arrange) c.arrange(dir);
    AtomicWrite how;
    if (c.backup) how.backup = dir / "save.bin.bak";
    auto write = [&] {
        if (c.fillThrows) {
            WriteFileAtomically(
                file,
                [](int fd, const fs::path& temporary) {
                    // Some bytes are written before the throw, so there is a partly filled
                    // temporary file to clean up.
                    WriteAll(fd, "half", temporary);
                    throw std::runtime_error("the source ended");
                },
                how);
        } else {
            WriteFileAtomically(file, "new", how);
        }
    };
    if (c.fillThrows) {
        EXPECT_THROW(write(), std::runtime_error);
    } else {
        EXPECT_THROW(write(), fs::filesystem_error);
    }
    EXPECT_EQ(ReadFile(file), "old");
    // For the first row, {"save.bin.tmp"} becomes {"save.bin", "save.bin.tmp"}, in the order
    // Names() gives.
    std::vector<std::string> expected = c.namesAfter;
    expected.push_back("save.bin");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// In the first row a folder occupies the default temporary name, so the file cannot be opened.
// That folder was there before the write and must survive it, which is why it appears in the names
// afterwards.
const FailureCase kFailureCases[] = {
    {"TheTemporaryFileCannotBeMade",
     [](const fs::path& d) { fs::create_directory(d / "save.bin.tmp"); },
     false,
     false,
     {"save.bin.tmp"}},
    {"TheFillThrows", nullptr, true, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AtomicWriteFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The missing parent folder is not created along the way: the test folder stays empty.
TEST_F(AtomicFileTest, AMissingFolderFailsTheWrite) {
    EXPECT_THROW(WriteFileAtomically(dir / "missing" / "save.bin", "new"), fs::filesystem_error);
    EXPECT_TRUE(Names().empty());
}

TEST_F(AtomicFileTest, AFailureNamesTheStepAndTheFile) {
    fs::create_directory(dir / "save.bin.tmp");
    const auto failure = TryWriteFileAtomically(file, "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "open");
    // The path reported is that of the temporary file, where the step failed, not that of the
    // target.
    EXPECT_EQ(failure->path, dir / "save.bin.tmp");
    EXPECT_EQ(failure->error, std::errc::is_a_directory);
    EXPECT_FALSE(fs::exists(file));
}

// A folder with something in it cannot be replaced by a file, so no backup can be made under that
// name. The write still counts as a success, which TryWriteFileAtomically reports with an empty
// optional.
TEST_F(AtomicFileTest, ABackupThatCannotBeKeptDoesNotFailTheWrite) {
    WriteFile(file, "old");
    fs::create_directory(dir / "save.bin.bak");
    WriteFile(dir / "save.bin.bak" / "inside", "x");
    AtomicWrite how;
    how.backup = dir / "save.bin.bak";
    EXPECT_FALSE(TryWriteFileAtomically(file, "new", how).has_value());
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.bin", "save.bin.bak"}));
}

TEST_F(AtomicFileTest, AWriteThatFailsKeepsTheOldBackup) {
    // A folder where the file should be: the rename fails after the backup would have been made.
    fs::create_directory(file);
    // The content matters: it keeps the folder from being removed or replaced as an empty one
    // could be.
    WriteFile(file / "inside", "x");
    WriteFile(dir / "save.bin.bak", "good");
    AtomicWrite how;
    how.backup = dir / "save.bin.bak";
    const auto failure = TryWriteFileAtomically(file, "new", how);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "rename");
    // The target was never replaced, so the earlier backup has to keep its content.
    EXPECT_EQ(ReadFile(dir / "save.bin.bak"), "good");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.bin", "save.bin.bak"}));

    // And once the file is back, its next write moves the backup on.
    fs::remove_all(file);
    // Uses the same `how` again, to show that the failed attempt left nothing behind that blocks
    // the next backup.
    WriteFile(file, "second");
    EXPECT_FALSE(TryWriteFileAtomically(file, "third", how).has_value());
    EXPECT_EQ(ReadFile(dir / "save.bin.bak"), "second");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.bin", "save.bin.bak"}));
}

TEST_F(AtomicFileTest, ACopyReplacesTheTargetAndAFolderIsRefused) {
    WriteFile(dir / "source", "copied");
    WriteFile(file, "old");
    CopyFileAtomically(dir / "source", file, {Durability::Unsynced});
    EXPECT_EQ(ReadFile(file), "copied");
    // Here the source is a folder. The refusal must leave the target as the first copy made it,
    // and the source file is still there because copying does not move it.
    EXPECT_THROW(CopyFileAtomically(dir, file), fs::filesystem_error);
    EXPECT_EQ(ReadFile(file), "copied");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save.bin", "source"}));
}

TEST_F(AtomicFileTest, MoveIntoPlaceReplacesTheTarget) {
    for (Durability durability : {Durability::Synced, Durability::Unsynced}) {
        WriteFile(file, "old");
        // Each round writes its own durability name, so content left over from the round before
        // cannot pass for a successful move.
        WriteFile(dir / "part", NameOf(durability));
        MoveIntoPlace(dir / "part", file, durability);
        EXPECT_EQ(ReadFile(file), NameOf(durability));
        EXPECT_EQ(Names(), std::vector<std::string>{"save.bin"});
    }
    // The last round moved "part" away, so the source no longer exists and the move has to throw.
    EXPECT_THROW(MoveIntoPlace(dir / "part", file, Durability::Synced), fs::filesystem_error);
}

// --- closing a file written through stdio ---

struct CloseCase {
    const char* name;
    Durability durability;
    bool full;  // written to a device that takes nothing
    // The errno value expected from CloseFile, or 0 for success.
    int error;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name << " (" << NameOf(c.durability) << ")";
}

class CloseFileTest : public AtomicFileTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseFileTest, FlushesClosesAndReportsTheFirstFailure) {
    const CloseCase& c = GetParam();
    if (c.full && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writes to /dev/full fail with ENOSPC. The four bytes fit in the stdio buffer, so fwrite
    // still succeeds and the error first appears when CloseFile flushes.
    const fs::path target = c.full ? fs::path("/dev/full") : file;
    std::FILE* out = std::fopen(target.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite("body", 1, 4, out), 4u);  // buffered, so the close writes it
    // ENOSPC is expected in both modes, so the error of the flush must not be hidden by that of a
    // later step. The stream is not used again after this call.
    EXPECT_EQ(CloseFile(out, c.durability), c.error);
    if (!c.full) {
        EXPECT_EQ(ReadFile(file), "body");
    }
}

const CloseCase kCloseCases[] = {
    {"AFile", Durability::Synced, false, 0},
    {"AFile", Durability::Unsynced, false, 0},
    {"AFullDevice", Durability::Synced, true, ENOSPC},
    {"AFullDevice", Durability::Unsynced, true, ENOSPC},
};

INSTANTIATE_TEST_SUITE_P(Cases, CloseFileTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             // No index is added here, so each pair of name and durability may
                             // occur once in the table, as in "AFileSynced" and "AFileUnsynced".
                             return std::string(info.param.name) + NameOf(info.param.durability);
                         });

}  // namespace
}  // namespace engine
