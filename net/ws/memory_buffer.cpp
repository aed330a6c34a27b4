#include "net/ws/memory_buffer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace RuvelNet {

namespace {

// A compressed text never legitimately expands past this; more is a broken or hostile frame.
constexpr std::size_t kMaxInflated = 16 * 1024 * 1024;
// An emptied buffer keeps room for a few frames, and gives back what a burst made it take.
constexpr std::size_t kKeptCapacity = 64 * 1024;

std::string Gunzip(const std::uint8_t* bytes, std::size_t count) {
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("ReadString: gzip init failed");
    zs.next_in = const_cast<Bytef*>(bytes);
    zs.avail_in = static_cast<uInt>(count);
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw std::runtime_error("ReadString: bad gzip text");
        }
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (out.size() > kMaxInflated || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            inflateEnd(&zs);
            throw std::runtime_error("ReadString: bad gzip text");
        }
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace

MemoryBuffer::MemoryBuffer(std::size_t size) : data_(size), size_(size) {}

MemoryBuffer::MemoryBuffer(std::vector<std::uint8_t> data, std::size_t offset, std::size_t size)
    : data_(std::move(data)), offset_(offset), size_(size) {
    if (offset_ > data_.size() || size_ > data_.size() - offset_)
        throw std::invalid_argument("MemoryBuffer: offset and size outside the array");
}

std::vector<std::uint8_t> MemoryBuffer::ToVector() const {
    return {Data(), Data() + size_};
}

void MemoryBuffer::Append(const std::uint8_t* bytes, std::size_t pos, std::size_t count) {
    // The consumed head is dropped only once it is at least as long as what is left, so every
    // byte moves a bounded number of times however the stream is cut.
    if (offset_ != 0 && offset_ >= size_) {
        if (size_) std::memmove(data_.data(), Data(), size_);
        offset_ = 0;
    }
    data_.resize(offset_ + size_ + count);
    if (count) std::memcpy(data_.data() + offset_ + size_, bytes + pos, count);
    size_ += count;
}

void MemoryBuffer::Consume(std::size_t count) {
    if (count >= size_) {
        data_.clear();
        if (data_.capacity() > kKeptCapacity) data_.shrink_to_fit();
        offset_ = 0;
        size_ = 0;
    } else {
        // Only the start moves: the bytes behind stay where they are.
        offset_ += count;
        size_ -= count;
    }
    position_ = 0;
}

void MemoryBuffer::WriteByte(std::uint8_t b) {
    WriteBytes(&b, 0, 1);
}

void MemoryBuffer::WriteBytes(const std::uint8_t* bytes, std::size_t pos, std::size_t len) {
    if (position_ > size_ || len > size_ - position_) throw std::runtime_error("MemoryBuffer write overflow");
    if (len) std::memcpy(data_.data() + offset_ + position_, bytes + pos, len);
    position_ += len;
}

std::uint8_t MemoryBuffer::ReadByte() {
    std::uint8_t b = 0;
    ReadBytes(&b, 0, 1);
    return b;
}

void MemoryBuffer::ReadBytes(std::uint8_t* bytes, std::size_t pos, std::size_t len) {
    if (position_ > size_ || len > size_ - position_) throw std::runtime_error("MemoryBuffer read overflow");
    if (len) std::memcpy(bytes + pos, Data() + position_, len);
    position_ += len;
}

void MemoryBuffer::CheckBytes(std::size_t n) const {
    if (position_ > size_ || n > size_ - position_)
        throw std::runtime_error("MemoryBuffer overflow: " + std::to_string(position_) + "+" +
                                 std::to_string(n) + " > " + std::to_string(size_));
}

std::size_t MemoryBuffer::IntSize(std::int32_t value) {
    if (value >= 0 && value < kTagUInt16) return 1;
    if (value >= 0 && value <= 0xFFFF) return 3;
    return 5;
}

std::size_t MemoryBuffer::StringSize(std::size_t utf8Bytes) {
    return utf8Bytes + (utf8Bytes <= 255 ? 2 : 3);
}

void MemoryBuffer::WriteInt(std::int32_t value) {
    const std::size_t n = IntSize(value);
    CheckBytes(n);
    std::uint8_t out[5];
    if (n == 1) {
        out[0] = static_cast<std::uint8_t>(value);
    } else if (n == 3) {
        out[0] = kTagUInt16;
        out[1] = static_cast<std::uint8_t>(value);
        out[2] = static_cast<std::uint8_t>(value >> 8);
    } else {
        const auto u = static_cast<std::uint32_t>(value);
        out[0] = kTagInt32;
        for (int i = 0; i < 4; ++i) out[1 + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    WriteBytes(out, 0, n);
}

void MemoryBuffer::WriteString(std::string_view text) {
    const std::size_t n = text.size();
    if (n > 0xFFFF)
        throw std::runtime_error("MemoryBuffer: text of " + std::to_string(n) + " bytes is too long");
    CheckBytes(StringSize(n));
    if (n <= 255) {
        WriteByte(kTagShortText);
        WriteByte(static_cast<std::uint8_t>(n));
    } else {
        WriteByte(kTagText);
        WriteByte(static_cast<std::uint8_t>(n));
        WriteByte(static_cast<std::uint8_t>(n >> 8));
    }
    WriteBytes(reinterpret_cast<const std::uint8_t*>(text.data()), 0, n);
}

bool MemoryBuffer::IsInt() const {
    CheckBytes(1);
    return Data()[position_] <= kTagInt32;
}

bool MemoryBuffer::IsString() const {
    CheckBytes(1);
    const std::uint8_t tag = Data()[position_];
    return tag == kTagShortText || tag == kTagText || tag == kTagGzipText;
}

std::uint16_t MemoryBuffer::ReadUInt16() {
    std::uint8_t b[2];
    ReadBytes(b, 0, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int32_t MemoryBuffer::ReadInt() {
    const std::uint8_t tag = ReadByte();
    if (tag < kTagUInt16) return tag;
    if (tag == kTagUInt16) {
        CheckBytes(2);
        return ReadUInt16();
    }
    if (tag == kTagInt32) {
        CheckBytes(4);
        std::uint8_t b[4];
        ReadBytes(b, 0, 4);
        const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return static_cast<std::int32_t>(u);
    }
    throw std::runtime_error("ReadInt: type mismatch");
}

std::string MemoryBuffer::ReadString() {
    const std::uint8_t tag = ReadByte();
    std::size_t n = 0;
    if (tag == kTagShortText) {
        CheckBytes(1);
        n = ReadByte();
    } else if (tag == kTagText || tag == kTagGzipText) {
        CheckBytes(2);
        n = ReadUInt16();
    } else {
        throw std::runtime_error("ReadString: type mismatch");
    }
    CheckBytes(n);
    const std::uint8_t* start = Data() + position_;
    position_ += n;
    if (tag != kTagGzipText) return std::string(reinterpret_cast<const char*>(start), n);
    if (n < 4) throw std::runtime_error("ReadString: gzip text shorter than its prefix");
    return Gunzip(start + 4, n - 4);
}

}  // namespace RuvelNet
