#pragma once
// The frame format of the game-server link, shared by the client and the local test server:
// the 4-byte handshake, the 4-byte (version 1) or 8-byte (version 2) header, the payload and the
// two trailer bytes, little-endian throughout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace RuvelNet {

enum class NetVersion : std::uint8_t { V1 = 1, V2 = 2, Latest = 2 };

inline constexpr std::size_t kHandshakeSize = 4;
inline constexpr std::size_t kTrailerSize = 2;
inline constexpr std::size_t kMaxPayload = 0xFFFF;

constexpr std::size_t HeaderSize(std::uint8_t version) {
    return version >= 2 ? 8 : 4;
}

// A frame whose payload does not fit the 16-bit length; thrown before anything is written.
class FrameTooLarge : public std::length_error {
public:
    explicit FrameTooLarge(std::size_t payload);
};

// r, then r XOR magic.
std::array<std::uint8_t, kHandshakeSize> HandshakeBytes(std::uint16_t r, std::uint16_t magic);
// The magic the 4 handshake bytes prove (a XOR b).
std::uint16_t HandshakeMagic(const std::uint8_t* bytes);

struct FrameHeader {
    std::uint8_t version = 0;
    std::uint8_t serial = 0;
    std::uint16_t length = 0;
    std::uint16_t key = 0;  // version 2: bytes 4 and 5
};

// The payload of a request: the tagged code, then the tagged text when there is one.
std::size_t RequestPayloadSize(std::int32_t code, std::size_t contentBytes);

// A request frame; a code below 1 gives the bare header and trailer. Throws FrameTooLarge.
std::vector<std::uint8_t> EncodeRequest(std::uint8_t version, std::uint8_t serial,
                                        std::uint8_t connectionSerial, std::int32_t code,
                                        std::string_view content);
// The client's heartbeat: the header with every byte zero.
std::vector<std::uint8_t> EncodeHeartbeat(std::uint8_t version);
// A server frame: code, result and text. Throws FrameTooLarge.
std::vector<std::uint8_t> EncodeReply(std::uint8_t version, std::uint8_t serial, std::uint16_t key,
                                      std::int32_t code, std::int32_t result, std::string_view text);

enum class CutStatus {
    NeedMore,    // the frame is not whole yet
    BadVersion,  // the first byte is not the framing version: the stream cannot be read on
    Frame,       // a whole frame: header, payload, trailer
    Heartbeat,   // a client heartbeat (only when heartbeats are allowed)
};

struct Cut {
    CutStatus status = CutStatus::NeedMore;
    FrameHeader header;
    std::size_t size = 0;  // bytes of the whole frame
};

// Looks at the head of a received stream for one frame of `version`.
Cut CutFrame(const std::uint8_t* bytes, std::size_t count, std::uint8_t version, bool heartbeats = false);

// A client frame's payload, as the server reads it. Throws on a malformed payload.
struct RequestPayload {
    std::int32_t code = 0;
    std::string content;
};
RequestPayload ReadRequestPayload(const std::uint8_t* payload, std::size_t length);

}  // namespace RuvelNet
