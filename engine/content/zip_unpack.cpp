/*
 * Writes an archive's entries to disk, streaming each file block by block from Read so that none
 * is held in memory whole. UnpackZip checks all names first, then makes folders and passes file
 * entries to UnpackZipEntry.
 */
#include "engine/content/zip_unpack.h"

#include <fstream>
#include <string>
#include <string_view>

#include "engine/file_name.h"

namespace engine {

namespace fs = std::filesystem;

bool IsSafeZipEntryName(const ZipArchive::Entry& entry) {
    std::string_view name = entry.name;
    // "art/" is checked as "art", because the path check refuses a trailing slash.
    if (entry.IsFolder()) name.remove_suffix(1);
    return IsSafeRelativePath(name);
}

const ZipArchive::Entry* FindUnsafeZipEntry(const ZipArchive& archive) {
    for (const auto& entry : archive.Entries())
        if (!IsSafeZipEntryName(entry)) return &entry;
    return nullptr;
}

void UnpackZipEntry(const ZipArchive& archive, const ZipArchive::Entry& entry, const fs::path& file) {
    auto cannotWrite = [&] { return ZipArchiveError("cannot write " + file.string()); };
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw cannotWrite();
    archive.Read(entry, [&](std::string_view block) {
        if (!out.write(block.data(), static_cast<std::streamsize>(block.size()))) throw cannotWrite();
    });
    // Buffered bytes may reach the disk only now, so a failed write can first show after the
    // close.
    out.close();
    if (!out) throw cannotWrite();
}

void UnpackZip(const ZipArchive& archive, const fs::path& folder) {
    if (const auto* unsafe = FindUnsafeZipEntry(archive))
        throw ZipArchiveError(archive.Label() + ": unsafe entry name \"" + unsafe->name + "\"");
    fs::create_directories(folder);
    for (const auto& entry : archive.Entries()) {
        const fs::path target = folder / fs::path(entry.name);
        if (entry.IsFolder()) {
            fs::create_directories(target);
            continue;
        }
        // An archive need not list a file's folders, or may list them later.
        fs::create_directories(target.parent_path());
        UnpackZipEntry(archive, entry, target);
    }
}

}  // namespace engine
