#pragma once
// Textures and sprites of remote images ("http://", "https://"), of files inside the application
// package ("jar:file://") and of local files ("file://"). Remote and packaged files come through
// the HTTP download route into its file cache; the file is decoded into a texture, shared with
// other views through the texture and sprite caches.
//
// Local files are read only inside the game's own folders (data, cache and packaged content,
// links followed), since addresses come from configuration. Plain "http://" addresses are refused
// unless the build settings allow them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/regex.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCore {

class ArtHttpAssetsService final : public IArtAssetsService {
public:
    struct Options {
        // Accept "http://" addresses besides "https://".
        bool allowHttp = false;
        // Where "file://" addresses may point; empty: the game's data, cache and content folders.
        std::vector<std::filesystem::path> fileFolders;
    };

    // Case-sensitive, anchored at the start.
    static const core::Regex& HttpRegex();    // "^https?://": a remote image
    static const core::Regex& AssetsRegex();  // "^jar:file://": a file inside the application package
    static const core::Regex& FileRegex();    // "^file://": a local file; the path follows the scheme

    static constexpr const char* InvalidUrlMessage = "invalid http url: ";
    static constexpr const char* NotSupportTypeMessage = "not support type: ";

    using IArtAssetsService::Get;
    using IArtAssetsService::Has;
    using IArtAssetsService::IsSupport;
    using IArtAssetsService::Load;

    ArtHttpAssetsService() = default;
    explicit ArtHttpAssetsService(Options options) : options_(std::move(options)) {}

    const Options& GetOptions() const { return options_; }

    // A remote, packaged or local address asked for as a texture or a sprite.
    bool IsSupport(const ArtAssetType& type, const std::string& key) override;
    // A local file: whether it exists (inside the game's folders), whatever the type; a remote or
    // packaged address: whether the texture or sprite cache holds it.
    bool Has(const ArtAssetType& type, const std::string& key) override;
    // `progress` is not used. An image that does not decode fails, and its downloaded file is
    // removed so that the next request downloads it again.
    engine::Routine Get(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                        AssetResult result, engine::GameObject* gameObject) override;
    // Downloads the file without making a texture; a local file or a cached texture needs nothing.
    engine::Routine Load(const ArtAssetType& type, Context ctx, std::string key, Progress progress,
                         LoadResult result) override;

    // The local file of a "file://" address part when it lies inside the allowed folders (links
    // followed); none otherwise.
    static std::optional<std::filesystem::path> ConfinedFile(const std::string& u, const Options& options);

private:
    Options options_;
};

}  // namespace ArtCore
