#pragma once
// The game-server websocket client. Stand-in until it is built on the link (net/ws): it keeps its
// address and handshake value and opens no link, so the network state stays "none".
#include <cstdint>
#include <string>

namespace Logic::Gs {

class GsWsClient {
public:
    // The errno of a request made while there is no link to the game server.
    static constexpr int ErrnoNotConnected = 900;

    GsWsClient(std::string url, std::uint16_t magic);

    const std::string& Url() const { return url_; }
    std::uint16_t Magic() const { return magic_; }

private:
    std::string url_;
    std::uint16_t magic_;
};

}  // namespace Logic::Gs
