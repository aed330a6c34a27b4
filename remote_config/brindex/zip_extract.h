#pragma once
// Unpacking of the table archives. Entry names and sizes come from files that may have been
// tampered with, so an entry that would land outside its folder, or sizes beyond the limits,
// refuse the whole archive before anything is written; an entry that inflates past the size its
// header claims is refused as soon as it does.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Infrastructure::Brindex::ArchCode::Brindex {

// The archive cannot be read, or holds an entry it may not.
class ZipExtractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipExtract {
public:
    ZipExtract() = delete;

    // Far above any table, far below what a small hostile archive could fill a device with.
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{32} << 20;
    static constexpr std::uint64_t kMaxTotalBytes = std::uint64_t{128} << 20;

    // Every entry under `folder`, keeping its path inside the archive. Refuses an archive with
    // an absolute entry path or one with an empty, "." or ".." part, a backslash, a NUL or a drive
    // prefix.
    // Throws ZipExtractError; the folder may then hold part of the archive.
    static void ExtractTree(const std::string& archive, const std::string& folder);
    // The entry named `entryName` to folder/entryName, through a temporary file; every entry of
    // the archive must be a plain file name. False when the archive has no such entry. Throws
    // ZipExtractError, leaving folder/entryName absent.
    static bool ExtractEntry(const std::string& archive, const std::string& entryName,
                             const std::string& folder);
    // True when `folder` holds a file for every file entry of the archive, not empty where the
    // entry is not (the file's content is not compared: tables may be edited in place). A missing
    // or unreadable archive leaves only the folder to look for.
    static bool IsUnpackedIn(const std::string& archive, const std::string& folder);
    // Opens the archive and reads every entry through (checking each CRC and the limits); the
    // reason in `error` when it fails.
    static bool IsReadable(const std::string& archive, std::string* error = nullptr);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
