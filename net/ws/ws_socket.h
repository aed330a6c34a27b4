#pragma once
// The websocket client under the link, kept behind this small interface so that no caller
// compiles the socket library. Every event is delivered from WsContext::Poll, on the thread
// that polls (the main thread), never from a thread of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RuvelNet {

enum class SocketState { Connecting, Open, Closing, Closed };

class WsSocket;

struct SocketEvents {
    std::function<void(WsSocket&)> onOpen;
    std::function<void(WsSocket&, const std::string& reason)> onClosed;
    std::function<void(WsSocket&, const std::string& reason)> onError;
    std::function<void(WsSocket&, std::vector<std::uint8_t> bytes)> onBinary;
};

class WsSocket {
public:
    virtual ~WsSocket() = default;
    virtual SocketState State() const = 0;
    // One binary message; messages go out in the order sent. Ignored unless open.
    virtual void Send(std::vector<std::uint8_t> bytes) = 0;
    // Closes the socket (a closing handshake when open); no event is reported afterwards.
    virtual void Close() = 0;
};

// "ws://host[:port][/path]" or "wss://..." (TLS, with the server's certificate and host name checked).
struct WsUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};
// False for anything else.
bool ParseWsUrl(const std::string& url, WsUrl& out);

class WsContext {
public:
    WsContext();
    ~WsContext();
    WsContext(const WsContext&) = delete;
    WsContext& operator=(const WsContext&) = delete;

    // Starts opening a socket; a URL that cannot be opened reports an error from a later Poll.
    std::shared_ptr<WsSocket> Open(const std::string& url, SocketEvents events);
    // Runs the socket work that is ready, without blocking.
    void Poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace RuvelNet
