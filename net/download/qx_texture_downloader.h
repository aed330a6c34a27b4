#pragma once
// An image download: yields the decoded picture and keeps a copy at the destination, which a
// later download reads instead of the network.
#include <memory>
#include <string>

#include "engine/ui/texture.h"
#include "net/download/qx_downloader_interface.h"

namespace Basic::Downloader::ArchCode {

class QxTextureDownloader : public QxDownloaderInterface {
public:
    // Set before the success callbacks run; null until then.
    const std::shared_ptr<engine::Texture2D>& ImageTexture() const { return imageTexture_; }
    void ImageTexture(std::shared_ptr<engine::Texture2D> texture) { imageTexture_ = std::move(texture); }

    // Also creates the destination's folder when it is missing.
    void SetUrl(std::string url, std::string des) override;
    // Hands this downloader to the manager (StartTextureDownload).
    void Start() override;
    void Stop() override;

private:
    std::shared_ptr<engine::Texture2D> imageTexture_;
};

}  // namespace Basic::Downloader::ArchCode
