#pragma once
// The byte buffer of the game-server frames: tagged integers and texts, little-endian.
// Every read and write is bounds-checked and fails with an exception, never past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RuvelNet {

class MemoryBuffer {
public:
    // Tags of the first byte of a value.
    static constexpr std::uint8_t kTagUInt16 = 240;
    static constexpr std::uint8_t kTagInt32 = 241;
    static constexpr std::uint8_t kTagShortText = 250;
    static constexpr std::uint8_t kTagText = 251;
    static constexpr std::uint8_t kTagGzipText = 253;

    MemoryBuffer() = default;
    // A new array of `size` bytes, all of them valid (the room a frame is written into).
    explicit MemoryBuffer(std::size_t size);
    // Over an existing array: `size` valid bytes from `offset`.
    MemoryBuffer(std::vector<std::uint8_t> data, std::size_t offset, std::size_t size);

    const std::uint8_t* Data() const { return data_.data() + offset_; }
    std::size_t Size() const { return size_; }
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position; }
    // The valid bytes, from the start.
    std::vector<std::uint8_t> ToVector() const;

    // Adds bytes behind the valid ones.
    void Append(const std::uint8_t* bytes, std::size_t pos, std::size_t count);
    // Drops `count` bytes from the start without moving the rest, so cutting many frames off a
    // long stream takes time in proportion to its length.
    void Consume(std::size_t count);

    void WriteByte(std::uint8_t b);
    void WriteBytes(const std::uint8_t* bytes, std::size_t pos, std::size_t len);
    void WriteBytes(const std::vector<std::uint8_t>& bytes) { WriteBytes(bytes.data(), 0, bytes.size()); }
    std::uint8_t ReadByte();
    void ReadBytes(std::uint8_t* bytes, std::size_t pos, std::size_t len);
    void ReadBytes(std::vector<std::uint8_t>& bytes) { ReadBytes(bytes.data(), 0, bytes.size()); }

    void CheckBytes(std::size_t n) const;

    void WriteInt(std::int32_t value);
    void WriteString(std::string_view text);
    bool IsInt() const;
    bool IsString() const;
    std::int32_t ReadInt();
    std::string ReadString();

    // Bytes a tagged integer or text takes.
    static std::size_t IntSize(std::int32_t value);
    static std::size_t StringSize(std::size_t utf8Bytes);

private:
    std::uint16_t ReadUInt16();
    std::vector<std::uint8_t> data_;
    std::size_t offset_ = 0;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};

}  // namespace RuvelNet
