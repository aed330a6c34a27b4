/*
 * Turns folders of content files into one catalog the engine can load. The builder walks the main
 * content root and the generated roots, gives each regular file a key relative to its root, sorts
 * by key and then reads each file by its type. Problems with single files gather in one list, so a
 * run reports them together and throws before a catalog is returned. Atlases are handled before
 * the other files, because what they name decides which images are left out. Writing comes last,
 * once a whole catalog has been built and parsed back.
 */
#include "tools/catalog_builder/shipped_catalog.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/file_name.h"
#include "engine/read_file.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/view_asset.h"

namespace tools::catalog_builder {

namespace {

namespace fs = std::filesystem;
using engine::catalog::AssetType;
using json = nlohmann::json;

// Decodes each sequence to its code point instead of only checking the byte pattern, so overlong
// forms and surrogates are refused too. Empty text passes. For C3 A9 the lead gives code 3, the
// next byte adds 0x29, and (3 << 6) | 0x29 is 0xE9, which is above the two-byte minimum of 0x80.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest code point that needs this length; anything below it could have
            // been written shorter.
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            // Reached by a continuation byte with no lead (0x80 to 0xBF) and by 0xF8 to 0xFF,
            // which start no sequence.
            return false;
        }
        // i + extra is the index of the last byte of the sequence, so it must lie inside the text
        // before the loop below reads it.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        // C0 80 decodes to 0, below its minimum of 0x80, and is refused as overlong; ED A0 80
        // decodes to 0xD800 and is refused as a surrogate.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Why a path below the catalog folder cannot be a key, or empty when it can.
std::string KeyFault(const std::string& key) {
    // Goes first so the byte loop below can work one char at a time: in valid UTF-8 the bytes of a
    // longer sequence are 0x80 or above and cannot match a control character or a backslash.
    if (!IsUtf8(key)) return "the name is not UTF-8 text";
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return "the name holds a control character";
        if (ch == '\\') return "the name holds a backslash";
    }
    return {};
}

// The message leaves out the file name, because the builder's fault list puts the path in front of
// it.
std::string ReadBytes(const fs::path& file) {
    std::optional<std::string> bytes = engine::ReadWholeFile(file);
    if (!bytes) throw std::runtime_error("cannot be read");
    return std::move(*bytes);
}

void CheckSettings(const fs::path& file) {
    // The false turns off parse exceptions; a syntax error gives a discarded value, which is
    // reported below with a fixed message.
    const json doc = json::parse(ReadBytes(file), nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("settings are not valid JSON");
    if (!doc.is_object()) throw std::runtime_error("settings must be a JSON object");
}

// The extension decides what is expected and the content must agree. A ".view" file holding
// "roots" loads as a scene, so IsScene() is true while scene is false, and the message asks for
// "root".
void CheckViewAsset(const fs::path& file, bool scene) {
    const auto asset = engine::view::ViewAsset::Load(file);
    if (asset->IsScene() != scene)
        throw std::runtime_error(scene ? "a scene asset needs \"roots\", not \"root\""
                                       : "a view asset needs \"root\", not \"roots\"");
}

// Reads the file the way the engine will load it.
void CheckAsset(const fs::path& file, AssetType type) {
    // The loaded objects are dropped; only an exception matters, and the caller turns it into a
    // fault. Text files have to be readable, but their bytes are not judged.
    switch (type) {
        case AssetType::Sprite:
            engine::ui::Texture2D::LoadPng(file);
            break;
        case AssetType::Settings:
            CheckSettings(file);
            break;
        case AssetType::Audio:
            engine::audio::AudioClip::LoadWav(file);
            break;
        case AssetType::View:
            CheckViewAsset(file, false);
            break;
        case AssetType::Scene:
            CheckViewAsset(file, true);
            break;
        case AssetType::Text:
            ReadBytes(file);
            break;
        case AssetType::Font:
            engine::ui::Font::Load(file);
            break;
        case AssetType::SpriteAtlas:
            break;  // loaded with its texture beforehand
    }
}

// The texture an atlas index names (a plain file name beside it, as the atlas loader checks).
fs::path AtlasTexture(const fs::path& indexFile) {
    // Parses with exceptions on, so bad JSON or a missing "texture" throws and becomes a fault of
    // the atlas. Called after the atlas has loaded.
    const json doc = json::parse(ReadBytes(indexFile));
    return indexFile.parent_path() / doc.at("texture").get<std::string>();
}

// A file that passed the name checks, kept until all roots are walked so that sorting and the
// duplicate check cover them together.
struct Listed {
    std::string key;
    fs::path file;
    AssetType type;
    std::string pathPrefix;  // the folder of the file's root below the content folder
};

}  // namespace

// Extensions are compared exactly, including case, so "a.PNG" and a name without an extension both
// end up as Text.
AssetType AssetTypeOfFile(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".png") return AssetType::Sprite;
    if (ext == engine::catalog::kSpriteAtlasExtension) return AssetType::SpriteAtlas;
    if (ext == engine::catalog::kSettingsExtension) return AssetType::Settings;
    // Clips the game addresses as ".mp3" are packaged as wave data, which the engine decodes.
    if (ext == ".wav" || ext == ".mp3") return AssetType::Audio;
    if (ext == ".ttf" || ext == ".otf") return AssetType::Font;
    // The packages address their view assets as ".prefab" as well.
    if (ext == engine::catalog::kViewAssetExtension || ext == ".prefab") return AssetType::View;
    if (ext == engine::catalog::kSceneExtension) return AssetType::Scene;
    return AssetType::Text;
}

// The same build with no generated roots.
engine::catalog::CatalogFile BuildShippedCatalog(const fs::path& contentDir) {
    return BuildShippedCatalog(contentDir, {});
}

// Has two ways to fail. A bad prefix, a missing folder or a filesystem error ends the build at
// once, since the walk cannot be completed; a problem with a single file is noted and the work
// goes on.
engine::catalog::CatalogFile BuildShippedCatalog(const fs::path& contentDir,
                                                 const std::vector<GeneratedRoot>& generated) {
    const fs::path root = contentDir / kCatalogFolder;
    std::vector<std::string> faults;
    auto fault = [&faults](const fs::path& file, const std::string& what) {
        faults.push_back(file.string() + ": " + what);
    };

    std::vector<Listed> files;
    std::vector<std::pair<fs::path, std::string>> roots{{root, std::string(kCatalogFolder)}};
    for (const GeneratedRoot& extra : generated) {
        // The prefix becomes the start of each entry's path, so it is checked before any folder is
        // walked.
        if (!engine::IsSafeRelativePath(extra.pathPrefix))
            throw CatalogBuildError(extra.folder.string() + ": \"" + extra.pathPrefix +
                                    "\" is not a relative path inside the content folder");
        roots.emplace_back(extra.folder, extra.pathPrefix);
    }
    for (const auto& [folder, prefix] : roots) {
        try {
            // This exception is not a filesystem_error, so the catch below lets it through
            // unchanged.
            if (!fs::is_directory(folder)) throw CatalogBuildError(folder.string() + ": no such folder");
            for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
                 ++it) {
                // Looks at the entry itself and not at a link's target, so a link to a folder is
                // reported as a link instead of being skipped as a folder. The iterator does not
                // enter linked folders by default.
                const fs::file_status status = it->symlink_status();
                if (fs::is_directory(status)) continue;
                // A link could lead the engine outside the content folder.
                if (fs::is_symlink(status)) {
                    fault(it->path(), "symbolic links are not listed; copy the file in");
                    continue;
                }
                if (!fs::is_regular_file(status)) {
                    fault(it->path(), "not a regular file");
                    continue;
                }
                // Relative to the root being walked, with forward slashes: Catalog/Assets/a.png
                // below the content folder gets the key "Assets/a.png".
                std::string key = it->path().lexically_relative(folder).generic_string();
                if (const std::string why = KeyFault(key); !why.empty()) {
                    fault(it->path(), why);
                    continue;
                }
                const AssetType type = AssetTypeOfFile(it->path());
                files.push_back({std::move(key), it->path(), type, prefix});
            }
        } catch (const fs::filesystem_error& e) {
            throw CatalogBuildError(folder.string() + ": " + e.what());
        }
    }
    // Directory order is unspecified, so sorting makes the output repeatable. It also puts equal
    // keys side by side, which the duplicate check below relies on.
    std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < files.size(); ++i)
        if (files[i].key == files[i - 1].key)
            fault(files[i].file, "the key is listed by " + files[i - 1].file.string() + " too");

    // Atlases first: their textures belong to them and are not sprites of their own.
    std::set<fs::path> textures;
    for (const Listed& f : files) {
        if (f.type != AssetType::SpriteAtlas) continue;
        try {
            engine::ui::SpriteAtlas::Load(f.file);
            // Normalized here and again at the lookup, so both spellings of a path match. If the
            // atlas fails to load, its texture stays an ordinary sprite, which does no harm
            // because the fault already stops the build.
            textures.insert(AtlasTexture(f.file).lexically_normal());
        } catch (const std::exception& e) {
            fault(f.file, e.what());
        }
    }

    engine::catalog::CatalogFile catalog;
    catalog.base = std::string(engine::catalog::kContentBase);
    for (const Listed& f : files) {
        if (textures.count(f.file.lexically_normal())) continue;
        try {
            CheckAsset(f.file, f.type);
        } catch (const std::exception& e) {
            fault(f.file, e.what());
            continue;
        }
        engine::catalog::CatalogEntry entry;
        entry.key = f.key;
        entry.type = f.type;
        // With the prefix "made/Art" and the key "Assets/a.png" the path is
        // "made/Art/Assets/a.png"; the key itself does not tell which root the file came from.
        entry.path = f.pathPrefix + "/" + f.key;
        catalog.entries.push_back(std::move(entry));
    }

    // Checked only after both passes, so atlas faults and those of other files appear in one
    // message, sorted to keep it the same from run to run.
    if (!faults.empty()) {
        std::sort(faults.begin(), faults.end());
        std::string message = "broken content in " + root.string() + ":";
        for (const std::string& line : faults) message += "\n  " + line;
        throw CatalogBuildError(message);
    }
    // The engine must accept what is shipped.
    try {
        // The parsed result is thrown away; the call is made for the exception it raises when the
        // written form is not acceptable.
        engine::catalog::ParseCatalog(engine::catalog::WriteCatalog(catalog), "shipped catalog");
    } catch (const std::exception& e) {
        throw CatalogBuildError(e.what());
    }
    return catalog;
}

void WriteShippedCatalog(const fs::path& contentDir, const fs::path& outFile,
                         const std::vector<GeneratedRoot>& generated) {
    // The build finishes or throws before the output is touched.
    const std::string text = engine::catalog::WriteCatalog(BuildShippedCatalog(contentDir, generated));
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up as a
    // failed write below.
    if (outFile.has_parent_path()) fs::create_directories(outFile.parent_path(), ec);
    // A build output: made again by the next build, so no flush to the disk.
    auto failure = engine::TryWriteFileAtomically(outFile, text, {engine::Durability::Unsynced});
    if (!failure) return;
    // The system's error text is added for a failed rename only; other steps get the plain
    // message.
    if (failure->step != "rename") throw CatalogBuildError(outFile.string() + ": cannot be written");
    throw CatalogBuildError(outFile.string() + ": cannot be written (" + failure->error.message() + ")");
}

}  // namespace tools::catalog_builder
