#pragma once
// Downloads a URL to a file through a temporary file: only a 2xx reply's body is kept, the
// temporary file is closed before it atomically replaces the target, so a failure at any point
// leaves the old file as it was. `completeAction` runs only after a download that replaced it.
#include <functional>
#include <string>

namespace com::plovra::helper {

class CHttpDownloadUtils {
public:
    // In the calling thread.
    static void DownloadSync(const std::string& url, const std::string& storePath,
                             const std::string& tmpFilePath, const std::function<void()>& completeAction);
    // In a thread of its own ("CHttpDownloadThread"); returns at once. `completeAction` runs there.
    static void DownloadAsync(const std::string& url, const std::string& storePath,
                              const std::string& tmpFilePath, std::function<void()> completeAction);

    CHttpDownloadUtils() = delete;
};

}  // namespace com::plovra::helper
