#pragma once
// A game server on loopback for the link's tests and benchmarks: it accepts websockets, checks
// the client's handshake, answers requests by code with scripted replies, and has hooks for the
// faults a real server or network can cause. It runs on a thread of its own; every call is safe
// from the test's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ws/frame_codec.h"

namespace RuvelNet::testing {

class WsTestServer {
public:
    struct Request {
        std::int32_t code = 0;
        std::string content;
        std::uint8_t serial = 0;
        std::uint16_t key = 0;
    };
    struct Reply {
        std::int32_t result = 0;
        std::string text = "{}";
    };
    // No reply: the request goes unanswered.
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    // Port 0: any free port on loopback.
    explicit WsTestServer(std::uint16_t magic, NetVersion version = NetVersion::V2, std::uint16_t port = 0);
    ~WsTestServer();
    WsTestServer(const WsTestServer&) = delete;
    WsTestServer& operator=(const WsTestServer&) = delete;

    std::string Url() const;

    // Scripted answers by request code; codes without a handler are recorded and left unanswered.
    void Answer(std::int32_t code, Handler handler);
    // The magic the server's handshake reply proves from the next connection on.
    void SetReplyMagic(std::uint16_t magic);
    // From the next connection on: upgrade the socket and never send the handshake reply; or drop
    // the connection once the client's handshake is in and the reply has left.
    void WithholdHandshake(bool withhold);
    void DropAfterHandshake(bool drop);

    // Faults: closes every connection at once, with no closing handshake.
    void DropAll();
    // Sends bytes as one message on the newest connection.
    void SendRaw(std::vector<std::uint8_t> bytes);
    // The next server frame of the newest connection (its serial taken), to be sent with SendRaw.
    std::vector<std::uint8_t> NextFrame(std::int32_t code, std::int32_t result, const std::string& text,
                                        std::uint16_t key = 0);

    // Websockets accepted, and those whose client handshake proved the magic.
    int Accepted() const;
    int Handshakes() const;
    int Heartbeats() const;
    // Client bytes it could not parse (the connection was closed).
    int BadFrames() const;
    std::vector<Request> Requests() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace RuvelNet::testing
