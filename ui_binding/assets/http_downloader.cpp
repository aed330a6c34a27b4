#include "ui_binding/assets/http_downloader.h"

#include <fstream>
#include <iterator>

namespace ArtCore {

std::shared_ptr<engine::ui::Texture2D> HttpDownloaderTexture2D::Get(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::ui::TextureError("cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw engine::ui::TextureError("cannot read " + path.string());
    return engine::ui::Texture2D::FromPng(bytes, path.filename().string());
}

bool HttpDownloaderTexture2D::IsValidContentType(const std::string& contentType) {
    return contentType.find("image") != std::string::npos;
}

}  // namespace ArtCore
