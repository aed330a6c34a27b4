#include "remote_config/drosk/file_record_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Infrastructure::Drosk::ArchCode {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(std::string("FileRecordQueue: write failed: ") + std::strerror(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

std::size_t ReadAt(int fd, std::uint8_t* into, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(std::string("FileRecordQueue: read failed: ") + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::int64_t FileLength(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail(std::string("FileRecordQueue: stat failed: ") + std::strerror(errno));
    return st.st_size;
}

}  // namespace

FileRecordQueue::FileRecordQueue(std::filesystem::path fileName, int recordSize, int maxRecords)
    : fileName_(std::move(fileName)) {
    if (recordSize < 1 || recordSize > 32767 || maxRecords < 1 || maxRecords > 32767)
        Fail("FileRecordQueue: slot size and count must be 1 to 32767");
    header_.recSize = static_cast<std::int16_t>(recordSize);
    header_.recMax = static_cast<std::int16_t>(maxRecords);
    scratch_.resize(static_cast<std::size_t>(recordSize));

    fd_ = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail("Cannot open file: " + fileName_.string());
    try {
        std::array<std::uint8_t, HEADER_SIZE> bytes{};
        if (ReadAt(fd_, bytes.data(), bytes.size(), 0) < bytes.size()) {
            WriteHeader();
            return;
        }
        const RecHeader stored = FromBytes(bytes.data());
        if (stored.recSize != header_.recSize || stored.recMax != header_.recMax) {
            ClearLocked();
            return;
        }
        // Counters outside the ring would send every later read and write astray; the file is
        // kept as it is for whoever looks at it.
        if (stored.recCount < 0 || stored.recCount > stored.recMax || stored.recFirst < 0 ||
            stored.recFirst >= stored.recMax || stored.recLast < 0 || stored.recLast >= stored.recMax ||
            (stored.recCount == 0 && stored.recFirst != stored.recLast))
            Fail("FileRecordQueue: damaged header: " + fileName_.string());
        header_.recCount = stored.recCount;
        header_.recFirst = stored.recFirst;
        header_.recLast = stored.recLast;
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

FileRecordQueue::~FileRecordQueue() {
    if (fd_ >= 0) ::close(fd_);
}

std::array<std::uint8_t, FileRecordQueue::HEADER_SIZE> FileRecordQueue::GetBytes(const RecHeader& header) {
    const std::int16_t fields[8] = {header.sign,     header.recSize, header.recMax,    header.recCount,
                                    header.recFirst, header.recLast, header.reserved1, header.reserved2};
    std::array<std::uint8_t, HEADER_SIZE> bytes{};
    for (int i = 0; i < 8; ++i) {
        const auto v = static_cast<std::uint16_t>(fields[i]);
        bytes[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

RecHeader FileRecordQueue::FromBytes(const std::uint8_t* bytes) {
    auto field = [bytes](int i) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i]) |
                                         static_cast<std::uint16_t>(bytes[2 * i + 1] << 8));
    };
    RecHeader h;
    h.sign = field(0);
    h.recSize = field(1);
    h.recMax = field(2);
    h.recCount = field(3);
    h.recFirst = field(4);
    h.recLast = field(5);
    h.reserved1 = field(6);
    h.reserved2 = field(7);
    return h;
}

int FileRecordQueue::SlotsFor(std::size_t bytes) const {
    const std::size_t size = static_cast<std::size_t>(header_.recSize);
    const std::size_t n = (bytes + 1 + size - 1) / size;
    return n > static_cast<std::size_t>(header_.recMax) ? header_.recMax + 1 : static_cast<int>(n);
}

std::int64_t FileRecordQueue::SlotOffset(int slot) const {
    return HEADER_SIZE + static_cast<std::int64_t>(slot) * header_.recSize;
}

bool FileRecordQueue::ReadSlot(int slot, std::uint8_t* into) const {
    const auto size = static_cast<std::size_t>(header_.recSize);
    const std::size_t got = ReadAt(fd_, into, size, SlotOffset(slot));
    if (got < size) std::memset(into + got, 0, size - got);
    return got == size;
}

void FileRecordQueue::WriteHeader() {
    const auto bytes = GetBytes(header_);
    WriteAll(fd_, bytes.data(), bytes.size(), 0);
}

void FileRecordQueue::Require(const char* operation) const {
    if (fd_ < 0) Fail(std::string("FileRecordQueue::") + operation + ": file not open");
}

void FileRecordQueue::RemoveOne() {
    if (header_.recCount < 1) return;
    // A damaged ring may have no slot that ends a record: never walk it more than once round,
    // and change nothing when it cannot be walked.
    int first = header_.recFirst;
    for (int walked = 0;; ++walked) {
        if (walked >= header_.recMax) Fail("FileRecordQueue::RemoveRecord: loop record");
        ReadSlot(first, scratch_.data());
        first = Next(first);
        if (scratch_.back() == 0) break;
    }
    header_.recFirst = static_cast<std::int16_t>(first);
    --header_.recCount;
}

void FileRecordQueue::WriteRecord(std::string_view record) {
    Require("WriteRecord");
    const int n = SlotsFor(record.size());
    if (n > header_.recMax) Fail("FileRecordQueue::WriteRecord: record too long");

    std::lock_guard guard(lock_);
    const RecHeader before = header_;
    try {
        int slot = header_.recLast;
        for (int i = 0; i < n; ++i) {
            if (slot == header_.recFirst && header_.recCount > 0) RemoveOne();
            slot = Next(slot);
        }
    } catch (...) {
        header_ = before;
        throw;
    }
    if (header_.recCount == 0) header_.recFirst = header_.recLast;

    std::vector<std::uint8_t> large;
    std::uint8_t* bytes;
    const auto size = static_cast<std::size_t>(header_.recSize);
    if (n == 1) {
        std::fill(scratch_.begin(), scratch_.end(), 0);
        bytes = scratch_.data();
    } else {
        large.assign(size * static_cast<std::size_t>(n), 0);
        bytes = large.data();
    }
    std::memcpy(bytes, record.data(), record.size());
    for (int i = 0; i < n; ++i) {
        WriteAll(fd_, bytes + size * static_cast<std::size_t>(i), size, SlotOffset(header_.recLast));
        header_.recLast = static_cast<std::int16_t>(Next(header_.recLast));
    }
    ++header_.recCount;
    WriteHeader();
}

std::optional<std::vector<std::string>> FileRecordQueue::FetchRecord(int count, bool remove) {
    Require("FetchRecord");
    std::lock_guard guard(lock_);
    if (count < 1 || header_.recCount < 1) return std::nullopt;
    const int wanted = std::min<int>(count, header_.recCount);
    const auto size = static_cast<std::size_t>(header_.recSize);

    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(wanted));
    std::vector<std::uint8_t> buffer;
    int position = header_.recFirst;
    for (int r = 0; r < wanted; ++r) {
        buffer.clear();
        for (int walked = 0;; ++walked) {
            if (walked >= header_.recMax)
                throw std::runtime_error("FileRecordQueue::FetchRecord: loop record");
            buffer.resize(buffer.size() + size);
            std::uint8_t* slotBytes = buffer.data() + buffer.size() - size;
            if (!ReadSlot(position, slotBytes))
                throw std::runtime_error("FileRecordQueue::FetchRecord: file truncated");
            if (slotBytes[size - 1] == 0) break;
            position = Next(position);
            if (position == header_.recLast)
                throw std::runtime_error("FileRecordQueue::FetchRecord: loop record");
        }
        // The text ends at the first zero byte of the record's last slot.
        const std::size_t lastSlot = buffer.size() - size;
        const auto zero = std::find(buffer.begin() + static_cast<std::ptrdiff_t>(lastSlot), buffer.end(), 0);
        records.emplace_back(buffer.begin(), zero);
        position = Next(position);
    }
    if (remove) {
        header_.recFirst = static_cast<std::int16_t>(position);
        header_.recCount = static_cast<std::int16_t>(header_.recCount - wanted);
        if (header_.recCount == 0) header_.recFirst = header_.recLast = 0;
        WriteHeader();
    }
    return records;
}

void FileRecordQueue::RemoveRecord(int count) {
    Require("RemoveRecord");
    std::lock_guard guard(lock_);
    for (int i = 0; i < count; ++i) RemoveOne();
    if (header_.recCount == 0) header_.recFirst = header_.recLast = 0;
    WriteHeader();
}

int FileRecordQueue::RecordCount() const {
    std::lock_guard guard(lock_);
    return header_.recCount;
}

int FileRecordQueue::Capacity() const {
    std::lock_guard guard(lock_);
    if (fd_ < 0) return 0;
    return static_cast<int>((FileLength(fd_) - HEADER_SIZE) / header_.recSize);
}

void FileRecordQueue::ClearLocked() {
    header_.recCount = header_.recFirst = header_.recLast = 0;
    WriteHeader();
    if (::ftruncate(fd_, HEADER_SIZE) != 0)
        Fail(std::string("FileRecordQueue: truncate failed: ") + std::strerror(errno));
}

void FileRecordQueue::ClearAll() {
    Require("ClearAll");
    std::lock_guard guard(lock_);
    ClearLocked();
}

void FileRecordQueue::RemoveFile() {
    std::lock_guard guard(lock_);
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::error_code ignored;
    std::filesystem::remove(fileName_, ignored);
}

}  // namespace Infrastructure::Drosk::ArchCode
