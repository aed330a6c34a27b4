/*
 * Reads, writes, copies and deletes files, and caches two data folder paths. An asynchronous call
 * makes a task and a PathOperation, which runs the work on a pool thread once the previous
 * operation on that path has ended; the work then leaves the shared table and completes the task.
 * The callback variants wrap these tasks and post the value to the main thread. Writes that
 * replace a whole file go through a temporary file, the other modes write to the target itself.
 * Plain deletes and copies run on the caller's thread, outside the per-path order.
 */
#include "core/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/main_thread.h"
#include "engine/thread_pool.h"

namespace QxFramework {
namespace {

namespace fs = std::filesystem;
using Basic::Log::LogManager;
using Basic::Log::Interface::LogModules::Utils;

// --- folders ---------------------------------------------------------------------------------

std::atomic<std::shared_ptr<const std::string>> g_rootPersistentDataPath;
// Filled from the same engine folder as the root path; the two differ only while a test has set
// this one.
std::atomic<std::shared_ptr<const std::string>> g_reliablePersistentDataPath;

std::string Cached(std::atomic<std::shared_ptr<const std::string>>& cache) {
    // load() hands out a shared pointer of its own, so the text stays alive while it is copied
    // even if a reset clears the cache at that moment.
    if (auto cached = cache.load()) return *cached;
    // Two threads may both fill it; they store the same text.
    auto made = std::make_shared<const std::string>(engine::AppPaths::DataPath().string());
    cache.store(made);
    return *made;
}

// --- plain file input and output -------------------------------------------------------------

[[noreturn]] void ThrowErrno(const char* what, const fs::path& path) {
    // Reads errno, so it must come right after the failing call, before anything else can change
    // the value.
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Owns one open descriptor and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now, so that a failing close is reported.
    void Close(const fs::path& path) {
        int fd = fd_;
        // Cleared before the close, so the destructor does not close the number again when
        // ThrowErrno leaves; by then it could belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) ThrowErrno("close", path);
    }

private:
    int fd_;
};

Fd OpenFile(const fs::path& path, int flags) {
    // O_CLOEXEC keeps the descriptor out of programs started by this process. The mode 0666 counts
    // only when the flags create the file, and the umask narrows it.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno("open", path);
    return Fd(fd);
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

FileBytes ReadFile(const fs::path& path) {
    Fd fd = OpenFile(path, O_RDONLY);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) ThrowErrno("stat", path);
    // Opening a folder read-only succeeds on POSIX systems, so it is turned down here with the
    // error code a read would give.
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        ThrowErrno("read", path);
    }
    FileBytes bytes;
    // The size is only a hint for the allocation. The loop below reads until end of file, so a
    // file that grows or shrinks meanwhile is still read to its actual end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any byte arrived; the same read is simply tried
            // again.
            if (errno == EINTR) continue;
            ThrowErrno("read", path);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// Replacing writes go through a temporary file beside the target, flushed to disk, so a crash
// leaves the old file or the new one. Each has a temporary name of its own: writes of one path
// from several processes never share one.
engine::AtomicWrite Replacing(const fs::path& target) {
    // Shared by all threads of the process, so each call draws a new number; the process id in the
    // name keeps processes apart. For /d/a.txt, process 42 and number 7 the temporary file is
    // /d/.a.txt.tmp-42-7.
    static std::atomic<std::uint64_t> counter{0};
    engine::AtomicWrite how;
    how.durability = engine::Durability::Synced;
    how.temporary = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                            std::to_string(::getpid()) + "-" + std::to_string(++counter));
    return how;
}

void ReplaceFileWith(const fs::path& target, const std::uint8_t* data, std::size_t size) {
    engine::WriteFileAtomically(target, AsText(data, size), Replacing(target));
}

void CopyFileContent(const fs::path& source, const fs::path& dest) {
    engine::CopyFileAtomically(source, dest, Replacing(dest));
}

void EnsureParentFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent, meaning the current folder, so there is nothing to
    // create.
    if (!folder.empty() && !fs::is_directory(folder)) fs::create_directories(folder);
}

// Creates `folder` when missing; a failure is logged and answers false.
bool EnsureFolder(const fs::path& folder) {
    try {
        // Thrown inside the try so that an empty folder is logged and answered like any other
        // failure.
        if (folder.empty()) throw std::invalid_argument("FileUtils: the destination has no folder part");
        if (!fs::is_directory(folder)) fs::create_directories(folder);
        return true;
    } catch (...) {
        LogManager::LogFatal("FileUtils create directory fail", std::current_exception(), Utils, "P1");
        return false;
    }
}

// Call it only from a catch block: the logged exception is the one being handled at that moment.
void LogFileFailure(const std::string& path) {
    LogManager::LogFatal("File System Exception, Path : " + path, std::current_exception(), Utils, "P1");
}

// --- text encodings --------------------------------------------------------------------------

std::string Decode(FileBytes bytes, TextEncoding encoding) {
    // Each Latin-1 byte is the code point of the same number, so bytes from 0x80 up become two
    // UTF-8 bytes. 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (encoding == TextEncoding::Latin1) {
        std::string text;
        text.reserve(bytes.size());
        for (std::uint8_t b : bytes) {
            if (b < 0x80) {
                text += static_cast<char>(b);
            } else {
                text += static_cast<char>(0xC0 | (b >> 6));
                text += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        return text;
    }
    // A leading UTF-8 byte order mark is dropped; the remaining bytes are passed on unchecked, so
    // invalid UTF-8 stays as it is.
    std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

FileBytes Encode(const std::string& text, TextEncoding encoding) {
    // The bytes go out as they are, without a byte order mark.
    if (encoding != TextEncoding::Latin1) return FileBytes(text.begin(), text.end());
    FileBytes bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<std::uint8_t>(text[i]);
        if (b < 0x80) {
            bytes.push_back(b);
            ++i;
            continue;
        }
        // A two-byte sequence of U+0080..U+00FF fits; anything else becomes '?'.
        std::size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        // Checked before the loop so that a sequence cut off at the end of the text is never read
        // past its end.
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<std::uint8_t>(text[i + k]) & 0xC0) == 0x80;
        // A broken sequence gives up only its first byte, so decoding resumes at the next byte and
        // a valid character there is kept.
        if (!whole) length = 1;
        // Only the lead bytes 0xC2 and 0xC3 cover U+0080 to U+00FF. 0xC3 0xA9 gives (3 << 6) |
        // 0x29 = 0xE9, while a longer sequence such as the euro sign's three bytes becomes a
        // single '?'.
        if (whole && length == 2 && (b == 0xC2 || b == 0xC3))
            bytes.push_back(static_cast<std::uint8_t>(((b & 0x03) << 6) |
                                                      (static_cast<std::uint8_t>(text[i + 1]) & 0x3F)));
        else
            bytes.push_back('?');
        i += length;
    }
    return bytes;
}

// --- per-path ordering -----------------------------------------------------------------------

struct FileTasks {
    struct Entry {
        // Tells a finishing operation whether the entry is still its own or already belongs to a
        // later one.
        std::uint64_t id;
        engine::Task task;
    };
    // Guards both the map and nextId.
    std::mutex lock;
    // Holds the latest operation of each path that has work running or waiting; a path without an
    // entry is idle.
    std::unordered_map<std::string, Entry> map;  // s_fileTasks
    std::uint64_t nextId = 0;
};

FileTasks& Tasks() {
    static FileTasks tasks;
    return tasks;
}

// One file has one key, however its path is spelled.
std::string KeyOf(const std::string& path) {
    std::error_code ec;
    // Works on the text alone: with /data as the current folder, "a/../b.txt" and "/data/b.txt"
    // both give "/data/b.txt". If the absolute path cannot be formed, the given text is the key.
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// An operation on a path, started after the previous one on that path has finished.
class PathOperation {
public:
    explicit PathOperation(const std::string& path) : key_(KeyOf(path)) {}

    // Runs `work` on a pool thread in turn; `work` must not throw and must call Finish before
    // it completes its task.
    void Start(std::function<void()> work, const engine::Task& done) {
        FileTasks& tasks = Tasks();
        std::lock_guard guard(tasks.lock);
        // Set before the work is handed over, because Finish compares it from the pool thread.
        id_ = ++tasks.nextId;
        auto found = tasks.map.find(key_);
        if (found == tasks.map.end()) {
            tasks.map.emplace(key_, FileTasks::Entry{id_, done});
            engine::ThreadPool::Run(std::move(work));
            return;
        }
        engine::Task previous = found->second.task;
        // Later calls now queue behind this operation, so A, B and C on one path form a chain in
        // the order of their Start calls.
        found->second = FileTasks::Entry{id_, done};
        // The outcome of the previous task is ignored, so a failed operation does not hold up the
        // next. The continuation only passes the work to the pool and does no file work itself.
        previous.Then([work = std::move(work)](const engine::Task&) mutable {
            engine::ThreadPool::Run(std::move(work));
        });
    }

    // Drops the path's entry when it is still this operation.
    void Finish() const {
        FileTasks& tasks = Tasks();
        std::lock_guard guard(tasks.lock);
        auto found = tasks.map.find(key_);
        // With a later operation queued, the entry carries that one's id and must stay, or a
        // newcomer would start at once beside it.
        if (found != tasks.map.end() && found->second.id == id_) tasks.map.erase(found);
    }

private:
    std::string key_;
    std::uint64_t id_ = 0;
};

// Reads the whole file and runs `convert` on the pool thread, so a failing conversion is logged
// and reported like a failing read. The work holds `op` and `source`, which therefore outlive this
// call.
template <class T>
FileTask<T> Read(const std::string& path, std::function<T(FileBytes)> convert) {
    typename FileTask<T>::Source source;
    FileTask<T> task = source.GetTask();
    auto op = std::make_shared<PathOperation>(path);
    op->Start(
        [op, source, path, convert = std::move(convert)] {
            try {
                T value = convert(ReadFile(path));
                // Comes before SetResult: the file work is over, and code woken by the result
                // finds the path free or taken by a later operation, not by this finished one.
                op->Finish();
                source.SetResult(std::move(value));
            } catch (...) {
                // Taken before logging, so the task reports the read's own failure even when the
                // logger throws.
                auto failure = std::current_exception();
                try {
                    LogFileFailure(path);
                } catch (...) {
                    // A failing logger must not leave the task unfinished.
                }
                op->Finish();
                source.SetException(failure);
            }
        },
        task.AsTask());
    return task;
}

// Unlike Read, a failure does not fail the task: it completes with a WriteResult whose Error holds
// the exception. Callers must look at the result and not wait for an exception.
FileTask<FileUtils::WriteResult> Write(const std::string& path, std::function<void()> write) {
    FileTask<FileUtils::WriteResult>::Source source;
    FileTask<FileUtils::WriteResult> task = source.GetTask();
    auto op = std::make_shared<PathOperation>(path);
    op->Start(
        [op, source, path, write = std::move(write)] {
            FileUtils::WriteResult result;
            try {
                // Runs for every mode, so even a mode that needs an existing file creates a
                // missing parent folder first.
                EnsureParentFolder(path);
                write();
                result.Success = true;
            } catch (...) {
                result.Error = std::current_exception();
                try {
                    LogFileFailure(path);
                } catch (...) {
                    // A failing logger must not leave the task unfinished.
                }
            }
            op->Finish();
            source.SetResult(std::move(result));
        },
        task.AsTask());
    return task;
}

void WriteWithMode(const fs::path& path, const FileBytes& data, std::size_t offset, std::size_t length,
                   FileMode mode) {
    // Compares by subtraction because offset + length could wrap around. With 10 bytes and offset
    // 8, length 2 passes and length 3 throws; offset 10 with length 0 is allowed. The offset
    // counts within `data`, not within the file.
    if (offset > data.size() || length > data.size() - offset)
        throw std::out_of_range("FileUtils.WriteBytesAsync: offset and length lie outside the data");
    const std::uint8_t* from = data.data() + offset;
    int flags = O_WRONLY;
    switch (mode) {
        case FileMode::Create:
            ReplaceFileWith(path, from, length);
            return;
        case FileMode::Truncate:
            // The replacing write would create a missing file, so this mode's demand for an
            // existing one is checked here, with errno set by hand for ThrowErrno.
            if (!fs::exists(path)) {
                errno = ENOENT;
                ThrowErrno("open", path);
            }
            ReplaceFileWith(path, from, length);
            return;
        case FileMode::CreateNew:
            // O_EXCL makes the open fail when the file exists, with check and creation in one
            // step.
            flags |= O_CREAT | O_EXCL;
            break;
        // Writes over the start of an existing file without cutting it: 4 bytes into a 10-byte
        // file leave its last 6 in place. OpenOrCreate does the same but also accepts a missing
        // file.
        case FileMode::Open:
            break;
        case FileMode::OpenOrCreate:
            flags |= O_CREAT;
            break;
        case FileMode::Append:
            flags |= O_CREAT | O_APPEND;
            break;
        default:
            throw std::invalid_argument("FileUtils.WriteBytesAsync: unknown file mode");
    }
    Fd fd = OpenFile(path, flags);
    engine::WriteAll(fd.Get(), AsText(from, length), path);
    // Flushes to disk before success is reported; the explicit Close after it turns a late error
    // into a failure, which the destructor would swallow.
    if (::fsync(fd.Get()) != 0) ThrowErrno("fsync", path);
    fd.Close(path);
}

// Hands a finished task's value to `onComplete` on the main thread; a failure calls nothing.
template <class T, class Callback>
void PostResult(const FileTask<T>& task, Callback onComplete) {
    task.Then([onComplete = std::move(onComplete)](const FileTask<T>& done) {
        // An empty callback is dropped here, before anything is posted to the main thread.
        if (done.Exception() || !onComplete) return;
        engine::MainThread::Post(
            [onComplete, value = done.Result()]() mutable { onComplete(std::move(value)); });
    });
}

}  // namespace

// --- folders ---------------------------------------------------------------------------------

std::string FileUtils::RootPersistentDataPath() {
    return Cached(g_rootPersistentDataPath);
}

std::string FileUtils::InternalPersistentDataPath() {
    return Cached(g_reliablePersistentDataPath);
}

void FileUtils::ResetForTests() {
    // The next call for either path asks the engine again.
    g_rootPersistentDataPath.store(nullptr);
    g_reliablePersistentDataPath.store(nullptr);
}

void FileUtils::SetInternalPersistentDataPathForTests(const std::string& folder) {
    // Stays in force until ResetForTests and leaves the root path as it is.
    g_reliablePersistentDataPath.store(std::make_shared<const std::string>(folder));
}

// --- plain operations ------------------------------------------------------------------------

void FileUtils::DeleteFile(const std::string& path) {
    if (path.empty()) return;
    fs::path p(path);
    // A missing file is no error, and a folder is left alone.
    if (fs::exists(p) && !fs::is_directory(p)) fs::remove(p);
}

void FileUtils::DeleteFolder(const std::string& folder) {
    if (folder.empty()) return;
    fs::path p(folder);
    // A link to a folder passes this test too; remove_all then removes the link and not the folder
    // behind it.
    if (fs::is_directory(p)) fs::remove_all(p);
}

bool FileUtils::CopyFile(const std::string& sourceFilePath, const std::string& destFilePath) {
    fs::path source(sourceFilePath), dest(destFilePath);
    // A missing source or a folder answers false without a log entry, unlike a destination folder
    // that cannot be made.
    if (sourceFilePath.empty() || !fs::exists(source) || fs::is_directory(source)) return false;
    if (!dest.empty() && dest == dest.root_path()) return false;  // a root has no folder to copy into
    // A destination without a folder part, such as "b.txt", has an empty parent and is refused
    // here, while the asynchronous writes accept it.
    if (!EnsureFolder(dest.parent_path())) return false;
    CopyFileContent(source, dest);
    return true;
}

bool FileUtils::CopyFolder(const std::string& sourceFolder, const std::string& destFolder) {
    fs::path source(sourceFolder), dest(destFolder);
    if (sourceFolder.empty() || !fs::is_directory(source)) return false;
    // Listed before the destination is made, so copying a folder into itself ends.
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            files.push_back(entry.path());
    }
    if (!EnsureFolder(dest)) return false;
    for (const auto& file : files) CopyFileContent(file, dest / file.filename());
    bool all = true;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (fs::equivalent(folder, dest, ec)) continue;  // the copy being made
        // The call stands before `&& all` so that it runs even after an earlier subfolder failed;
        // the other way round, the first failure would skip the rest.
        all = CopyFolder(folder.string(), (dest / folder.filename()).string()) && all;
    }
    return all;
}

// --- asynchronous operations -----------------------------------------------------------------

FileTask<std::string> FileUtils::ReadAllTextAsync(const std::string& filePath) {
    return ReadAllTextAsync(filePath, TextEncoding::UTF8);
}

FileTask<std::string> FileUtils::ReadAllTextAsync(const std::string& filePath, TextEncoding encoding) {
    return Read<std::string>(filePath,
                             [encoding](FileBytes bytes) { return Decode(std::move(bytes), encoding); });
}

FileTask<FileBytes> FileUtils::ReadAllBytesAsync(const std::string& filePath) {
    return Read<FileBytes>(filePath, [](FileBytes bytes) { return bytes; });
}

FileTask<FileUtils::WriteResult> FileUtils::WriteAllTextAsync(const std::string& filePath, std::string data) {
    return WriteAllTextAsync(filePath, std::move(data), TextEncoding::UTF8);
}

FileTask<FileUtils::WriteResult> FileUtils::WriteAllTextAsync(const std::string& filePath, std::string data,
                                                              TextEncoding encode) {
    // Encoding happens on the caller's thread; only the finished bytes go to the pool.
    return WriteAllBytesAsync(filePath, Encode(data, encode));
}

FileTask<FileUtils::WriteResult> FileUtils::WriteAllBytesAsync(const std::string& filePath, FileBytes data) {
    // The work owns its path and bytes, since it may run long after this call has returned.
    return Write(filePath,
                 [filePath, data = std::move(data)] { ReplaceFileWith(filePath, data.data(), data.size()); });
}

FileTask<FileUtils::WriteResult> FileUtils::WriteBytesAsync(const std::string& filePath, FileBytes data,
                                                            std::size_t offset, std::size_t length,
                                                            FileMode fileMode) {
    // The range of offset and length is checked on the pool thread, so a bad one arrives in the
    // result's Error and is not thrown at the caller.
    return Write(filePath, [filePath, data = std::move(data), offset, length, fileMode] {
        WriteWithMode(filePath, data, offset, length, fileMode);
    });
}

void FileUtils::ReadAllTextAsyncWithCallback(const std::string& filePath,
                                             std::function<void(std::string)> onComplete) {
    // When the read fails the callback is never called; a caller that must know about failures
    // should use the task itself.
    PostResult(ReadAllTextAsync(filePath), std::move(onComplete));
}

void FileUtils::ReadALlTextAsyncWithCallback(const std::string& filePath, TextEncoding encoding,
                                             std::function<void(std::string)> onComplete) {
    PostResult(ReadAllTextAsync(filePath, encoding), std::move(onComplete));
}

void FileUtils::ReadAllBytesAsyncWithCallback(const std::string& filePath,
                                              std::function<void(FileBytes)> onComplete) {
    PostResult(ReadAllBytesAsync(filePath), std::move(onComplete));
}

void FileUtils::WriteAllBytesAsyncWithCallback(const std::string& filePath, FileBytes data,
                                               std::function<void(WriteResult)> onComplete) {
    // A failed write does reach the callback, because Write hands its error over inside the
    // result.
    PostResult(WriteAllBytesAsync(filePath, std::move(data)), std::move(onComplete));
}

void FileUtils::WriteAllTextAsyncWithCallback(const std::string& filePath, std::string data,
                                              std::function<void(WriteResult)> onComplete) {
    PostResult(WriteAllTextAsync(filePath, std::move(data)), std::move(onComplete));
}

void FileUtils::WriteAllTextAsyncWithCallback(const std::string& filePath, std::string data,
                                              TextEncoding encode,
                                              std::function<void(WriteResult)> onComplete) {
    PostResult(WriteAllTextAsync(filePath, std::move(data), encode), std::move(onComplete));
}

}  // namespace QxFramework
