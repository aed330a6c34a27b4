#pragma once
// The app's data folders and the file operations of the base library.
//
//   auto save = FileUtils::WriteAllTextAsync(FileUtils::InternalPersistentDataPath() + "/a.json", text);
//   FileUtils::ReadAllTextAsyncWithCallback(path, [](std::string text) { ... });  // main thread, later frame
//
// The asynchronous operations run on pool threads; operations on one path run one at a time in
// the order they were asked for, so a read asked for after a write sees what it wrote, while
// different paths go in parallel. Writes that replace a file write a temporary file beside it
// and rename it over the old one, so the file is always either the old or the new content.
// Failures are reported through LogManager::LogFatal (module "Utils", "P1"). Any thread.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/task.h"

namespace QxFramework {

// How a text is turned into bytes and back. UTF8 writes no byte-order mark and drops a
// leading one on read; Latin1 is one byte per character ('?' for one it cannot hold).
enum class TextEncoding { UTF8, Latin1 };

// How WriteBytesAsync opens its file.
enum class FileMode {
    CreateNew = 1,     // a new file; fails when it exists
    Create = 2,        // a new file, replacing one that exists
    Open = 3,          // an existing file, written from its start; fails when missing
    OpenOrCreate = 4,  // as Open, made when missing
    Truncate = 5,      // an existing file, emptied first; fails when missing
    Append = 6,        // written at the end, made when missing
};

using FileBytes = std::vector<std::uint8_t>;

// The outcome of an asynchronous file operation: completes once, on a pool thread, with a
// value or with the exception of a failure.
template <class T>
class FileTask {
public:
    FileTask() : FileTask(Completing()) {}

    bool IsCompleted() const { return task_.IsCompleted(); }
    std::exception_ptr Exception() const { return task_.Exception(); }
    void Wait() const { task_.Wait(); }
    // Waits, then the value; rethrows a failure.
    const T& Result() const {
        task_.Wait();
        if (auto ex = task_.Exception()) std::rethrow_exception(ex);
        return *value_;
    }
    // Runs `then` once the task has completed, on the completing thread (at once when done).
    void Then(std::function<void(const FileTask&)> then) const {
        FileTask self = *this;
        task_.Then([self, then = std::move(then)](const engine::Task&) { then(self); });
    }
    const engine::Task& AsTask() const { return task_; }

    // The completion side, for the operation that produces the value.
    class Source {
    public:
        Source() : value_(std::make_shared<T>()) {}
        FileTask GetTask() const { return FileTask(source_.GetTask(), value_); }
        void SetResult(T value) const {
            *value_ = std::move(value);
            source_.SetResult();
        }
        void SetException(std::exception_ptr ex) const { source_.SetException(std::move(ex)); }

    private:
        engine::Task::Source source_;
        std::shared_ptr<T> value_;
    };

private:
    FileTask(engine::Task task, std::shared_ptr<T> value)
        : task_(std::move(task)), value_(std::move(value)) {}
    // A default task holds a default value.
    static FileTask Completing() {
        Source s;
        s.SetResult(T{});
        return s.GetTask();
    }

    engine::Task task_;
    std::shared_ptr<T> value_;
};

class FileUtils {
public:
    FileUtils() = delete;

    struct WriteResult {
        bool Success = false;
        std::exception_ptr Error;  // the failure of a failed write, else null
    };

    // The engine's persistent data folder (engine::AppPaths::DataPath()), read once and cached.
    static std::string RootPersistentDataPath();
    // The app's internal files folder where the stores keep their files, read once and
    // cached. On this platform it is the persistent data folder itself.
    static std::string InternalPersistentDataPath();

    // On the caller's thread. Deletes the file when `path` is not empty and names a file.
    // A failed delete throws std::filesystem::filesystem_error.
    static void DeleteFile(const std::string& path);
    // Deletes the folder with all it holds when `folder` is not empty and names a folder.
    static void DeleteFolder(const std::string& folder);
    // False when the source file is missing or the destination has no folder part (a root
    // path, or a bare name: logged as "FileUtils create directory fail"); creates the
    // destination folder when missing, then copies over any existing file. Errors of the copy
    // itself throw std::filesystem::filesystem_error.
    static bool CopyFile(const std::string& sourceFilePath, const std::string& destFilePath);
    // False when the source folder is missing or a destination folder cannot be made; copies
    // every file under its own name (overwriting), then every sub-folder the same way.
    static bool CopyFolder(const std::string& sourceFolder, const std::string& destFolder);

    // The whole file as text; a failure (a missing file) fails the task.
    static FileTask<std::string> ReadAllTextAsync(const std::string& filePath);
    static FileTask<std::string> ReadAllTextAsync(const std::string& filePath, TextEncoding encoding);
    static FileTask<FileBytes> ReadAllBytesAsync(const std::string& filePath);
    // Create missing parent folders and replace the file. A failure gives Success false with
    // its Error; the task itself never fails.
    static FileTask<WriteResult> WriteAllTextAsync(const std::string& filePath, std::string data);
    static FileTask<WriteResult> WriteAllTextAsync(const std::string& filePath, std::string data,
                                                   TextEncoding encode);
    static FileTask<WriteResult> WriteAllBytesAsync(const std::string& filePath, FileBytes data);
    // Creates missing parent folders, opens the file with `fileMode` and writes `length` bytes
    // of `data` from `offset` (a range outside `data` fails the write).
    static FileTask<WriteResult> WriteBytesAsync(const std::string& filePath, FileBytes data,
                                                 std::size_t offset, std::size_t length, FileMode fileMode);

    // The same, handing the outcome to `onComplete` on the main thread in a later frame. A read
    // that failed calls nothing.
    static void ReadAllTextAsyncWithCallback(const std::string& filePath,
                                             std::function<void(std::string)> onComplete);
    static void ReadALlTextAsyncWithCallback(const std::string& filePath, TextEncoding encoding,
                                             std::function<void(std::string)> onComplete);
    static void ReadAllBytesAsyncWithCallback(const std::string& filePath,
                                              std::function<void(FileBytes)> onComplete);
    static void WriteAllBytesAsyncWithCallback(const std::string& filePath, FileBytes data,
                                               std::function<void(WriteResult)> onComplete);
    static void WriteAllTextAsyncWithCallback(const std::string& filePath, std::string data,
                                              std::function<void(WriteResult)> onComplete);
    static void WriteAllTextAsyncWithCallback(const std::string& filePath, std::string data,
                                              TextEncoding encode,
                                              std::function<void(WriteResult)> onComplete);

    // Tests only: forgets the cached folders, so that the next reading follows a changed
    // engine::AppPaths data folder.
    static void ResetForTests();
    // Tests only: an internal folder of its own, as on devices where the two differ (until the
    // next ResetForTests).
    static void SetInternalPersistentDataPathForTests(const std::string& folder);
};

}  // namespace QxFramework
