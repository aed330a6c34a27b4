#include "engine/content/bundle_archive.h"

#include <atomic>
#include <system_error>

#include "engine/content/catalog_format.h"
#include "engine/content/zip_archive.h"
#include "engine/content/zip_unpack.h"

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
    if (const auto* unsafe = FindUnsafeZipEntry(archive)) fail("unsafe entry name \"" + unsafe->name + "\"");

    std::filesystem::create_directories(destination.parent_path(), ec);
    if (ec) fail("cannot create " + destination.parent_path().string() + ": " + ec.message());
    TempFolder temp{TempPathFor(destination)};
    std::filesystem::remove_all(temp.path, ec);
    try {
        Unzipping([&] { UnpackZip(archive, temp.path); });
    } catch (const std::filesystem::filesystem_error& e) {
        fail(e.what());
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
