/*
 * Finds a background picture by file name and hands it to a callback, looking in the cache, the
 * package, the device's picture folder and finally at the default. Loaded pictures go into one
 * shared cache, so a repeated request answers within the call, while a first one is answered from
 * a coroutine. A name that is refused, found nowhere or unreadable on the device ends in the
 * default. A failed package load, the default's own included, answers with an empty name and null,
 * so fallback cannot loop.
 */
#include "launch/loading/tile_path_helper.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/file_name.h"
#include "engine/read_file.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "state/config/client_config.h"

namespace Corvane::Assets {

namespace fs = std::filesystem;
using engine::ui::Sprite;

namespace {

struct State {
    // Keyed by file name with extension. The loaders here store a picture only once it has loaded,
    // so they add no null entries.
    std::map<std::string, std::shared_ptr<Sprite>> cache;
    // Unset means the list has not been read yet; an empty set means it was read and named
    // nothing, and is not read again.
    std::optional<std::set<std::string>> bgList;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& TheState() {
    static State state;
    return state;
}

void Answer(const TilePathHelper::Callback& cb, const std::string& name, std::shared_ptr<Sprite> sprite) {
    // Preloads pass an empty callback, and calling an empty std::function would throw.
    if (cb) cb(name, std::move(sprite));
}

// The package's picture, kept under its name. A failed load answers ("", null): the caller is
// never left waiting.
engine::Routine LoadFromPackage(std::string picName, TilePathHelper::Callback cb) {
    // Captured by value, because the load may finish long after the caller's name and callback are
    // gone.
    auto keep = [picName, cb](std::exception_ptr error, std::shared_ptr<Sprite> sprite) {
        // A null sprite without an error also counts as a failure, which keeps null out of the
        // cache.
        if (error || !sprite) {
            Basic::Log::LogManager::LogFatal("Load Story Bg Sprite error " + picName + " ", error, "Home",
                                             "P1");
            Answer(cb, "", nullptr);
            return;
        }
        // Stored before answering, so a callback that asks for the same picture again finds it in
        // the cache.
        TheState().cache[picName] = sprite;
        Answer(cb, picName, std::move(sprite));
    };
    engine::Routine loading = SnapAddressable::LoadAssetAsync<Sprite>(
        TilePathHelper::GetPathInAddressable(picName), std::move(keep));
    co_yield std::move(loading);
}

// Goes to the package without consulting the list, so the default need not be listed.
void LoadDefault(const TilePathHelper::Callback& cb) {
    const std::string name = TilePathHelper::DefaultGameBg;
    auto& cache = TheState().cache;
    if (auto found = cache.find(name); found != cache.end()) {
        Answer(cb, name, found->second);
        return;
    }
    QxFramework::CoroutineUtil::StartCoroutine(LoadFromPackage(name, cb));
}

// A picture file on the device; a file that cannot be read or decoded gives the default.
engine::Routine LoadFromDisk(std::string picName, TilePathHelper::Callback cb) {
    // There is no co_yield in this routine, so reading and decoding finish in one step.
    const std::string path = TilePathHelper::GetFullDiskPath(picName);
    const std::string uri = "file://" + path;
    std::shared_ptr<Sprite> sprite;
    try {
        auto bytes = engine::ReadWholeFile(path);
        // Thrown so that an unreadable file and a decoding exception end in the same log line
        // below.
        if (!bytes) throw std::runtime_error("cannot read " + path);
        auto texture = engine::ui::Texture2D::FromPng(*bytes, picName);
        if (texture) sprite = Sprite::Create(std::move(texture), picName);
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal(uri + " webRequest.error", nullptr, "Home", "P1");
    }
    // Checked after the try block, so every way of ending up without a sprite leads to the
    // default, and the caller gets one answer.
    if (!sprite) {
        LoadDefault(cb);
        co_return;
    }
    TheState().cache[picName] = sprite;
    Answer(cb, picName, std::move(sprite));
}

// Turns an exception thrown while a load is being started into a log line and an empty answer.
// LoadBgSprite called directly has no such guard.
void GuardedLoad(const std::string& picName, TilePathHelper::Callback cb) {
    try {
        // The callback is copied, not moved, because the handler below still needs it.
        TilePathHelper::LoadBgSprite(picName, cb);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("Load Story Bg Sprite error " + picName + " ",
                                         std::current_exception(), "Home", "P1");
        Answer(cb, "", nullptr);
    }
}

}  // namespace

// The live cache, not a copy: changes made through it affect later requests.
std::map<std::string, std::shared_ptr<Sprite>>& TilePathHelper::StoryBgImagesDict() {
    return TheState().cache;
}

void TilePathHelper::GetGameBgSprite(Callback cb) {
    std::string picName = Config::ClientConfig::GameStringValue(GameBgKey, "");
    // The configured value comes without an extension, so "shore" becomes "shore.png"; the default
    // is a complete file name and is used as it stands.
    picName = picName.empty() ? std::string(DefaultGameBg) : picName + ".png";
    GuardedLoad(picName, std::move(cb));
}

void TilePathHelper::PreloadBgSprite(const std::string& picName) {
    // With no callback the only effect is to fill the cache for a later request.
    GuardedLoad(picName, {});
}

void TilePathHelper::LoadBgSprite(const std::string& picName, Callback cb) {
    if (!picName.empty()) {
        // A name with a folder part could reach outside the picture folders.
        if (!engine::IsPlainFileName(picName)) {
            Basic::Log::LogManager::LogFatal("Load Story Bg Sprite refused name " + picName, nullptr, "Home",
                                             "P1");
            // A refused name still gets a picture, so the screen is not left without an answer.
            LoadDefault(cb);
            return;
        }
        auto& cache = TheState().cache;
        if (auto found = cache.find(picName); found != cache.end()) {
            Answer(cb, picName, found->second);
            return;
        }
        // The package wins over a device file of the same name, and once it is chosen the device
        // file is not tried, even if the load fails.
        if (IsExistInAddressableDir(picName)) {
            QxFramework::CoroutineUtil::StartCoroutine(LoadFromPackage(picName, std::move(cb)));
            return;
        }
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(GetFullDiskPath(picName), ec)) {
            QxFramework::CoroutineUtil::StartCoroutine(LoadFromDisk(picName, std::move(cb)));
            return;
        }
    }
    // Reached for an empty name and for a picture found nowhere; neither is logged.
    LoadDefault(cb);
}

// Joins the name on unchecked, so a name from outside has to pass the plain-name check in
// LoadBgSprite first.
std::string TilePathHelper::GetFullDiskPath(const std::string& picName) {
    return QxFramework::FileUtils::RootPersistentDataPath() + "/PictureData/Story/" + picName;
}

std::string TilePathHelper::GetPathInAddressable(const std::string& picName) {
    return std::string(BgFolderInAddressable) + "/" + picName;
}

bool TilePathHelper::IsExistInAddressableDir(const std::string& picName) {
    auto& list = TheState().bgList;
    if (!list) {
        // Set before the file is read, so a missing file leaves an empty list and is not looked
        // for on every request.
        list.emplace();
        const fs::path file = engine::AppPaths::ContentPath() / (std::string(BgListPathInResources) + ".txt");
        if (auto text = engine::ReadWholeFile(file)) {
            std::size_t start = 0;
            for (;;) {
                // Each piece runs up to the next comma, and the last one, with no comma after it,
                // to the end of the text.
                const std::size_t comma = text->find(',', start);
                std::string name =
                    text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                // Line ends and spaces around a name are not part of it.
                const auto first = name.find_first_not_of(" \t\r\n");
                const auto last = name.find_last_not_of(" \t\r\n");
                // For " b.png" first is 1 and last is 5, which keeps the 5 characters "b.png". A
                // blank piece, as after a trailing comma, is skipped.
                if (first != std::string::npos) list->insert(name.substr(first, last - first + 1));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    return list->contains(picName);
}

void TilePathHelper::ResetForTests() {
    // Drops the pictures and the list together, so the next request reads the list file again.
    TheState() = State{};
}

}  // namespace Corvane::Assets
