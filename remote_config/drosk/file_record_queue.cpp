/*
 * Keeps text records in a ring of slots inside one file, with the ring's counters in header_ and a
 * copy of them in the file's first bytes. The constructor takes over the stored counters or starts
 * an empty ring; WriteRecord then appends at recLast, while FetchLocked and RemoveOne walk from
 * recFirst. The helpers named Locked take no lock themselves: their callers hold lock_, which is
 * not recursive, and the constructor needs none yet. Damage met on a walk leads to SetAsideLocked,
 * a failed read, write or sync to a thrown error.
 */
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

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace Infrastructure::Drosk::ArchCode {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped. The
        // explicit offset leaves the descriptor's file position out of it.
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

// Returns less than size only when the file ends first; callers use that to tell a missing header
// or a cut-off slot from a read error, which throws.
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

// fdatasync also flushes a grown file length, without which freshly appended slots could not be
// read back after a power cut.
void Sync(int fd) {
    if (::fdatasync(fd) != 0) Fail(std::string("FileRecordQueue: sync failed: ") + std::strerror(errno));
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
    // The destructor does not run for an object whose constructor throws, so the descriptor has to
    // be closed here.
    try {
        std::array<std::uint8_t, HEADER_SIZE> bytes{};
        if (ReadAt(fd_, bytes.data(), bytes.size(), 0) < bytes.size()) {
            // No sync: a new ring holds nothing to lose, a cut that loses its header leaves a
            // file that opens as a new ring again, and the first record's sync takes it along.
            WriteHeader();
            return;
        }
        const RecHeader stored = FromBytes(bytes.data());
        // Slot offsets depend on the slot size and the wrap on the slot count, so records laid out
        // with other values cannot be found again.
        if (stored.recSize != header_.recSize || stored.recMax != header_.recMax) {
            ClearLocked();
            return;
        }
        if (const char* why = Damage(stored, FileLength(fd_))) {
            SetAsideLocked(why);
            return;
        }
        header_.recCount = stored.recCount;
        header_.recFirst = stored.recFirst;
        header_.recLast = stored.recLast;
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

const char* FileRecordQueue::Damage(const RecHeader& stored, std::int64_t length) const {
    // An empty ring must have equal first and next slots. With records present, equal values mean
    // a full ring instead, so recCount is what tells the two apart.
    if (stored.recCount < 0 || stored.recCount > stored.recMax || stored.recFirst < 0 ||
        stored.recFirst >= stored.recMax || stored.recLast < 0 || stored.recLast >= stored.recMax ||
        (stored.recCount == 0 && stored.recFirst != stored.recLast))
        return "its counters lie outside the ring";
    if (stored.recCount == 0) return nullptr;
    // The records end before the next free slot, or wrap round after the ring's last slot: the
    // file reaches that far.
    const int end = stored.recFirst < stored.recLast ? stored.recLast : stored.recMax;
    // SlotOffset(end) is also the byte just past slot end - 1. With 1024-byte slots, first 0 and
    // next 3, the file must reach 16 + 3 * 1024 = 3088 bytes.
    if (length < SlotOffset(end)) return "it is shorter than its records";
    return nullptr;
}

void FileRecordQueue::SetAsideLocked(const std::string& why) {
    // What the file held stays beside it for whoever looks at it; the ring starts again empty.
    std::filesystem::path aside = fileName_;
    aside += ".bad";
    std::error_code ec;
    // The rename replaces an earlier ".bad" file, so the latest damaged ring is the one kept. fd_
    // still refers to the moved file until it is exchanged below.
    std::filesystem::rename(fileName_, aside, ec);
    int fresh = -1;
    if (!ec) {
        fresh = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // No new file: the damaged one goes back, to be emptied in place.
        if (fresh < 0) std::filesystem::rename(aside, fileName_, ec);
    }
    if (fresh >= 0) {
        ::close(fd_);
        fd_ = fresh;
        engine::SyncFolder(fileName_.parent_path());
    } else {
        // An empty path tells the message below that nothing was kept.
        aside.clear();
    }
    header_.recCount = header_.recFirst = header_.recLast = 0;
    WriteHeader();
    // Matters when the damaged file is emptied in place: its old slots are cut off. A fresh file
    // is already just the header long.
    if (::ftruncate(fd_, HEADER_SIZE) != 0)
        Fail(std::string("FileRecordQueue: truncate failed: ") + std::strerror(errno));
    Sync(fd_);
    engine::Debug::LogError(
        "FileRecordQueue: " + fileName_.string() + " is damaged (" + why + "); " +
        (aside.empty() ? std::string("its records are dropped") : "it was moved to " + aside.string()) +
        " and a new ring started");
}

FileRecordQueue::~FileRecordQueue() {
    if (fd_ >= 0) ::close(fd_);
}

// The bytes are split by hand so that the file does not depend on the machine's byte order: 30000
// is 0x7530 and is stored as 0x30, 0x75.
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
        // Joined as unsigned, then read as signed: 0xFF, 0xFF gives -1, which Damage rejects in a
        // counter.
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
    // Rounds up with one byte added for the closing zero. With 1024-byte slots, 1023 bytes take
    // (1023 + 1 + 1023) / 1024 = 1 slot and 1024 bytes take 2; an empty record still takes 1.
    const std::size_t n = (bytes + 1 + size - 1) / size;
    // Any count too large for the ring becomes recMax + 1, which fits an int and which WriteRecord
    // refuses.
    return n > static_cast<std::size_t>(header_.recMax) ? header_.recMax + 1 : static_cast<int>(n);
}

std::int64_t FileRecordQueue::SlotOffset(int slot) const {
    return HEADER_SIZE + static_cast<std::int64_t>(slot) * header_.recSize;
}

bool FileRecordQueue::ReadSlot(int slot, std::uint8_t* into) const {
    const auto size = static_cast<std::size_t>(header_.recSize);
    const std::size_t got = ReadAt(fd_, into, size, SlotOffset(slot));
    // The buffer is reused, so the part that was not read must not keep bytes of an earlier slot.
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

// Moves recFirst past the oldest record in memory only; the caller writes the header. Slots are
// read one by one because a record's length is stored nowhere: a slot whose last byte is zero ends
// it. An empty ring counts as success. Overwrites scratch_.
bool FileRecordQueue::RemoveOne() {
    if (header_.recCount < 1) return true;
    // A damaged ring may have no slot that ends a record: never walk it more than once round,
    // and change nothing when it cannot be walked.
    int first = header_.recFirst;
    for (int walked = 0;; ++walked) {
        if (walked >= header_.recMax) return false;
        if (!ReadSlot(first, scratch_.data())) return false;
        first = Next(first);
        if (scratch_.back() == 0) break;
    }
    header_.recFirst = static_cast<std::int16_t>(first);
    --header_.recCount;
    return true;
}

void FileRecordQueue::WriteRecord(std::string_view record) {
    Require("WriteRecord");
    const int n = SlotsFor(record.size());
    if (n > header_.recMax) Fail("FileRecordQueue::WriteRecord: record too long");

    std::lock_guard guard(lock_);
    const RecHeader before = header_;
    // Walks the n slots the record will fill and drops the oldest record whenever the walk meets
    // it. With 5 slots, A in 3 and 4, B in 0 and recLast 1, a three-slot record needs 1, 2 and 3:
    // at 3 it meets A, recFirst becomes 0, and B stays.
    int slot = header_.recLast;
    for (int i = 0; i < n; ++i) {
        if (slot == header_.recFirst && header_.recCount > 0 && !RemoveOne()) {
            header_ = before;
            SetAsideLocked("a record runs past its end");
            slot = header_.recLast;
            // The ring is now empty and starts at slot 0, so the walk begins again; the loop's
            // increment brings i back to 0.
            i = -1;
            continue;
        }
        slot = Next(slot);
    }
    if (header_.recCount == 0) header_.recFirst = header_.recLast;
    // The slots about to be written may still be named by the header on the disk: it lets go of
    // the dropped records first, so that a cut in the middle never leaves it naming a record
    // half overwritten.
    if (header_.recCount != before.recCount) {
        WriteHeader();
        Sync(fd_);
    }

    std::vector<std::uint8_t> large;
    std::uint8_t* bytes;
    const auto size = static_cast<std::size_t>(header_.recSize);
    if (n == 1) {
        // RemoveOne may have left old slot bytes here. The zeros after the text also supply the
        // closing zero and the zero last byte that marks the record's end.
        std::fill(scratch_.begin(), scratch_.end(), 0);
        bytes = scratch_.data();
    } else {
        large.assign(size * static_cast<std::size_t>(n), 0);
        bytes = large.data();
    }
    std::memcpy(bytes, record.data(), record.size());
    // The new position is built in a copy, so a write that throws leaves header_ still counting
    // these slots as free.
    RecHeader after = header_;
    for (int i = 0; i < n; ++i) {
        WriteAll(fd_, bytes + size * static_cast<std::size_t>(i), size, SlotOffset(after.recLast));
        after.recLast = static_cast<std::int16_t>(Next(after.recLast));
    }
    // The record's slots are on the disk before the header names them.
    Sync(fd_);
    ++after.recCount;
    header_ = after;
    WriteHeader();
    Sync(fd_);
}

std::optional<std::vector<std::string>> FileRecordQueue::FetchRecord(int count, bool remove) {
    Require("FetchRecord");
    std::lock_guard guard(lock_);
    return FetchLocked(count, remove);
}

// Comparing and removing happen under one lock. Otherwise a WriteRecord on another thread could
// drop the compared record in between, and the removal would take the next one, not yet dealt
// with.
bool FileRecordQueue::RemoveRecordIf(std::string_view oldest) {
    Require("RemoveRecord");
    std::lock_guard guard(lock_);
    const auto records = FetchLocked(1, false);
    if (!records || records->front() != oldest) return false;
    FetchLocked(1, true);
    return true;
}

// Reads up to count records from recFirst and joins the slots of each. With 5 slots, a record of
// three slots starting at 3 is read from 3, 4 and 0, and the next starts at 1. Damage in any of
// them discards those already read as well.
std::optional<std::vector<std::string>> FileRecordQueue::FetchLocked(int count, bool remove) {
    if (count < 1 || header_.recCount < 1) return std::nullopt;
    const int wanted = std::min<int>(count, header_.recCount);
    const auto size = static_cast<std::size_t>(header_.recSize);

    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(wanted));
    std::vector<std::uint8_t> buffer;
    int position = header_.recFirst;
    const char* damage = nullptr;
    for (int r = 0; r < wanted && !damage; ++r) {
        buffer.clear();
        for (int walked = 0;; ++walked) {
            if (walked >= header_.recMax) {
                damage = "a record runs past its end";
                break;
            }
            buffer.resize(buffer.size() + size);
            std::uint8_t* slotBytes = buffer.data() + buffer.size() - size;
            if (!ReadSlot(position, slotBytes)) {
                damage = "it is shorter than its records";
                break;
            }
            if (slotBytes[size - 1] == 0) break;
            position = Next(position);
            // recLast is the next free slot, so a record that has not ended before it has lost its
            // end. A record filling the ring up to there has already left the loop at its zero
            // byte.
            if (position == header_.recLast) {
                damage = "a record runs past its end";
                break;
            }
        }
        if (damage) break;
        // The text ends at the first zero byte of the record's last slot.
        const std::size_t lastSlot = buffer.size() - size;
        const auto zero = std::find(buffer.begin() + static_cast<std::ptrdiff_t>(lastSlot), buffer.end(), 0);
        records.emplace_back(buffer.begin(), zero);
        position = Next(position);
    }
    if (damage) {
        SetAsideLocked(damage);
        return std::nullopt;
    }
    // The header changes only after all the wanted records were read whole, in one write for the
    // batch.
    if (remove) {
        header_.recFirst = static_cast<std::int16_t>(position);
        header_.recCount = static_cast<std::int16_t>(header_.recCount - wanted);
        // Going back to slot 0 keeps the rule for an empty ring that Damage checks, and lets the
        // next record reuse the start of the file.
        if (header_.recCount == 0) header_.recFirst = header_.recLast = 0;
        WriteHeader();
        Sync(fd_);
    }
    return records;
}

void FileRecordQueue::RemoveRecord(int count) {
    Require("RemoveRecord");
    std::lock_guard guard(lock_);
    // Asking for more than the ring holds empties it, as RemoveOne does nothing once the count is
    // 0. The header is written once, after the last removal.
    for (int i = 0; i < count; ++i) {
        if (!RemoveOne()) {
            SetAsideLocked("a record runs past its end");
            return;
        }
    }
    if (header_.recCount == 0) header_.recFirst = header_.recLast = 0;
    WriteHeader();
    Sync(fd_);
}

int FileRecordQueue::RecordCount() const {
    std::lock_guard guard(lock_);
    return header_.recCount;
}

int FileRecordQueue::Capacity() const {
    std::lock_guard guard(lock_);
    if (fd_ < 0) return 0;
    // This measures the file, not the free room: removing records does not shrink it. A file of
    // 5136 bytes with 1024-byte slots gives (5136 - 16) / 1024 = 5, and a partly written slot is
    // not counted.
    return static_cast<int>((FileLength(fd_) - HEADER_SIZE) / header_.recSize);
}

void FileRecordQueue::ClearLocked() {
    header_.recCount = header_.recFirst = header_.recLast = 0;
    // The zero counters are written before the cut, so the header does not name slots that are
    // already gone.
    WriteHeader();
    if (::ftruncate(fd_, HEADER_SIZE) != 0)
        Fail(std::string("FileRecordQueue: truncate failed: ") + std::strerror(errno));
    Sync(fd_);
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
    // Require tests for this value, and the destructor then has nothing left to close. A second
    // call returns at once.
    fd_ = -1;
    std::error_code ignored;
    std::filesystem::remove(fileName_, ignored);
}

}  // namespace Infrastructure::Drosk::ArchCode
