// Feeds arbitrary bytes to the frame reader of the game-server link as a received stream: the
// first byte picks the framing version, the rest is cut into frames as the link cuts them. A cut
// never reaches past the bytes it was given, every read of a payload stays inside it (a bad one
// throws), and a frame written from what was read cuts and reads back the same. Anything else,
// or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "net/ws/frame_codec.h"
#include "net/ws/memory_buffer.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckRoundTrip(std::uint8_t version, const RuvelNet::FrameHeader& h, std::int32_t code,
                    std::int32_t result, const std::string& text) {
    std::vector<std::uint8_t> again;
    try {
        again = RuvelNet::EncodeReply(version, h.serial, h.key, code, result, text);
    } catch (const RuvelNet::FrameTooLarge&) {
        return;  // an inflated text may not fit a frame of its own
    }
    const RuvelNet::Cut cut = RuvelNet::CutFrame(again.data(), again.size(), version);
    Check(cut.status == RuvelNet::CutStatus::Frame && cut.size == again.size());
    Check(cut.header.serial == h.serial && (version < 2 || cut.header.key == h.key));
    RuvelNet::MemoryBuffer payload(again, RuvelNet::HeaderSize(version), cut.header.length);
    Check(payload.ReadInt() == code && payload.ReadInt() == result && payload.ReadString() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t version = (data[0] & 1) ? 2 : 1;
    RuvelNet::MemoryBuffer stash;
    stash.Append(data, 1, size - 1);
    while (stash.Size() > 3) {
        const RuvelNet::Cut cut = RuvelNet::CutFrame(stash.Data(), stash.Size(), version, (data[0] & 2) != 0);
        if (cut.status == RuvelNet::CutStatus::NeedMore || cut.status == RuvelNet::CutStatus::BadVersion)
            break;
        Check(cut.size >= RuvelNet::HeaderSize(version) && cut.size <= stash.Size());
        if (cut.status == RuvelNet::CutStatus::Frame) {
            const std::size_t header = RuvelNet::HeaderSize(version);
            Check(cut.size == header + cut.header.length + RuvelNet::kTrailerSize);
            RuvelNet::MemoryBuffer payload(stash.ToVector(), header, cut.header.length);
            try {
                const std::int32_t code = payload.ReadInt();
                const std::int32_t result = payload.ReadInt();
                const std::string text = payload.ReadString();
                Check(payload.Position() <= cut.header.length);
                CheckRoundTrip(version, cut.header, code, result, text);
            } catch (const std::exception&) {
                Check(payload.Position() <= cut.header.length);
            }
            try {
                RuvelNet::ReadRequestPayload(stash.Data() + header, cut.header.length);
            } catch (const std::exception&) {
            }
        }
        stash.Consume(cut.size);
    }
    return 0;
}
