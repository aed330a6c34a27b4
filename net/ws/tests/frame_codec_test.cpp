#include "net/ws/frame_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "net/ws/memory_buffer.h"

namespace RuvelNet {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Gzip(const std::string& text) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
              Z_OK);
    Bytes out(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

struct IntCase {
    std::int32_t value;
    Bytes bytes;
};

class TaggedInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(TaggedInt, WritesTheShortestTagAndReadsItBack) {
    const auto& c = GetParam();
    MemoryBuffer out(MemoryBuffer::IntSize(c.value));
    out.WriteInt(c.value);
    EXPECT_EQ(out.ToVector(), c.bytes);
    MemoryBuffer in(c.bytes, 0, c.bytes.size());
    EXPECT_TRUE(in.IsInt());
    EXPECT_EQ(in.ReadInt(), c.value);
    EXPECT_EQ(in.Position(), c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Codes, TaggedInt,
                         ::testing::Values(IntCase{0, {0}}, IntCase{239, {239}}, IntCase{240, {240, 240, 0}},
                                           IntCase{65535, {240, 255, 255}}, IntCase{65536, {241, 0, 0, 1, 0}},
                                           IntCase{-1, {241, 255, 255, 255, 255}}),
                         [](const auto& info) {
                             const auto v = info.param.value;
                             return v < 0 ? "minus" + std::to_string(-v) : "v" + std::to_string(v);
                         });

TEST(TaggedText, LengthPicksTheTag) {
    struct Case {
        std::string text;
        Bytes head;
    };
    std::string hundredWide;
    for (int i = 0; i < 100; ++i) hundredWide += "\xE2\x82\xAC";  // 300 bytes of UTF-8
    const std::vector<Case> cases = {
        {"", {250, 0}},
        {std::string(255, 'a'), {250, 255}},
        {std::string(256, 'a'), {251, 0, 1}},
        {hundredWide, {251, 44, 1}},
    };
    for (const auto& c : cases) {
        MemoryBuffer out(MemoryBuffer::StringSize(c.text.size()));
        out.WriteString(c.text);
        const Bytes bytes = out.ToVector();
        ASSERT_EQ(bytes.size(), c.head.size() + c.text.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.head.size())), c.head)
            << c.text.size();
        MemoryBuffer in(bytes, 0, bytes.size());
        EXPECT_TRUE(in.IsString());
        EXPECT_EQ(in.ReadString(), c.text);
    }
}

TEST(TaggedText, ReadsAGzipText) {
    const std::string text = R"({"data":{"id":"u1"},"message":"ok"})";
    const Bytes gz = Gzip(text);
    Bytes bytes{253,
                static_cast<std::uint8_t>(gz.size() + 4),
                static_cast<std::uint8_t>((gz.size() + 4) >> 8),
                9,
                9,
                9,
                9};
    bytes.insert(bytes.end(), gz.begin(), gz.end());
    MemoryBuffer in(bytes, 0, bytes.size());
    EXPECT_EQ(in.ReadString(), text);
}

TEST(MemoryBufferErrors, EveryMisreadThrowsItsMessage) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool readText;
        std::string message;
    };
    Bytes badGzip{253, 8, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    const std::vector<Case> cases = {
        {"text tag read as integer", {250, 0}, false, "ReadInt: type mismatch"},
        {"integer tag read as text", {5}, true, "ReadString: type mismatch"},
        {"short 16-bit integer", {240, 1}, false, "MemoryBuffer overflow: 1+2 > 2"},
        {"text longer than the bytes", {250, 9, 'a'}, true, "MemoryBuffer overflow: 2+9 > 3"},
        {"empty", {}, false, "MemoryBuffer read overflow"},
        {"not gzip", badGzip, true, "ReadString: bad gzip text"},
    };
    for (const auto& c : cases) {
        MemoryBuffer in(c.bytes, 0, c.bytes.size());
        try {
            if (c.readText)
                in.ReadString();
            else
                in.ReadInt();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
    MemoryBuffer full(2);
    EXPECT_THROW(full.WriteInt(300), std::runtime_error);
    full.WriteByte(1);
    full.WriteByte(2);
    try {
        full.WriteByte(3);
        ADD_FAILURE() << "wrote past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "MemoryBuffer write overflow");
    }
}

TEST(MemoryBufferStash, AppendAndConsumeKeepTheRest) {
    MemoryBuffer stash;
    const Bytes a{1, 2, 3}, b{4, 5};
    stash.Append(a.data(), 0, a.size());
    stash.Append(b.data(), 1, 1);
    EXPECT_EQ(stash.ToVector(), (Bytes{1, 2, 3, 5}));
    stash.Consume(3);
    EXPECT_EQ(stash.ToVector(), (Bytes{5}));
    stash.Consume(10);
    EXPECT_EQ(stash.Size(), 0u);
}

// Cutting frames off a long stream leaves the rest where it is: a message of many small frames
// reads in time proportional to its length, never moving its remainder once per frame.
TEST(MemoryBufferStash, ConsumingTheHeadMovesNothing) {
    MemoryBuffer stash;
    const Bytes stream(10000, 7);
    stash.Append(stream.data(), 0, stream.size());
    const std::uint8_t* start = stash.Data();
    for (int frame = 1; frame <= 999; ++frame) {
        stash.Consume(10);
        ASSERT_EQ(stash.Data(), start + 10 * frame);
        ASSERT_EQ(stash.Size(), stream.size() - 10u * frame);
    }
    // Bytes that arrive later go behind the rest, and the consumed head is dropped once it
    // outweighs it.
    const Bytes more{1, 2, 3};
    stash.Append(more.data(), 0, more.size());
    EXPECT_EQ(stash.ToVector(), (Bytes{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 2, 3}));
    stash.Consume(11);
    EXPECT_EQ(stash.ToVector(), (Bytes{2, 3}));
}

TEST(Frames, RequestOfVersionTwoWithoutContent) {
    EXPECT_EQ(EncodeRequest(2, 7, 3, 5, ""), (Bytes{2, 7, 1, 0, 3, 7, 0, 0, 5, 0, 0}));
    EXPECT_EQ(EncodeRequest(1, 7, 3, 300, "{}"), (Bytes{1, 7, 7, 0, 240, 44, 1, 250, 2, '{', '}', 0, 0}));
    EXPECT_EQ(EncodeHeartbeat(2), Bytes(8, 0));
    EXPECT_EQ(EncodeHeartbeat(1), Bytes(4, 0));
}

TEST(Frames, PayloadOverTheLengthFieldIsRefused) {
    // 65535 - 1 (code) - 3 (tag and length) fits exactly; one byte more does not.
    const std::string fits(65531, 'x');
    const Bytes frame = EncodeRequest(2, 1, 1, 5, fits);
    EXPECT_EQ(frame.size(), 8 + 65535 + 2u);
    EXPECT_THROW(EncodeRequest(2, 1, 1, 5, fits + "x"), FrameTooLarge);
    EXPECT_THROW(EncodeRequest(2, 1, 1, 5, std::string(70000, 'x')), FrameTooLarge);
    EXPECT_THROW(EncodeReply(2, 1, 0, 5, 0, std::string(65531, 'x')), FrameTooLarge);
}

TEST(Frames, CutFindsWholeFramesOnly) {
    const Bytes reply = EncodeReply(2, 4, 0x0102, 300, -7, R"({"a":1})");
    for (std::size_t n = 0; n < reply.size(); ++n)
        EXPECT_EQ(CutFrame(reply.data(), n, 2).status, CutStatus::NeedMore) << n;
    const Cut cut = CutFrame(reply.data(), reply.size(), 2);
    ASSERT_EQ(cut.status, CutStatus::Frame);
    EXPECT_EQ(cut.size, reply.size());
    EXPECT_EQ(cut.header.serial, 4);
    EXPECT_EQ(cut.header.key, 0x0102);
    MemoryBuffer payload(Bytes(reply.begin() + 8, reply.end() - 2), 0, cut.header.length);
    EXPECT_EQ(payload.ReadInt(), 300);
    EXPECT_EQ(payload.ReadInt(), -7);
    EXPECT_EQ(payload.ReadString(), R"({"a":1})");

    EXPECT_EQ(CutFrame(reply.data(), reply.size(), 1).status, CutStatus::BadVersion);
    const Bytes beat = EncodeHeartbeat(2);
    EXPECT_EQ(CutFrame(beat.data(), beat.size(), 2).status, CutStatus::BadVersion);
    EXPECT_EQ(CutFrame(beat.data(), beat.size(), 2, true).status, CutStatus::Heartbeat);

    const Bytes request = EncodeRequest(2, 9, 1, 70000, "hi");
    const Cut req = CutFrame(request.data(), request.size(), 2, true);
    ASSERT_EQ(req.status, CutStatus::Frame);
    const RequestPayload p = ReadRequestPayload(request.data() + 8, req.header.length);
    EXPECT_EQ(p.code, 70000);
    EXPECT_EQ(p.content, "hi");
}

TEST(Handshake, ProvesTheMagic) {
    const auto bytes = HandshakeBytes(0xBEEF, 0x5A5A);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBE);
    EXPECT_EQ(HandshakeMagic(bytes.data()), 0x5A5A);
}

}  // namespace
}  // namespace RuvelNet
