#pragma once
// What the view asset services hand to the HTTP download route: it answers the route's questions
// about the reply and makes the asset from the downloaded file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/texture2d.h"
#include "net/http/i_http_downloader.h"

namespace ArtCore {

template <class T>
class HttpDownloader : public Logic::Http::IHttpDownloader {
public:
    // Makes the asset from the downloaded file; throws with a message when it cannot.
    virtual std::shared_ptr<T> Get(const std::filesystem::path& path) = 0;
    bool IsValidContentType(const std::string& contentType) override = 0;
    void OnDownloadProgress(std::int64_t /*downloadBytes*/, std::int64_t /*totalLength*/) override {}
    // A partial earlier download is never resumed.
    bool AllowResumeBreakpoint() override { return false; }
};

class HttpDownloaderTexture2D final : public HttpDownloader<engine::ui::Texture2D> {
public:
    // The picture of a PNG or JPEG file, named after the file; a file that cannot be read or
    // decoded throws engine::ui::TextureError.
    std::shared_ptr<engine::ui::Texture2D> Get(const std::filesystem::path& path) override;
    // A content type that names an image.
    bool IsValidContentType(const std::string& contentType) override;
};

}  // namespace ArtCore
