/*
 * Tests file operations against real files in a temporary folder: deletes, copies, asynchronous
 * reads and writes, text encodings, callbacks and the migration of data files. Asynchronous calls
 * return a task, and Result() waits for it; the callback forms deliver through the engine's frames
 * instead, so their tests use a fixture that adds an engine. Operations on one path run in the
 * order they were asked for, and several tests rely on that to know when earlier work is done. The
 * fixture resets the cached data paths and the singletons around each test, because both outlive a
 * test object.
 */
#include "core/platform/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/data_migrate_util.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace file_utils_test {

namespace fs = std::filesystem;
using QxFramework::DataMigrateUtil;
using QxFramework::FileBytes;
using QxFramework::FileMode;
using QxFramework::FileUtils;
using QxFramework::TextEncoding;

FileBytes Bytes(const std::string& text) {
    return FileBytes(text.begin(), text.end());
}

// Everything in a folder tree but its sub-folders, relative, sorted.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.push_back(fs::relative(e.path(), root).string());
    // Directory iteration has no defined order, so the list is sorted before it is compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test its own folder, a data path below that folder, and a recorder that collects log
// lines.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest() {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        // Set before the reset, so that the first use after it reads this path and not one cached
        // by an earlier test.
        engine::AppPaths::SetDataPath(root / "data");
        FileUtils::ResetForTests();
    }
    ~FileUtilsTest() override {
        // The body runs while the members still exist, so the singletons are reset before the
        // lines that the recorder was given a raw pointer to are destroyed.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        FileUtils::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // Read only once the operations that log have completed.
    std::vector<corvane::testing::LoggedLine> Fatal(const std::string& prefix) const {
        std::vector<corvane::testing::LoggedLine> out;
        // rfind with position 0 is a starts-with test, so a path may follow the prefix. Lines that
        // are not fatal are skipped, and copies are returned.
        for (const auto& l : lines)
            if (l.fatal && l.msg.rfind("Utils - " + prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Declared before root, which is initialised from it; with the two swapped, root would read a
    // folder object that is not yet built.
    corvane::testing::TempDir temp{"file-utils-test"};
    const fs::path root = temp.Path();
    corvane::testing::LogCapture log;
    std::vector<corvane::testing::LoggedLine> lines;
};

TEST_F(FileUtilsTest, DataFoldersAreTheEngineDataFolderReadOnce) {
    std::string data = (root / "data").string();
    EXPECT_EQ(FileUtils::RootPersistentDataPath(), data);
    EXPECT_EQ(FileUtils::InternalPersistentDataPath(), data);
    EXPECT_TRUE(fs::is_directory(data));
    engine::AppPaths::SetDataPath(root / "other");
    EXPECT_EQ(FileUtils::InternalPersistentDataPath(), data);  // cached
    FileUtils::ResetForTests();
    EXPECT_EQ(FileUtils::InternalPersistentDataPath(), (root / "other").string());
}

TEST_F(FileUtilsTest, DeletesTouchOnlyWhatExists) {
    corvane::testing::WriteFile(root / "a.txt", "a");
    corvane::testing::WriteFile(root / "tree/sub/b.txt", "b");
    FileUtils::DeleteFile("");
    FileUtils::DeleteFile((root / "missing.txt").string());
    FileUtils::DeleteFile((root / "tree").string());  // a folder is not a file
    EXPECT_TRUE(fs::exists(root / "tree/sub/b.txt"));
    FileUtils::DeleteFile((root / "a.txt").string());
    EXPECT_FALSE(fs::exists(root / "a.txt"));

    FileUtils::DeleteFolder("");
    FileUtils::DeleteFolder((root / "missing").string());
    FileUtils::DeleteFolder((root / "tree").string());
    EXPECT_FALSE(fs::exists(root / "tree"));
}

TEST_F(FileUtilsTest, CopyFileMakesTheFolderAndReplacesTheFileWhole) {
    corvane::testing::WriteFile(root / "src.txt", "new content");
    fs::path dest = root / "x/y/dest.txt";
    EXPECT_TRUE(FileUtils::CopyFile((root / "src.txt").string(), dest.string()));
    EXPECT_EQ(corvane::testing::ReadFile(dest), "new content");
    // The old content is longer, 27 characters against 11, so a copy that wrote over it without
    // cutting the file would leave a tail behind.
    corvane::testing::WriteFile(dest, "an older and longer content");
    EXPECT_TRUE(FileUtils::CopyFile((root / "src.txt").string(), dest.string()));
    EXPECT_EQ(corvane::testing::ReadFile(dest), "new content");
    EXPECT_EQ(FilesUnder(root / "x"), std::vector<std::string>{"y/dest.txt"});  // no temporary left
    EXPECT_TRUE(lines.empty());

    // A missing source, a folder as source and the root as destination return false without a log
    // line; the failures to make a folder further down are logged as fatal.
    EXPECT_FALSE(FileUtils::CopyFile((root / "missing.txt").string(), dest.string()));
    EXPECT_FALSE(FileUtils::CopyFile((root / "x").string(), (root / "z.txt").string()));  // a folder
    EXPECT_FALSE(FileUtils::CopyFile((root / "src.txt").string(), "/"));
    EXPECT_TRUE(lines.empty());

    // A bare name has no folder to make.
    std::string bare = "file-utils-test-bare-" + std::to_string(::getpid()) + ".txt";
    // The process id keeps the name apart from those of other test processes in the same working
    // directory.
    EXPECT_FALSE(FileUtils::CopyFile((root / "src.txt").string(), bare));
    EXPECT_FALSE(fs::exists(bare));
    auto failed = Fatal("FileUtils create directory fail");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].module, "Utils");
    EXPECT_EQ(failed[0].level, "P1");
    EXPECT_NE(failed[0].exception, nullptr);

    // A destination folder that is a file cannot be made either.
    EXPECT_FALSE(FileUtils::CopyFile((root / "src.txt").string(), (root / "src.txt/inner.txt").string()));
    EXPECT_EQ(Fatal("FileUtils create directory fail").size(), 2u);
    EXPECT_EQ(corvane::testing::ReadFile(root / "src.txt"), "new content");
}

TEST_F(FileUtilsTest, CopyFolderCopiesTheTreeOverwritingFiles) {
    corvane::testing::WriteFile(root / "src/a.txt", "A");
    corvane::testing::WriteFile(root / "src/sub/b.txt", "B");
    corvane::testing::WriteFile(root / "src/sub/deeper/c.txt", "C");
    fs::create_directories(root / "src/empty");
    corvane::testing::WriteFile(root / "dest/a.txt", "old A");
    corvane::testing::WriteFile(root / "dest/keep.txt", "K");
    EXPECT_TRUE(FileUtils::CopyFolder((root / "src").string(), (root / "dest").string()));
    // The folders are merged: a.txt is replaced, while keep.txt, which the source lacks, stays.
    EXPECT_EQ(FilesUnder(root / "dest"),
              (std::vector<std::string>{"a.txt", "keep.txt", "sub/b.txt", "sub/deeper/c.txt"}));
    EXPECT_EQ(corvane::testing::ReadFile(root / "dest/a.txt"), "A");
    // FilesUnder leaves out folders, so the empty one needs its own check.
    EXPECT_TRUE(fs::is_directory(root / "dest/empty"));
    EXPECT_FALSE(FileUtils::CopyFolder((root / "missing").string(), (root / "dest2").string()));
    EXPECT_FALSE(fs::exists(root / "dest2"));

    // Into a folder of its own: the copy being made is not copied again.
    EXPECT_TRUE(FileUtils::CopyFolder((root / "src").string(), (root / "src/copy").string()));
    EXPECT_EQ(corvane::testing::ReadFile(root / "src/copy/sub/deeper/c.txt"), "C");
    EXPECT_FALSE(fs::exists(root / "src/copy/copy"));
}

TEST_F(FileUtilsTest, OperationsOnOnePathRunInTheOrderAskedFor) {
    // Appends show both the order and that no two writes overlapped; the path is spelled two
    // ways, since it is one file.
    std::string path = (root / "log.txt").string();
    std::string alias = (root / "." / "log.txt").string();
    std::string expected;
    // Holds just the newest task; the ones before it are dropped without a wait, and their writes
    // must still happen.
    QxFramework::FileTask<FileUtils::WriteResult> last;
    for (int i = 0; i < 100; ++i) {
        std::string piece = std::to_string(i) + ",";
        expected += piece;
        // Odd numbers use the alias. If the two spellings were queued apart, their writes could
        // interleave and the text would differ from expected.
        last =
            FileUtils::WriteBytesAsync(i % 2 ? alias : path, Bytes(piece), 0, piece.size(), FileMode::Append);
    }
    // Asked for before the writes are done, the read sees them all.
    auto read = FileUtils::ReadAllTextAsync(path);
    EXPECT_EQ(read.Result(), expected);
    // The read was queued behind this write and has finished, so the write must be complete
    // without a wait of its own.
    EXPECT_TRUE(last.IsCompleted());
    EXPECT_TRUE(last.Result().Success);

    // Whole-file writes in a row leave the last one.
    auto first = FileUtils::WriteAllTextAsync(path, std::string(100000, 'a'));
    auto second = FileUtils::WriteAllTextAsync(path, "second");
    EXPECT_TRUE(second.Result().Success);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(FileUtils::ReadAllTextAsync(path).Result(), "second");
    EXPECT_EQ(FilesUnder(root), std::vector<std::string>{"log.txt"});  // no temporary left
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndMakeMissingFolders) {
    fs::path path = root / "one/two/file.bin";
    auto made = FileUtils::WriteAllBytesAsync(path.string(), FileBytes(100, 7));
    ASSERT_TRUE(made.Result().Success);
    EXPECT_EQ(fs::file_size(path), 100u);
    // Ten bytes over a hundred: the read below would return the old tail if the file were not
    // replaced whole.
    ASSERT_TRUE(FileUtils::WriteAllBytesAsync(path.string(), FileBytes(10, 9)).Result().Success);
    EXPECT_EQ(FileUtils::ReadAllBytesAsync(path.string()).Result(), FileBytes(10, 9));

    ASSERT_TRUE(FileUtils::WriteAllTextAsync((root / "three/four/t.txt").string(), "text").Result().Success);
    EXPECT_EQ(corvane::testing::ReadFile(root / "three/four/t.txt"), "text");
}

TEST_F(FileUtilsTest, WriteBytesOpensTheFileAsItsModeSays) {
    struct Case {
        FileMode mode;
        bool exists;
        bool success;
        std::string content;  // afterwards
    };
    // Offset 1 and length 3 of "XYZ12" give "YZ1". Over "abcdef", Open changes the first three
    // bytes and leaves "def", Create and Truncate drop the old content, and Append writes after
    // it. CreateNew needs the file to be absent, Open and Truncate need it to exist.
    const Case cases[] = {
        {FileMode::Create, true, true, "YZ1"},          {FileMode::Create, false, true, "YZ1"},
        {FileMode::CreateNew, false, true, "YZ1"},      {FileMode::CreateNew, true, false, "abcdef"},
        {FileMode::Open, true, true, "YZ1def"},         {FileMode::Open, false, false, ""},
        {FileMode::OpenOrCreate, true, true, "YZ1def"}, {FileMode::OpenOrCreate, false, true, "YZ1"},
        {FileMode::Truncate, true, true, "YZ1"},        {FileMode::Truncate, false, false, ""},
        {FileMode::Append, true, true, "abcdefYZ1"},    {FileMode::Append, false, true, "YZ1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        fs::path path = root / ("mode" + std::to_string(n++) + ".bin");
        if (c.exists) corvane::testing::WriteFile(path, "abcdef");
        auto result = FileUtils::WriteBytesAsync(path.string(), Bytes("XYZ12"), 1, 3, c.mode).Result();
        // n has already moved on here, so a failure marked 1 concerns mode0.bin.
        EXPECT_EQ(result.Success, c.success) << n;
        EXPECT_EQ(result.Error != nullptr, !c.success) << n;
        EXPECT_EQ(corvane::testing::ReadFile(path), c.content) << n;
    }
    EXPECT_EQ(Fatal("File System Exception, Path : ").size(), 3u);

    fs::path path = root / "range.bin";
    corvane::testing::WriteFile(path, "keep");
    // There are five bytes. Offset 6 is past the end even with length 0, 2 + 4 ends at 6, and 1 +
    // SIZE_MAX wraps to 0, so a check on the plain sum would let it through. Create would empty
    // the file, so the range has to be refused before the file is opened.
    for (auto [offset, length] : {std::pair<std::size_t, std::size_t>{6, 0}, {2, 4}, {1, SIZE_MAX}}) {
        auto result =
            FileUtils::WriteBytesAsync(path.string(), Bytes("XYZ12"), offset, length, FileMode::Create)
                .Result();
        EXPECT_FALSE(result.Success);
    }
    EXPECT_EQ(corvane::testing::ReadFile(path), "keep");
}

TEST_F(FileUtilsTest, FailuresAreLoggedWithThePathAndLoseNothing) {
    // A read of a missing file fails its task.
    std::string missing = (root / "missing.txt").string();
    auto read = FileUtils::ReadAllTextAsync(missing);
    // Wait does not throw for a failed task, so the exception can be looked at before Result()
    // rethrows it.
    read.Wait();
    ASSERT_NE(read.Exception(), nullptr);
    EXPECT_THROW(read.Result(), std::filesystem::filesystem_error);
    auto logged = Fatal("File System Exception, Path : " + missing);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].module, "Utils");
    EXPECT_EQ(logged[0].level, "P1");
    // Equal exception pointers mean the same exception object, so the log and the caller see one
    // failure; asking for Result() has added no second line.
    EXPECT_EQ(logged[0].exception, read.Exception());

    // A write whose target is a folder fails and leaves the folder and its content alone.
    corvane::testing::WriteFile(root / "folder/inside.txt", "inside");
    auto write = FileUtils::WriteAllTextAsync((root / "folder").string(), "text").Result();
    EXPECT_FALSE(write.Success);
    EXPECT_NE(write.Error, nullptr);
    EXPECT_EQ(FilesUnder(root), std::vector<std::string>{"folder/inside.txt"});

    // A write below a file cannot make its folder.
    auto below = FileUtils::WriteAllTextAsync((root / "folder/inside.txt/x.txt").string(), "text").Result();
    EXPECT_FALSE(below.Success);
    EXPECT_EQ(corvane::testing::ReadFile(root / "folder/inside.txt"), "inside");
    // One each for the missing file, the folder as target and the folder below a file.
    EXPECT_EQ(Fatal("File System Exception, Path : ").size(), 3u);
}

TEST_F(FileUtilsTest, TextEncodings) {
    std::string path = (root / "t.txt").string();
    // The text passed in is UTF-8. U+00E9 fits in Latin-1 as the byte E9, but the euro sign does
    // not and becomes '?', so reading the file back cannot restore it.
    ASSERT_TRUE(FileUtils::WriteAllTextAsync(path, "caf\xC3\xA9 \xE2\x82\xAC", TextEncoding::Latin1)
                    .Result()
                    .Success);
    EXPECT_EQ(corvane::testing::ReadFile(path), "caf\xE9 ?");
    EXPECT_EQ(FileUtils::ReadAllTextAsync(path, TextEncoding::Latin1).Result(), "caf\xC3\xA9 ?");

    corvane::testing::WriteFile(path, "\xEF\xBB\xBFhello");
    EXPECT_EQ(FileUtils::ReadAllTextAsync(path).Result(), "hello");
    // Reading bytes keeps the three-byte mark, 3 + 5 = 8, while reading text strips it.
    EXPECT_EQ(FileUtils::ReadAllBytesAsync(path).Result().size(), 8u);
    ASSERT_TRUE(FileUtils::WriteAllTextAsync(path, "h\xC3\xA9").Result().Success);
    EXPECT_EQ(corvane::testing::ReadFile(path), "h\xC3\xA9");  // no mark written
}

// The base fixture is built before the engine and torn down after it, so the recorder and the data
// path are in place when the engine starts.
class FileUtilsCallbackTest : public FileUtilsTest {
protected:
    engine::Engine engine;
};

TEST_F(FileUtilsCallbackTest, OutcomesArriveOnTheMainThreadInALaterFrame) {
    std::string path = (root / "cb/data.txt").string();
    std::vector<std::string> calls;
    std::int64_t askedIn = engine::Time::FrameCount();
    bool onMain = true;
    std::int64_t firstFrame = -1;
    // The callbacks keep references to these locals, so the test pumps frames until all five have
    // run. Once onMain is false, later calls cannot turn it back.
    auto record = [&](std::string what) {
        onMain = onMain && engine::MainThread::IsCurrent();
        if (firstFrame < 0) firstFrame = engine::Time::FrameCount();
        calls.push_back(std::move(what));
    };
    FileUtils::WriteAllTextAsyncWithCallback(
        path, "hello", [&](FileUtils::WriteResult r) { record(r.Success ? "wrote" : "write failed"); });
    FileUtils::ReadAllTextAsyncWithCallback(path, [&](std::string text) { record("read " + text); });
    FileUtils::ReadAllBytesAsyncWithCallback(
        path, [&](FileBytes b) { record("bytes " + std::to_string(b.size())); });
    FileUtils::WriteAllBytesAsyncWithCallback(path, Bytes("bye"), [&](FileUtils::WriteResult r) {
        record(r.Success ? "wrote bytes" : "write failed");
    });
    FileUtils::ReadALlTextAsyncWithCallback(path, TextEncoding::UTF8,
                                            [&](std::string text) { record("read " + text); });
    // No callback may run inside the call that asks for it, even when the file work is already
    // done.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [&] { return calls.size() == 5; }, 100000));
    // The order follows the requests on the one path, so the second text read sees "bye" and not
    // "hello".
    EXPECT_EQ(calls, (std::vector<std::string>{"wrote", "read hello", "bytes 5", "wrote bytes", "read bye"}));
    EXPECT_TRUE(onMain);
    EXPECT_GT(firstFrame, askedIn);
}

TEST_F(FileUtilsCallbackTest, AFailedReadCallsNothing) {
    std::string path = (root / "late.txt").string();
    bool failedCalled = false, laterCalled = false;
    FileUtils::ReadAllTextAsyncWithCallback(path, [&](std::string) { failedCalled = true; });
    FileUtils::WriteAllTextAsync(path, "now it exists");
    // On the same path, so its outcome is posted after the failed read's would have been.
    FileUtils::ReadAllTextAsyncWithCallback(path, [&](std::string) { laterCalled = true; });
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [&] { return laterCalled; }, 100000));
    // Two more frames give a late callback of the failed read the chance to show up.
    engine.RunFrames(2);
    EXPECT_FALSE(failedCalled);
    EXPECT_EQ(Fatal("File System Exception, Path : " + path).size(), 1u);
}

using DataMigrateUtilTest = FileUtilsTest;

TEST_F(DataMigrateUtilTest, NothingMovesWhileBothFoldersAreOneAndBadPathsAreRefused) {
    fs::path data = FileUtils::InternalPersistentDataPath();
    corvane::testing::WriteFile(data / "logic-storage.json", "snapshot");
    DataMigrateUtil::MigrateDataToInternalStorage("logic-storage.json");
    DataMigrateUtil::MigrateDataToInternalStorage("LinkRootAttr.buf");  // nowhere: nothing made
    EXPECT_EQ(corvane::testing::ReadFile(data / "logic-storage.json"), "snapshot");
    EXPECT_EQ(FilesUnder(data), std::vector<std::string>{"logic-storage.json"});
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    // A climb out of the folder, an absolute path, a climb hidden behind a sub-folder
    // (a/../../outside.txt comes to ../outside.txt) and an empty path. Each must log one error.
    for (const char* bad : {"../outside.txt", "/etc/passwd", "a/../../outside.txt", ""})
        DataMigrateUtil::MigrateDataToInternalStorage(bad);
    EXPECT_EQ(log.Count(engine::LogType::Error), 4u);
    // Listing from the root, not from the data folder, would also show a file made beside it.
    EXPECT_EQ(FilesUnder(root), std::vector<std::string>{"data/logic-storage.json"});
}

}  // namespace file_utils_test
