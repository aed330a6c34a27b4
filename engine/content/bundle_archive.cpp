#include "engine/content/bundle_archive.h"

#include <atomic>
#include <fstream>
#include <system_error>

#include "engine/content/catalog_format.h"
#include "engine/content/zip_archive.h"

namespace engine::catalog {

namespace {

// Removes the temporary folder unless the unpack completed.
struct TempFolder {
    std::filesystem::path path;
    bool keep = false;
    ~TempFolder() {
        if (keep) return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path TempPathFor(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    return destination.parent_path() /
           (".unpack-" + destination.filename().string() + "-" + std::to_string(counter.fetch_add(1)));
}

// Runs `step`, reporting a fault of the archive as the catalog's own error.
template <class Step>
auto Unzipping(Step&& step) {
    try {
        return step();
    } catch (const ZipArchiveError& e) {
        throw CatalogError(e.what());
    }
}

// The entry's path without the trailing "/" of a folder.
std::string PathOf(const ZipArchive::Entry& entry) {
    return entry.IsFolder() ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
}

}  // namespace

void UnpackBundle(std::string_view zipBytes, const std::filesystem::path& destination,
                  const std::string& bundleName) {
    const std::string label = "bundle \"" + bundleName + "\"";
    auto fail = [&](const std::string& what) -> void { throw CatalogError(label + ": " + what); };
    std::error_code ec;
    if (std::filesystem::exists(destination, ec)) return;

    const auto archive = Unzipping([&] {
        return ZipArchive::FromBytes(zipBytes, {kMaxBundleEntryBytes, kMaxUnpackedBundleBytes}, label,
                                     /*checkConsistency=*/true);
    });
    // Every name is checked before anything is written.
    for (const auto& entry : archive.Entries())
        if (!IsSafeRelativePath(PathOf(entry))) fail("unsafe entry name \"" + entry.name + "\"");

    std::filesystem::create_directories(destination.parent_path(), ec);
    if (ec) fail("cannot create " + destination.parent_path().string() + ": " + ec.message());
    TempFolder temp{TempPathFor(destination)};
    std::filesystem::remove_all(temp.path, ec);
    std::filesystem::create_directories(temp.path, ec);
    if (ec) fail("cannot create " + temp.path.string() + ": " + ec.message());

    for (const auto& entry : archive.Entries()) {
        const std::string name = PathOf(entry);
        auto target = temp.path / std::filesystem::path(name);
        if (entry.IsFolder()) {
            std::filesystem::create_directories(target, ec);
            if (ec) fail("cannot create " + name + ": " + ec.message());
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) fail("cannot create the folder of " + name + ": " + ec.message());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) fail("cannot write " + name);
        Unzipping([&] {
            archive.Read(entry, [&](std::string_view block) {
                if (!out.write(block.data(), static_cast<std::streamsize>(block.size())))
                    fail("cannot write " + name);
            });
        });
        out.close();
        if (!out) fail("cannot write " + name);
    }

    std::filesystem::rename(temp.path, destination, ec);
    if (ec) {
        // Another unpack of the same bundle got there first; its copy is as good as ours.
        if (std::filesystem::exists(destination)) return;
        fail("cannot move the unpacked files into place: " + ec.message());
    }
    temp.keep = true;
}

}  // namespace engine::catalog
