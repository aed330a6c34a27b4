/*
 * Unpacks a zip archive held in memory into a folder that appears under its final name only when
 * complete. The entry names are checked first, then the files are written to a temporary folder
 * beside the destination, and a rename puts that folder in place. A failure throws CatalogError,
 * and the guards on the stack close the archive and remove the temporary folder.
 */
#include "engine/catalog/bundle_archive.h"

#include <zip.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/catalog/catalog_format.h"

namespace engine::catalog {

namespace {

// zip_discard closes the archive without trying to write changes, which suits one opened
// read-only.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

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

// Beside the destination, so the final rename stays within one file system. The counter keeps
// unpacks that run at the same time in this process apart.
std::filesystem::path TempPathFor(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    return destination.parent_path() / (".unpack-" + destination.filename().string() + "-" +
                                        std::to_string(counter.fetch_add(1)));
}

}  // namespace

void UnpackBundle(std::string_view zipBytes, const std::filesystem::path& destination, const std::string& bundleName) {
    auto fail = [&](const std::string& what) -> void { throw CatalogError("bundle \"" + bundleName + "\": " + what); };
    std::error_code ec;
    // This function gives a folder its final name only by the last rename, so one that exists is
    // taken as complete.
    if (std::filesystem::exists(destination, ec)) return;

    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from zipBytes directly, so the bytes
    // must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        fail("cannot read the archive");
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail("not a zip archive (" + text + ")");
    }
    zip_error_fini(&error);

    // Every name is checked before anything is written.
    struct Item {
        zip_uint64_t index;
        std::string name;
        bool directory;
        zip_uint64_t size;
    };
    std::vector<Item> items;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            fail("unreadable entry " + std::to_string(i));
        }
        std::string name = st.name;
        // A trailing slash marks a folder entry: "art/" is checked and kept as "art".
        bool directory = !name.empty() && name.back() == '/';
        std::string path = directory ? name.substr(0, name.size() - 1) : name;
        if (!IsSafeRelativePath(path)) fail("unsafe entry name \"" + name + "\"");
        // An entry without a size counts as 0, so the first byte it delivers fails the check in
        // the write loop.
        zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        total += size;
        if (total > kMaxUnpackedBundleBytes) fail("unpacks to more than the allowed size");
        items.push_back({static_cast<zip_uint64_t>(i), std::move(path), directory, size});
    }

    std::filesystem::create_directories(destination.parent_path(), ec);
    if (ec) fail("cannot create " + destination.parent_path().string() + ": " + ec.message());
    TempFolder temp{TempPathFor(destination)};
    // The counter starts at 0 in each process, so a folder left by an earlier run may have this
    // name.
    std::filesystem::remove_all(temp.path, ec);
    std::filesystem::create_directories(temp.path, ec);
    if (ec) fail("cannot create " + temp.path.string() + ": " + ec.message());

    std::vector<char> buffer(64 * 1024);
    for (const auto& item : items) {
        auto target = temp.path / std::filesystem::path(item.name);
        if (item.directory) {
            std::filesystem::create_directories(target, ec);
            if (ec) fail("cannot create " + item.name + ": " + ec.message());
            continue;
        }
        // An archive need not list its folders, so each file makes its own.
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) fail("cannot create the folder of " + item.name + ": " + ec.message());
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive.get(), item.index, 0));
        if (!in) fail("cannot open entry \"" + item.name + "\"");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) fail("cannot write " + item.name);
        std::uint64_t written = 0;
        for (;;) {
            zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0) fail("damaged entry \"" + item.name + "\"");
            if (n == 0) break;
            written += static_cast<std::uint64_t>(n);
            // Tested before the write, so no more than the declared size reaches the file.
            if (written > item.size) fail("entry \"" + item.name + "\" is larger than it says");
            out.write(buffer.data(), n);
        }
        // Closing flushes the last bytes, so a full disk may show only in the test after it.
        out.close();
        if (!out) fail("cannot write " + item.name);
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
