#include "remote_config/brindex/zip_extract.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/content/zip_archive.h"
#include "engine/content/zip_unpack.h"
#include "engine/file_name.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;

namespace {

constexpr engine::ZipLimits kLimits{ZipExtract::kMaxEntryBytes, ZipExtract::kMaxTotalBytes};

engine::ZipArchive OpenArchive(const std::string& path) {
    try {
        return engine::ZipArchive::Open(path, kLimits);
    } catch (const engine::ZipArchiveError& e) {
        throw ZipExtractError(e.what());
    }
}

// Runs `step`, reporting a fault of the archive as the unpacker's own error.
template <class Step>
void Unzipping(Step&& step) {
    try {
        step();
    } catch (const engine::ZipArchiveError& e) {
        throw ZipExtractError(e.what());
    }
}

}  // namespace

void ZipExtract::ExtractTree(const std::string& archive, const std::string& folder) {
    engine::ZipArchive zip = OpenArchive(archive);
    if (const auto* unsafe = engine::FindUnsafeZipEntry(zip))
        throw ZipExtractError("archive " + archive + " has a refused entry: " + unsafe->name);
    try {
        Unzipping([&] { engine::UnpackZip(zip, folder); });
    } catch (const fs::filesystem_error& e) {
        throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
    }
}

bool ZipExtract::ExtractEntry(const std::string& archive, const std::string& entryName,
                              const std::string& folder) {
    if (!engine::IsPlainFileName(entryName)) throw ZipExtractError("refused entry name: " + entryName);
    engine::ZipArchive zip = OpenArchive(archive);
    for (const auto& entry : zip.Entries())
        if (!engine::IsPlainFileName(entry.name))
            throw ZipExtractError("archive " + archive + " has a refused entry: " + entry.name);
    for (const auto& entry : zip.Entries()) {
        if (entry.name != entryName) continue;
        const fs::path target = fs::path(folder) / entryName;
        engine::AtomicWrite how;
        how.durability = engine::Durability::Unsynced;  // unpacked again from the archive
        (how.temporary = target) += ".unzipping";
        try {
            fs::create_directories(folder);
            Unzipping([&] {
                engine::WriteFileAtomically(
                    target,
                    [&](int fd, const fs::path& temporary) {
                        zip.Read(entry,
                                 [&](std::string_view block) { engine::WriteAll(fd, block, temporary); });
                    },
                    how);
            });
        } catch (const fs::filesystem_error& e) {
            throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
        }
        return true;
    }
    return false;
}

bool ZipExtract::IsUnpackedIn(const std::string& archive, const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    std::optional<engine::ZipArchive> zip;
    try {
        zip.emplace(OpenArchive(archive));
    } catch (const std::exception&) {
        return true;
    }
    for (const auto& entry : zip->Entries()) {
        if (entry.IsFolder() || !engine::IsSafeZipEntryName(entry)) continue;
        const fs::path file = fs::path(folder) / entry.name;
        if (!fs::is_regular_file(file, ec)) return false;
        if (entry.size > 0 && fs::file_size(file, ec) == 0) return false;
    }
    return true;
}

bool ZipExtract::IsReadable(const std::string& archive, std::string* error) {
    try {
        engine::ZipArchive zip = OpenArchive(archive);
        for (const auto& entry : zip.Entries())
            if (!entry.IsFolder()) zip.Read(entry, [](std::string_view) {});
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
