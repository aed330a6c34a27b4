#include "ui_binding/assets/art_http_assets_service.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/app_paths.h"
#include "engine/exception_text.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "net/http/http.h"
#include "ui_binding/assets/art_assets.h"
#include "ui_binding/assets/art_cache.h"
#include "ui_binding/assets/http_downloader.h"

namespace ArtCore {
namespace {

namespace fs = std::filesystem;
using engine::ui::Sprite;
using engine::ui::Texture2D;
using TextureCache = ArtCache<std::string, Texture2D>;
using SpriteCache = ArtCache<std::string, Sprite>;

constexpr std::size_t kFileSchemeLength = 7;  // "file://"

bool ServesType(const ArtAssetType& type) {
    return type.kind == ArtAssetKind::Texture || type.kind == ArtAssetKind::Sprite;
}

std::exception_ptr Error(const std::string& message) {
    return std::make_exception_ptr(std::invalid_argument(message));
}

std::exception_ptr NotSupportType(const ArtAssetType& type) {
    return Error(ArtHttpAssetsService::NotSupportTypeMessage + type.FullName());
}

bool IsRemoteOrPackaged(const std::string& u) {
    return ArtHttpAssetsService::HttpRegex().Search(u) || ArtHttpAssetsService::AssetsRegex().Search(u);
}

// A refused plain-http address, or none.
std::exception_ptr RefusedHttp(const std::string& u, const ArtHttpAssetsService::Options& options) {
    if (options.allowHttp || !u.starts_with("http://")) return nullptr;
    return Error("http image addresses are not allowed in this build: " + u);
}

std::exception_ptr OutsideFolders(const std::string& u) {
    return Error("the file lies outside the game's folders: " + u);
}

// A sprite over the whole texture, pivot at its centre.
std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture2D>& texture) {
    return Sprite::Create(texture, texture->Name());
}

// The sprite step: a cached sprite, else a sprite over a cached texture (stored as the sprite).
std::shared_ptr<Sprite> GetSprite(engine::GameObject* gameObject, const std::string& key) {
    std::shared_ptr<Sprite> sprite;
    if (SpriteCache::Instance().TryGetValue(gameObject, key, sprite)) return sprite;
    std::shared_ptr<Texture2D> texture;
    if (!TextureCache::Instance().TryGetValue(gameObject, key, texture)) return nullptr;
    sprite = SpriteOf(texture);
    SpriteCache::Instance().Set(gameObject, key, sprite);
    return sprite;
}

// Caches the texture made from a file and answers it, or the sprite over it.
ArtAsset Store(const ArtAssetType& type, engine::GameObject* gameObject, const std::string& key,
               const std::shared_ptr<Texture2D>& texture) {
    TextureCache::Instance().Set(gameObject, key, texture);
    if (type.kind == ArtAssetKind::Texture) return ArtAsset(texture);
    std::shared_ptr<Sprite> sprite = SpriteOf(texture);
    SpriteCache::Instance().Set(gameObject, key, sprite);
    return ArtAsset(sprite);
}

// A cached answer for the address, or none.
ArtAsset Cached(const ArtAssetType& type, engine::GameObject* gameObject, const std::string& key) {
    if (type.kind == ArtAssetKind::Texture) {
        std::shared_ptr<Texture2D> texture;
        if (TextureCache::Instance().TryGetValue(gameObject, key, texture)) return ArtAsset(texture);
        return ArtAsset();
    }
    return ArtAsset(GetSprite(gameObject, key));
}

std::exception_ptr DecodeError(const std::string& u, const std::exception_ptr& cause) {
    return Error("cannot decode the image of " + u + ": " + engine::ExceptionMessage(cause));
}

struct Downloaded {
    std::string path;
    std::exception_ptr error;
};

engine::Routine Download(ArtHttpAssetsService::Context ctx, std::string u,
                         std::shared_ptr<HttpDownloaderTexture2D> downloader,
                         std::shared_ptr<Downloaded> answer) {
    Logic::Http::Http::PathCallback keep = [answer](const std::string& path, std::exception_ptr error) {
        answer->path = path;
        answer->error = std::move(error);
    };
    engine::Routine routed =
        Logic::Http::Http::Download(std::move(ctx), u, std::move(downloader), std::move(keep));
    co_yield std::move(routed);
    // A route that never answers leaves no file: the caller must still hear of it.
    if (!answer->error && answer->path.empty())
        answer->error = std::make_exception_ptr(std::runtime_error("no download route answered for " + u));
}

engine::Routine GetRoutine(const ArtAssetType& type, ArtHttpAssetsService::Options options,
                           ArtHttpAssetsService::Context ctx, std::string uri,
                           ArtHttpAssetsService::AssetResult result, engine::Ref<engine::GameObject> holder,
                           bool hadHolder) {
    std::string key, u;
    std::optional<std::string> name;
    ArtAssets::GetKey(uri, key, name, u);
    auto answer = [&result](ArtAsset asset, std::exception_ptr error) {
        if (result) result(std::move(asset), std::move(error));
    };
    // A holder destroyed meanwhile holds nothing.
    auto holderNow = [&holder, hadHolder]() -> engine::GameObject* {
        return hadHolder ? holder.Get() : nullptr;
    };

    if (ArtHttpAssetsService::FileRegex().Search(u)) {
        if (!ServesType(type)) {
            answer(ArtAsset(), NotSupportType(type));
            co_return;
        }
        ArtAsset made;
        std::exception_ptr error;
        try {
            made = Cached(type, holderNow(), key);
            if (!made) {
                auto file = ArtHttpAssetsService::ConfinedFile(u, options);
                if (!file) {
                    error = OutsideFolders(u);
                } else {
                    std::shared_ptr<Texture2D> texture;
                    try {
                        texture = HttpDownloaderTexture2D().Get(*file);
                    } catch (...) {
                        error = DecodeError(u, std::current_exception());
                    }
                    if (texture) made = Store(type, holderNow(), key, texture);
                }
            }
        } catch (...) {
            error = std::current_exception();
        }
        answer(error ? ArtAsset() : made, error);
        co_return;
    }
    if (!IsRemoteOrPackaged(u)) {
        answer(ArtAsset(), Error(ArtHttpAssetsService::InvalidUrlMessage + u));
        co_return;
    }
    if (!ServesType(type)) {
        answer(ArtAsset(), NotSupportType(type));
        co_return;
    }
    if (auto refused = RefusedHttp(u, options)) {
        answer(ArtAsset(), refused);
        co_return;
    }
    if (ArtAsset cached = Cached(type, holderNow(), key)) {
        answer(cached, nullptr);
        co_return;
    }

    auto downloader = std::make_shared<HttpDownloaderTexture2D>();
    auto downloaded = std::make_shared<Downloaded>();
    engine::Routine downloading = Download(std::move(ctx), u, downloader, downloaded);
    co_yield std::move(downloading);
    if (downloaded->error) {
        answer(ArtAsset(), downloaded->error);
        co_return;
    }
    ArtAsset made;
    std::exception_ptr error;
    try {
        std::shared_ptr<Texture2D> texture;
        try {
            texture = downloader->Get(downloaded->path);
        } catch (...) {
            error = DecodeError(u, std::current_exception());
            // A bad file in the cache would fail every later request without a new download.
            std::error_code ignored;
            fs::remove(downloaded->path, ignored);
        }
        if (texture) made = Store(type, holderNow(), key, texture);
    } catch (...) {
        error = std::current_exception();
    }
    answer(error ? ArtAsset() : made, error);
}

engine::Routine LoadRoutine(const ArtAssetType& type, ArtHttpAssetsService::Options options,
                            ArtHttpAssetsService::Context ctx, std::string uri,
                            ArtHttpAssetsService::LoadResult result) {
    std::string key, u;
    std::optional<std::string> name;
    ArtAssets::GetKey(uri, key, name, u);
    auto answer = [&result](std::exception_ptr error) {
        if (result) result(std::move(error));
    };
    if (ArtHttpAssetsService::FileRegex().Search(u)) {
        answer(ArtHttpAssetsService::ConfinedFile(u, options) ? nullptr : OutsideFolders(u));
        co_return;
    }
    if (!IsRemoteOrPackaged(u)) {
        answer(Error(ArtHttpAssetsService::InvalidUrlMessage + u));
        co_return;
    }
    if (!ServesType(type)) {
        answer(NotSupportType(type));
        co_return;
    }
    if (auto refused = RefusedHttp(u, options)) {
        answer(refused);
        co_return;
    }
    std::shared_ptr<Texture2D> texture;
    if (TextureCache::Instance().TryGetValue(nullptr, key, texture)) {
        answer(nullptr);
        co_return;
    }
    auto downloaded = std::make_shared<Downloaded>();
    engine::Routine downloading =
        Download(std::move(ctx), u, std::make_shared<HttpDownloaderTexture2D>(), downloaded);
    co_yield std::move(downloading);
    answer(downloaded->error);
}

}  // namespace

const core::Regex& ArtHttpAssetsService::HttpRegex() {
    static const core::Regex regex("^https?://");
    return regex;
}

const core::Regex& ArtHttpAssetsService::AssetsRegex() {
    static const core::Regex regex("^jar:file://");
    return regex;
}

const core::Regex& ArtHttpAssetsService::FileRegex() {
    static const core::Regex regex("^file://");
    return regex;
}

std::optional<fs::path> ArtHttpAssetsService::ConfinedFile(const std::string& u, const Options& options) {
    if (!FileRegex().Search(u) || u.size() <= kFileSchemeLength) return std::nullopt;
    const fs::path file(u.substr(kFileSchemeLength));
    if (!file.is_absolute()) return std::nullopt;
    std::vector<fs::path> folders = options.fileFolders;
    if (folders.empty())
        folders = {engine::AppPaths::DataPath(), engine::AppPaths::CachePath(),
                   engine::AppPaths::ContentPath()};
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return std::nullopt;
    for (const auto& folder : folders) {
        fs::path realFolder = fs::weakly_canonical(folder, ec);
        if (ec || realFolder.empty()) continue;
        if (!realFolder.has_filename()) realFolder = realFolder.parent_path();
        auto [inFolder, inFile] =
            std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
        if (inFolder == realFolder.end() && inFile != real.end()) return real;
    }
    return std::nullopt;
}

bool ArtHttpAssetsService::IsSupport(const ArtAssetType& type, const std::string& key) {
    if (!ServesType(type)) return false;
    return HttpRegex().Search(key) || FileRegex().Search(key) || AssetsRegex().Search(key);
}

bool ArtHttpAssetsService::Has(const ArtAssetType& type, const std::string& uri) {
    std::string key, u;
    std::optional<std::string> name;
    ArtAssets::GetKey(uri, key, name, u);
    if (FileRegex().Search(u)) {
        auto file = ConfinedFile(u, options_);
        std::error_code ec;
        return file && fs::is_regular_file(*file, ec);
    }
    if (!IsRemoteOrPackaged(u)) return false;
    if (type.kind == ArtAssetKind::Texture) return TextureCache::Instance().ContainsKey(key);
    if (type.kind == ArtAssetKind::Sprite) return SpriteCache::Instance().ContainsKey(key);
    return false;
}

engine::Routine ArtHttpAssetsService::Get(const ArtAssetType& type, Context ctx, std::string key, Progress,
                                          AssetResult result, engine::GameObject* gameObject) {
    return GetRoutine(type, options_, std::move(ctx), std::move(key), std::move(result),
                      engine::Ref<engine::GameObject>(gameObject), gameObject != nullptr);
}

engine::Routine ArtHttpAssetsService::Load(const ArtAssetType& type, Context ctx, std::string key, Progress,
                                           LoadResult result) {
    return LoadRoutine(type, options_, std::move(ctx), std::move(key), std::move(result));
}

}  // namespace ArtCore
