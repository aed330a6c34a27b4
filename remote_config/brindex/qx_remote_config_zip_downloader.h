#pragma once
// Copies the packaged table archive "RemoteCSV.zip" out of the app package into the runtime
// folder, once per app version (stamp "QxRemoteConfigZipDownloader_RemoteCSV.zip"). Main
// thread; the copy blocks it for at most the request's 5-second limit.
#include <functional>
#include <string>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteConfigZipDownloader {
public:
    QxRemoteConfigZipDownloader() = delete;

    static constexpr double TimeoutSeconds = 5;
    static constexpr const char* StampPrefix = "QxRemoteConfigZipDownloader_";

    // Copies the archive when this version has not, then calls `callback` (always once, before
    // it returns).
    static void DownloadRemoteCSVZip(const std::function<void()>& callback);
    static void DownloadOneCSVZip(const std::string& fileName, const std::function<void()>& callback);

    // The address of a packaged file: a path without a scheme becomes an absolute file URL.
    static std::string SourceUrl(const std::string& fileName);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
