#include "net/ws/frame_codec.h"

#include "net/ws/memory_buffer.h"

namespace RuvelNet {

namespace {

void WriteHeader(MemoryBuffer& buffer, const FrameHeader& h) {
    buffer.WriteByte(h.version);
    buffer.WriteByte(h.serial);
    buffer.WriteByte(static_cast<std::uint8_t>(h.length));
    buffer.WriteByte(static_cast<std::uint8_t>(h.length >> 8));
    if (HeaderSize(h.version) == 8) {
        buffer.WriteByte(static_cast<std::uint8_t>(h.key));
        buffer.WriteByte(static_cast<std::uint8_t>(h.key >> 8));
        buffer.WriteByte(0);
        buffer.WriteByte(0);
    }
}

std::size_t CheckedLength(std::size_t payload) {
    if (payload > kMaxPayload) throw FrameTooLarge(payload);
    return payload;
}

}  // namespace

FrameTooLarge::FrameTooLarge(std::size_t payload)
    : std::length_error("frame payload of " + std::to_string(payload) + " bytes is over " +
                        std::to_string(kMaxPayload)) {}

std::array<std::uint8_t, kHandshakeSize> HandshakeBytes(std::uint16_t r, std::uint16_t magic) {
    const auto b = static_cast<std::uint16_t>(r ^ magic);
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(b >> 8)};
}

std::uint16_t HandshakeMagic(const std::uint8_t* bytes) {
    const auto a = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    const auto b = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
    return static_cast<std::uint16_t>(a ^ b);
}

std::size_t RequestPayloadSize(std::int32_t code, std::size_t contentBytes) {
    if (code < 1) return 0;
    return MemoryBuffer::IntSize(code) + (contentBytes ? MemoryBuffer::StringSize(contentBytes) : 0);
}

std::vector<std::uint8_t> EncodeRequest(std::uint8_t version, std::uint8_t serial,
                                        std::uint8_t connectionSerial, std::int32_t code,
                                        std::string_view content) {
    const std::size_t length = CheckedLength(RequestPayloadSize(code, content.size()));
    FrameHeader h{version, serial, static_cast<std::uint16_t>(length),
                  static_cast<std::uint16_t>(connectionSerial | (serial << 8))};
    MemoryBuffer buffer(HeaderSize(version) + length + kTrailerSize);
    WriteHeader(buffer, h);
    if (code >= 1) {
        buffer.WriteInt(code);
        if (!content.empty()) buffer.WriteString(content);
    }
    buffer.WriteByte(0);
    buffer.WriteByte(0);
    return buffer.ToVector();
}

std::vector<std::uint8_t> EncodeHeartbeat(std::uint8_t version) {
    return std::vector<std::uint8_t>(HeaderSize(version), 0);
}

std::vector<std::uint8_t> EncodeReply(std::uint8_t version, std::uint8_t serial, std::uint16_t key,
                                      std::int32_t code, std::int32_t result, std::string_view text) {
    if (text.size() > kMaxPayload) throw FrameTooLarge(text.size());
    const std::size_t length = CheckedLength(MemoryBuffer::IntSize(code) + MemoryBuffer::IntSize(result) +
                                             MemoryBuffer::StringSize(text.size()));
    FrameHeader h{version, serial, static_cast<std::uint16_t>(length), key};
    MemoryBuffer buffer(HeaderSize(version) + length + kTrailerSize);
    WriteHeader(buffer, h);
    buffer.WriteInt(code);
    buffer.WriteInt(result);
    buffer.WriteString(text);
    buffer.WriteByte(0);
    buffer.WriteByte(0);
    return buffer.ToVector();
}

Cut CutFrame(const std::uint8_t* bytes, std::size_t count, std::uint8_t version, bool heartbeats) {
    Cut cut;
    const std::size_t header = HeaderSize(version);
    if (count < 1) return cut;
    if (heartbeats && bytes[0] == 0) {
        if (count < header) return cut;
        cut.status = CutStatus::Heartbeat;
        cut.size = header;
        return cut;
    }
    if (bytes[0] != version) {
        cut.status = CutStatus::BadVersion;
        cut.header.version = bytes[0];
        return cut;
    }
    if (count < 4) return cut;
    cut.header.version = bytes[0];
    cut.header.serial = bytes[1];
    cut.header.length = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
    cut.size = header + cut.header.length + kTrailerSize;
    if (count < cut.size) return cut;
    if (header == 8) cut.header.key = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    cut.status = CutStatus::Frame;
    return cut;
}

RequestPayload ReadRequestPayload(const std::uint8_t* payload, std::size_t length) {
    RequestPayload out;
    if (length == 0) return out;
    MemoryBuffer buffer(std::vector<std::uint8_t>(payload, payload + length), 0, length);
    out.code = buffer.ReadInt();
    if (buffer.Position() < buffer.Size()) out.content = buffer.ReadString();
    return out;
}

}  // namespace RuvelNet
