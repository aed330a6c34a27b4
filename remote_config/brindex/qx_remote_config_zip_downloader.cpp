/*
 * Copies a zip archive from the app package into the runtime folder, unless its version stamp is
 * current. The archive goes from SourceUrl through DownloadOneZipFile into a temporary file, is
 * checked for being readable and only then moved to its final name. The stamp comes last, after
 * the deferred sync, so an unfinished copy is not taken for a finished one. Errors travel as text,
 * with an empty string meaning success.
 */
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/deferred_syncs.h"
#include "engine/platform/web_request.h"
#include "remote_config/brindex/app_version_stamp.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/zip_extract.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P0;
using Basic::Log::Interface::FatalLevel::P2;

namespace {

constexpr std::string_view kFileScheme = "file://";

// Writes the body straight into the download file; an unfinished transfer removes it.
class FileReceiver : public engine::WebReceiver {
public:
    explicit FileReceiver(std::string path) : path_(std::move(path)) {}

    bool OnData(const char* data, std::size_t size) override {
        // Opened with the first data, so a request that fails before it leaves no file; truncation
        // clears what an earlier run left.
        if (!out_.is_open()) out_.open(path_, std::ios::binary | std::ios::trunc);
        return static_cast<bool>(out_.write(data, static_cast<std::streamsize>(size)));
    }
    std::string Error() const override { return "cannot write " + path_; }
    void OnFinished(engine::WebResult result, bool) override {
        // A successful transfer without a body still gets its file, an empty one, which the
        // archive check then judges.
        if (!out_.is_open() && result == engine::WebResult::Success)
            out_.open(path_, std::ios::binary | std::ios::trunc);
        // Closing writes the last buffered bytes and can fail, so `out_` is tested only
        // afterwards.
        out_.close();
        std::error_code ec;
        if (result != engine::WebResult::Success || !out_) fs::remove(path_, ec);
    }

private:
    std::string path_;
    std::ofstream out_;
};

// The copy itself; empty on success, else the error text.
std::string DownloadOneZipFile(const std::string& url, const std::string& downloadPath) {
    if (url.starts_with(kFileScheme)) {
        // A plain file of the package; the web client takes only network and packaged addresses.
        std::error_code ec;
        fs::copy_file(url.substr(kFileScheme.size()), downloadPath, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::error_code ignored;  // the copy's error is the one to report
            fs::remove(downloadPath, ignored);
            return "cannot read " + url + ": " + ec.message();
        }
        return {};
    }
    engine::WebRequestSpec spec;
    spec.url = url;
    spec.timeoutSeconds = QxRemoteConfigZipDownloader::TimeoutSeconds;
    try {
        engine::WebResponse response =
            engine::WebRequests::SendBlocking(std::move(spec), std::make_shared<FileReceiver>(downloadPath));
        if (response.result == engine::WebResult::Success) return {};
        // An empty error text needs a substitute, because the caller would read it as success.
        return response.error.empty() ? std::string("request failed") : response.error;
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

std::string QxRemoteConfigZipDownloader::SourceUrl(const std::string& fileName) {
    std::string path = QxConfigPathUtil::Join(QxConfigPathUtil::GetBundledZipFolder(), fileName);
    if (path.find("://") != std::string::npos) return path;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return std::string(kFileScheme) + (ec ? path : absolute.lexically_normal().string());
}

void QxRemoteConfigZipDownloader::DownloadRemoteCSVZip(const std::function<void()>& callback) {
    DownloadOneCSVZip(QxConfigPathUtil::RemoteCsvFolderName() + ".zip", callback);
}

// Copies within the call and blocks until the transfer ends; only the sync and the stamp are left
// for later.
void QxRemoteConfigZipDownloader::DownloadOneCSVZip(const std::string& fileName,
                                                    const std::function<void()>& callback) {
    const std::string stampKey = StampPrefix + fileName;
    // The stamp alone decides; whether the archive is still in the folder is not looked at.
    if (AppVersionStamp::IsCurrent(stampKey)) {
        if (callback) callback();
        return;
    }

    const std::string runtime = QxConfigPathUtil::GetFileInitRuntimeFolder();
    const std::string source = SourceUrl(fileName);
    const std::string target = QxConfigPathUtil::Join(runtime, fileName);
    // Every archive uses this one name, so two copies must not run at the same time.
    const std::string download = QxConfigPathUtil::Join(runtime, "Temp");

    std::error_code ec;
    // The result is not looked at: without the folder the copy itself fails and gives the error to
    // report.
    fs::create_directories(runtime, ec);
    std::string error = DownloadOneZipFile(source, download);
    bool success = error.empty();
    // A broken copy must not replace an archive that still unpacks.
    if (success && !ZipExtract::IsReadable(download, &error)) {
        success = false;
        fs::remove(download, ec);
    }
    if (success) {
        try {
            // In place at once for the unpack that follows; on the disk off the main thread.
            if (fs::exists(target)) fs::remove(target);
            engine::MoveIntoPlace(download, target, engine::Durability::Unsynced);
        } catch (const std::exception& e) {
            BrindexFatal(std::string("移动文件错误: ") + e.what(), std::current_exception(), P2);
            fs::remove(download, ec);
            success = false;
        }
    }
    if (success) {
        // Stamped only once on the disk: a start cut off before that copies again, and a later
        // start unpacks what was stamped.
        engine::DeferredSyncs::Add(
            [target, runtime] {
                // The file's content first, then the folder, whose sync makes the new name last;
                // the stamp waits for both.
                engine::SyncFile(target);
                engine::SyncFolder(runtime);
            },
            [stampKey, target](const std::exception_ptr& failed) {
                if (failed) {
                    BrindexFatal("cannot sync " + target + "; the next start copies it again", failed, P2);
                    return;
                }
                AppVersionStamp::Mark(stampKey);
            });
    } else {
        BrindexFatal("Download zip from bundle failurl:" + source + "target:" + target + "errMsg: " + error,
                     nullptr, P0);
    }
    // Runs after success and failure alike and is not told which; the stamp may not be set yet.
    if (callback) callback();
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
