// The game-server link over loopback: round trips of a small request through the link and a local
// server (frames run back to back, no frame pacing), and frames cut and read per second from a
// received stream of small answers and from one message of many bare frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "net/ws/frame_codec.h"
#include "net/ws/memory_buffer.h"
#include "net/ws/network.h"
#include "net/ws/testing/ws_test_server.h"

namespace {

using namespace RuvelNet;

constexpr std::uint16_t kMagic = 0x2A17;
constexpr std::int32_t kEcho = 10;

void BM_RoundTrip(benchmark::State& state) {
    engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Engine engine;
    testing::WsTestServer server(kMagic);
    server.Answer(kEcho, [](const testing::WsTestServer::Request& r) {
        return testing::WsTestServer::Reply{0, R"({"data":")" + r.content + R"("})"};
    });
    Network* network = Network::GetConnection(server.Url(), kMagic, NetVersion::V2);
    while (!network->Connected() || server.Handshakes() == 0) engine.Tick(0);
    const std::string content = R"({"user_id":"u-12345","level":42})";
    for (auto _ : state) {
        bool answered = false;
        network->Send(kEcho, content, [&answered](std::int32_t, const std::string&) { answered = true; });
        while (!answered) engine.Tick(0);
    }
    state.SetItemsProcessed(state.iterations());
    engine::Connectivity::ClearOverride();
}
BENCHMARK(BM_RoundTrip)->UseRealTime();

// As the link reads them: each message appended to the stash, each frame cut, its payload read
// and consumed. Two frames arrive per message.
void BM_FramesParsed(benchmark::State& state) {
    constexpr int kFrames = 1000;
    std::vector<std::vector<std::uint8_t>> messages;
    for (int i = 0; i < kFrames; i += 2) {
        std::vector<std::uint8_t> message;
        for (int j = i; j < i + 2; ++j) {
            const auto frame =
                EncodeReply(2, static_cast<std::uint8_t>(j + 1), static_cast<std::uint16_t>(j), 10046, 0,
                            R"({"data":{"score":1200},"message":"ok","request_id":"r-1"})");
            message.insert(message.end(), frame.begin(), frame.end());
        }
        messages.push_back(std::move(message));
    }
    for (auto _ : state) {
        MemoryBuffer stash;
        std::int64_t sum = 0;
        for (const auto& message : messages) {
            stash.Append(message.data(), 0, message.size());
            for (;;) {
                const Cut cut = CutFrame(stash.Data(), stash.Size(), 2);
                if (cut.status != CutStatus::Frame) break;
                MemoryBuffer payload(
                    std::vector<std::uint8_t>(stash.Data() + 8, stash.Data() + 8 + cut.header.length), 0,
                    cut.header.length);
                sum += payload.ReadInt() + payload.ReadInt();
                sum += static_cast<std::int64_t>(payload.ReadString().size());
                stash.Consume(cut.size);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FramesParsed);

// One message of N bare 10-byte frames (a header and its trailer), cut from the stash as the link
// cuts it: the time grows with N, not with its square.
void BM_OneMessageOfTinyFrames(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> message;
    message.reserve(frames * 10);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t frame[10] = {2, static_cast<std::uint8_t>(i + 1), 0, 0, 0, 0, 0, 0, 0, 0};
        message.insert(message.end(), frame, frame + 10);
    }
    for (auto _ : state) {
        MemoryBuffer stash;
        stash.Append(message.data(), 0, message.size());
        std::size_t cut = 0;
        for (;;) {
            const Cut next = CutFrame(stash.Data(), stash.Size(), 2);
            if (next.status != CutStatus::Frame) break;
            stash.Consume(next.size);
            ++cut;
        }
        benchmark::DoNotOptimize(cut);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frames));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
    state.SetComplexityN(static_cast<std::int64_t>(frames));
}
BENCHMARK(BM_OneMessageOfTinyFrames)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

}  // namespace

BENCHMARK_MAIN();
