/*
 * Reads zip archives through libzip and holds them to size limits twice. The constructor lists the
 * entries and checks the claimed sizes, so both factories refuse an oversized archive before
 * anything is inflated. Read then counts the real bytes against the claim that passed.
 */
#include "engine/content/zip_archive.h"

#include <zip.h>

#include <utility>

namespace engine {

struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    // Discards rather than closes, as the archive is only read and has no changes to write back.
    ~Handle() {
        if (zip) zip_discard(zip);
    }
};

namespace {

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The text belongs to the error object, so it is copied before the object is released.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

ZipArchive ZipArchive::Open(const std::filesystem::path& file, ZipLimits limits, bool checkConsistency) {
    int code = 0;
    auto handle = std::make_unique<Handle>();
    handle->zip = zip_open(file.c_str(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &code);
    if (!handle->zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        throw ZipArchiveError("cannot open archive " + file.string() + ": " + ErrorText(error));
    }
    return ZipArchive(std::move(handle), limits, file.string());
}

ZipArchive ZipArchive::FromBytes(std::string_view bytes, ZipLimits limits, std::string label,
                                 bool checkConsistency) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw ZipArchiveError(label + ": cannot read the archive (" + ErrorText(error) + ")");
    auto handle = std::make_unique<Handle>();
    handle->zip = zip_open_from_source(source, ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &error);
    if (!handle->zip) {
        // An archive that opens takes over the source; after a failure it is still ours to free.
        zip_source_free(source);
        throw ZipArchiveError(label + ": not a zip archive (" + ErrorText(error) + ")");
    }
    zip_error_fini(&error);
    return ZipArchive(std::move(handle), limits, std::move(label));
}

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, ZipLimits limits, std::string label)
    : handle_(std::move(handle)), label_(std::move(label)) {
    const zip_int64_t count = zip_get_num_entries(handle_->zip, 0);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME))
            throw ZipArchiveError(label_ + ": cannot read entry " + std::to_string(i));
        // An entry without a stated size counts as 0 bytes, so Read refuses it at its first byte.
        Entry entry{static_cast<std::uint64_t>(i), st.name, (st.valid & ZIP_STAT_SIZE) ? st.size : 0};
        if (entry.size > limits.maxEntryBytes)
            throw ZipArchiveError(label_ + ": entry \"" + entry.name + "\" unpacks to more than " +
                                  std::to_string(limits.maxEntryBytes) + " bytes");
        // Subtracting avoids the overflow that `total + entry.size` could have; `total` never
        // exceeds the limit, so the difference cannot wrap.
        if (entry.size > limits.maxTotalBytes - total)
            throw ZipArchiveError(label_ + ": unpacks to more than " + std::to_string(limits.maxTotalBytes) +
                                  " bytes");
        total += entry.size;
        entries_.push_back(std::move(entry));
    }
}

// Defaulted here because the header only declares Handle, and destroying it needs the full type.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

void ZipArchive::Read(const Entry& entry, const std::function<void(std::string_view block)>& sink) const {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(handle_->zip, entry.index, 0));
    if (!file)
        throw ZipArchiveError(label_ + ": cannot open entry \"" + entry.name +
                              "\": " + zip_strerror(handle_->zip));
    std::string block(kBlockBytes, '\0');
    std::uint64_t read = 0;
    for (;;) {
        // One byte past the claim is enough to know the header lies; never inflate more.
        const std::uint64_t remaining = entry.size - read;
        // A claim of 1000 asks for 1001 bytes; if all 1001 arrive, the entry is refused before
        // `sink` sees that block. An honest entry ends with a read that returns 0, which is also
        // where libzip reports a wrong CRC. The extra byte still fits, since `remaining` is below
        // the block size here.
        const std::uint64_t want = remaining >= kBlockBytes ? kBlockBytes : remaining + 1;
        const zip_int64_t n = zip_fread(file.get(), block.data(), want);
        if (n < 0)
            throw ZipArchiveError(label_ + ": entry \"" + entry.name +
                                  "\" is damaged: " + zip_file_strerror(file.get()));
        if (n == 0) return;
        read += static_cast<std::uint64_t>(n);
        if (read > entry.size)
            throw ZipArchiveError(label_ + ": entry \"" + entry.name + "\" is larger than it says");
        sink(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
}

}  // namespace engine
