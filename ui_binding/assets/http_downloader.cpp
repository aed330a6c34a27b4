/*
 * Decodes a downloaded file into a texture, reporting an unreadable file as a TextureError.
 */
#include "ui_binding/assets/http_downloader.h"

#include "engine/read_file.h"

namespace ArtCore {

std::shared_ptr<engine::ui::Texture2D> HttpDownloaderTexture2D::Get(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes) throw engine::ui::TextureError("cannot open " + path.string());
    return engine::ui::Texture2D::FromPng(*bytes, path.filename().string());
}

bool HttpDownloaderTexture2D::IsValidContentType(const std::string& contentType) {
    // A case-sensitive substring match: "image/png" passes, "text/html" and an empty type do not.
    return contentType.find("image") != std::string::npos;
}

}  // namespace ArtCore
