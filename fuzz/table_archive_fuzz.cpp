// Feeds arbitrary bytes, as a downloaded table archive, to the table unpacker: one named table
// (ExtractEntry, as the table managers install a download) and the whole tree (ExtractTree, as the
// packaged archive is unpacked). Each either succeeds or throws ZipExtractError; nothing lands
// outside the target folder, nothing but plain files and folders is made, what is unpacked stays
// within the limits, and a refused single table leaves no file. Anything else, or a crash, is a
// fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "remote_config/brindex/zip_extract.h"

namespace {

namespace fs = std::filesystem;
using Infrastructure::Brindex::ArchCode::Brindex::ZipExtract;
using Infrastructure::Brindex::ArchCode::Brindex::ZipExtractError;

void Check(bool holds) {
    if (!holds) std::abort();
}

// A folder of this run: the archive, and the folders it unpacks into; gone when the fuzzer ends.
struct Scratch {
    fs::path root;
    Scratch() {
        const fs::path dir = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = dir / ("table_archive_fuzz-" + std::to_string(::getpid()));
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const fs::path& Root() {
    static const Scratch scratch;
    return scratch.root;
}

// What lies under `folder`: only plain files and folders, within the total limit.
void CheckTree(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return;
    std::uintmax_t total = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        Check(fs::is_regular_file(status) || fs::is_directory(status));
        if (fs::is_regular_file(status)) total += it->file_size(ec);
    }
    Check(total <= ZipExtract::kMaxTotalBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(Root(), ec);
    const fs::path inside = Root() / "InitConfig";
    fs::create_directories(inside);
    const fs::path archive = inside / "download.zip";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::string why;
    const bool readable = ZipExtract::IsReadable(archive.string(), &why);
    Check(readable || !why.empty());

    const fs::path tables = inside / "Temp";
    bool extracted = false;
    try {
        extracted = ZipExtract::ExtractEntry(archive.string(), "config_items.csv", tables.string());
    } catch (const ZipExtractError&) {
        Check(!fs::exists(tables / "config_items.csv", ec));
    }
    if (extracted) Check(fs::is_regular_file(tables / "config_items.csv", ec));
    CheckTree(tables);

    const fs::path tree = inside / "RemoteCSV";
    try {
        ZipExtract::ExtractTree(archive.string(), tree.string());
    } catch (const ZipExtractError&) {
    }
    CheckTree(tree);

    // Nothing but the archive and the two folders beside it, nothing above them.
    for (const auto& entry : fs::directory_iterator(Root(), ec)) Check(entry.path() == inside);
    for (const auto& entry : fs::directory_iterator(inside, ec))
        Check(entry.path() == archive || entry.path() == tables || entry.path() == tree);
    return 0;
}
