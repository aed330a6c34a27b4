#include "remote_config/brindex/zip_extract.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "core/file_name.h"
#include "engine/content/zip_archive.h"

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

// Writes the entry to `target`.
void Write(const engine::ZipArchive& zip, const engine::ZipArchive::Entry& entry, const fs::path& target) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) throw ZipExtractError("cannot write " + target.string());
    try {
        zip.Read(entry, [&](std::string_view block) {
            if (!out.write(block.data(), static_cast<std::streamsize>(block.size())))
                throw ZipExtractError("cannot write " + target.string());
        });
    } catch (const engine::ZipArchiveError& e) {
        throw ZipExtractError(e.what());
    }
    out.close();
    if (!out) throw ZipExtractError("cannot write " + target.string());
}

// A relative path whose every part is a plain name; a trailing "/" marks a folder.
bool IsSafeEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.back() == '/') name.remove_suffix(1);
    if (name.empty()) return false;
    while (true) {
        auto slash = name.find('/');
        if (!core::IsPlainFileName(name.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

}  // namespace

void ZipExtract::ExtractTree(const std::string& archive, const std::string& folder) {
    engine::ZipArchive zip = OpenArchive(archive);
    for (const auto& entry : zip.Entries())
        if (!IsSafeEntryPath(entry.name))
            throw ZipExtractError("archive " + archive + " has a refused entry: " + entry.name);
    try {
        fs::create_directories(folder);
        for (const auto& entry : zip.Entries()) {
            fs::path target = fs::path(folder) / entry.name;
            if (entry.IsFolder()) {
                fs::create_directories(target);
                continue;
            }
            fs::create_directories(target.parent_path());
            Write(zip, entry, target);
        }
    } catch (const fs::filesystem_error& e) {
        throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
    }
}

bool ZipExtract::ExtractEntry(const std::string& archive, const std::string& entryName,
                              const std::string& folder) {
    if (!core::IsPlainFileName(entryName)) throw ZipExtractError("refused entry name: " + entryName);
    engine::ZipArchive zip = OpenArchive(archive);
    for (const auto& entry : zip.Entries())
        if (!core::IsPlainFileName(entry.name))
            throw ZipExtractError("archive " + archive + " has a refused entry: " + entry.name);
    for (const auto& entry : zip.Entries()) {
        if (entry.name != entryName) continue;
        fs::path target = fs::path(folder) / entryName;
        fs::path part = target;
        part += ".unzipping";
        std::error_code ec;
        try {
            fs::create_directories(folder);
            Write(zip, entry, part);
            fs::rename(part, target);
        } catch (const fs::filesystem_error& e) {
            fs::remove(part, ec);
            throw ZipExtractError(std::string("cannot unpack ") + archive + ": " + e.what());
        } catch (...) {
            fs::remove(part, ec);
            throw;
        }
        return true;
    }
    return false;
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
