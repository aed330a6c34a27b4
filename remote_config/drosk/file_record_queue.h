#pragma once
// A persistent first-in, first-out queue of text records in one file of fixed-size slots used
// as a ring. When the ring is full, a new record drops the oldest records whose slots it needs.
//
//   FileRecordQueue queue(DKUtils::GetFileRecordPath("PmKit"), 1024, 30000);
//   queue.WriteRecord(R"({"action":"level_end"})");
//   auto batch = queue.FetchRecord(20, false);  // oldest first; nullopt when empty
//   if (batch) queue.RemoveRecord(static_cast<int>(batch->size()));
//
// File: a 16-byte header of eight signed 16-bit little-endian fields (sign, slot size, slot
// count, record count, first slot, next slot, two reserved), then the slots. A record is its
// UTF-8 bytes and one zero byte over as many consecutive slots as it needs; the last byte of a
// record's last slot is zero, that of every other slot of it non-zero.
//
// Every change is synced, and ordered so that a kill or a power cut at any moment leaves a header
// that names whole records only: the slots of dropped records are let go of in the header before
// they are overwritten, a new record's slots reach the disk before the header names them.
//
// A damaged file (counters outside the ring, shorter than its records, a record that runs past
// its end) is moved aside to its name + ".bad" with an engine error line, and the queue goes on
// with a new, empty ring; its records are lost. Other failures are std::runtime_errors with a
// "FileRecordQueue..." message. Any thread.
#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Infrastructure::Drosk::ArchCode {

struct RecHeader {
    std::int16_t sign = 1;
    std::int16_t recSize = 0;
    std::int16_t recMax = 0;
    std::int16_t recCount = 0;
    std::int16_t recFirst = 0;
    std::int16_t recLast = 0;
    std::int16_t reserved1 = 0;
    std::int16_t reserved2 = 0;
};

class FileRecordQueue {
public:
    static constexpr int HEADER_SIZE = 16;

    // Opens or creates the file. A file shorter than the header gets a new header; one with
    // another slot size or count is emptied and cut to the header; a damaged one is set aside.
    // Throws "Cannot open file: " + name. `recordSize` 1..32767 bytes, `maxRecords` 1..32767
    // slots.
    FileRecordQueue(std::filesystem::path fileName, int recordSize, int maxRecords);
    ~FileRecordQueue();
    FileRecordQueue(const FileRecordQueue&) = delete;
    FileRecordQueue& operator=(const FileRecordQueue&) = delete;

    // Throws "...: record too long" (nothing written) for a record needing more than recMax slots.
    void WriteRecord(std::string_view record);
    // Up to `count` records, oldest first; nullopt for count < 1 or an empty queue. With
    // `remove` they are taken off too. A damaged record sets the file aside and answers nullopt.
    std::optional<std::vector<std::string>> FetchRecord(int count, bool remove);
    void RemoveRecord(int count);
    // Takes the oldest record off when it reads `oldest` (one that was fetched and dealt with,
    // and may meanwhile have been dropped by a full ring); answers whether it did.
    bool RemoveRecordIf(std::string_view oldest);
    int RecordCount() const;
    // Whole slots the file spans now.
    int Capacity() const;
    void ClearAll();
    void RebuildFile() { ClearAll(); }
    // Closes and deletes the file; every later call fails with "...: file not open".
    void RemoveFile();

    const RecHeader& Header() const { return header_; }
    static std::array<std::uint8_t, HEADER_SIZE> GetBytes(const RecHeader& header);
    static RecHeader FromBytes(const std::uint8_t* bytes);

private:
    int SlotsFor(std::size_t bytes) const;
    std::int64_t SlotOffset(int slot) const;
    int Next(int slot) const { return slot + 1 >= header_.recMax ? 0 : slot + 1; }
    // Reads one slot; missing bytes past the end of the file read as zero. Answers whether the
    // whole slot lay inside the file.
    bool ReadSlot(int slot, std::uint8_t* into) const;
    std::optional<std::vector<std::string>> FetchLocked(int count, bool remove);
    void WriteHeader();
    // False, changing nothing, when the oldest record runs past its end.
    bool RemoveOne();
    // Why a stored header cannot be taken over for a file of `length` bytes, or null.
    const char* Damage(const RecHeader& stored, std::int64_t length) const;
    void SetAsideLocked(const std::string& why);
    void ClearLocked();
    void Require(const char* operation) const;

    std::filesystem::path fileName_;
    RecHeader header_;
    int fd_ = -1;
    std::vector<std::uint8_t> scratch_;
    mutable std::mutex lock_;
};

}  // namespace Infrastructure::Drosk::ArchCode
