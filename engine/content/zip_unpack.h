#pragma once
// Unpacking zip archives from outside the program into a folder. The archive's limits bound what
// it unpacks to, and entry names are checked before anything is written.
#include <filesystem>

#include "engine/content/zip_archive.h"

namespace engine {

// An entry name that stays inside the folder it unpacks into: a safe relative path
// (IsSafeRelativePath), a folder's trailing "/" aside.
bool IsSafeZipEntryName(const ZipArchive::Entry& entry);

// The first entry whose name is not safe, or null.
const ZipArchive::Entry* FindUnsafeZipEntry(const ZipArchive& archive);

// Every entry under `folder` (made if missing), keeping its path inside the archive. An unsafe
// entry name refuses the archive before anything is written: ZipArchiveError
// "<label>: unsafe entry name "<name>"". A damaged entry or a file that cannot be written throws
// ZipArchiveError too, a folder that cannot be made std::filesystem::filesystem_error; the
// folder may then hold part of the archive.
void UnpackZip(const ZipArchive& archive, const std::filesystem::path& folder);

// One entry's bytes to `file`, created or truncated; ZipArchiveError as UnpackZip.
void UnpackZipEntry(const ZipArchive& archive, const ZipArchive::Entry& entry,
                    const std::filesystem::path& file);

}  // namespace engine
