#pragma once
// Zip archives from outside the program (downloads, packaged files), read within size limits.
// The sizes in an archive's headers are only claims: each entry is counted while it inflates and
// refused one byte past its claim, so a small archive never unpacks to more than its limits.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The archive cannot be read, is damaged, or passes its limits.
class ZipArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ZipLimits {
    std::uint64_t maxEntryBytes = 0;
    std::uint64_t maxTotalBytes = 0;
};

class ZipArchive {
public:
    struct Entry {
        std::uint64_t index = 0;
        std::string name;        // as stored; a folder's ends with "/"
        std::uint64_t size = 0;  // unpacked size as the headers claim it
        bool IsFolder() const { return !name.empty() && name.back() == '/'; }
    };

    // Both refuse an archive that cannot be opened, an entry that cannot be listed, and claimed
    // sizes beyond the limits, with ZipArchiveError naming the file or `label`. With
    // `checkConsistency` the local headers must agree with the central directory as well (some
    // archivers, CMake's among them, write archives that fail this).
    static ZipArchive Open(const std::filesystem::path& file, ZipLimits limits,
                           bool checkConsistency = false);
    // `bytes` must outlive the archive.
    static ZipArchive FromBytes(std::string_view bytes, ZipLimits limits, std::string label,
                                bool checkConsistency = false);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    const std::string& Label() const { return label_; }
    const std::vector<Entry>& Entries() const { return entries_; }

    // Inflates the entry into `sink` block by block; the CRC is checked at its end. Throws
    // ZipArchiveError when the entry is damaged or larger than it claims; exceptions from `sink`
    // pass through.
    void Read(const Entry& entry, const std::function<void(std::string_view block)>& sink) const;

private:
    struct Handle;
    ZipArchive(std::unique_ptr<Handle> handle, ZipLimits limits, std::string label);

    std::unique_ptr<Handle> handle_;
    std::string label_;
    std::vector<Entry> entries_;
};

}  // namespace engine
