#pragma once
// The websocket link to one game-server URL: the handshake, the framed requests and answers,
// the heartbeat and the reopening of a broken link. It lives on a kept scene object and works
// from its frame updates, on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "engine/behaviour.h"
#include "engine/signal.h"
#include "net/ws/frame_codec.h"
#include "net/ws/memory_buffer.h"

namespace RuvelNet {

class WsContext;
class WsSocket;

enum class WSockStatus { Broken = 0, Opening = 1, Opened = 2 };

class Network : public engine::Behaviour {
public:
    // A result code and the reply text (a JSON object text).
    using Callback = core::Delegate<void(std::int32_t, const std::string&)>;
    using LinkEvent = engine::Signal<Network&>;

    // The result code of a request that failed on this side: not sent, refused, timed out or unreadable.
    static constexpr std::int32_t kFailed = -1;
    static constexpr double kHeartbeatSeconds = 30.0;

    struct Settings {
        // How long a request (version 2) waits for its answer before it fails.
        double requestTimeoutSeconds = 30.0;
        // The pause before reopening a broken link; it doubles with each failed attempt up to the limit,
        // and starts over once a link has stayed up `stableLinkSeconds` after the server's handshake
        // reply, so a server that answers the handshake and then fails is not reopened at once.
        double reopenDelaySeconds = 1.0;
        double reopenDelayLimitSeconds = 30.0;
        double stableLinkSeconds = 30.0;
        // How long an open socket waits for the server's handshake reply before it is closed.
        double handshakeTimeoutSeconds = 10.0;
        // Server frames handled in one frame of the game; the rest of a burst waits for the next.
        std::size_t framesPerUpdate = 500;
    };
    // For every link of the process; read as each delay or time-out starts.
    static void SetSettings(const Settings& settings);
    static const Settings& CurrentSettings();

    // The link of `url`, made and opened on first use; an existing link is returned as it is.
    static Network* GetConnection(const std::string& url, std::uint16_t magic, NetVersion netVersion);
    static std::uint8_t CurrentNetVersion() { return netVersion_; }

    Network();
    ~Network() override;

    // A new URL and magic, on a new socket.
    void InitConnection(const std::string& url, std::uint16_t magic);

    const std::string& URL() const { return url_; }
    bool Connected() const;
    WSockStatus Status() const { return status_; }

    // One request. Without an open socket, or with a payload the frame cannot carry, nothing is sent:
    // the callback and then the chain of `code` are told with kFailed.
    void Send(std::int32_t code, const std::string& content, Callback callback = nullptr);
    // The chain of callbacks told of every answer to `code`.
    void Recv(std::int32_t code, Callback callback);
    void Dispose(std::int32_t code, const Callback& callback);

    LinkEvent OnOpen;
    LinkEvent OnClose;
    LinkEvent OnError;

protected:
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    struct Pending {
        Callback callback;
        double deadline = 0;
    };

    void Setup(const std::string& url, std::uint16_t magic);
    void OpenSocket();
    void CloseSocket();
    void MarkBroken();
    // Closes the current socket from this side, empties what was received and tells OnClose.
    void BreakLink();
    void ExpireRequests(double now);
    void SocketOpened(WsSocket& socket);
    void SocketClosed(WsSocket& socket, const std::string& reason);
    void SocketError(WsSocket& socket, const std::string& reason);
    void SocketData(WsSocket& socket, std::vector<std::uint8_t> bytes);
    // Handles the received frames the frame's budget allows.
    void ReadFrames();
    void Deliver(const Cut& cut);
    void FailRequest(std::int32_t code, const Callback& callback, const std::string& text);

    static std::map<std::string, Network*>& DictConnections();
    static std::uint8_t netVersion_;

    std::string url_;
    std::uint16_t magic_ = 0;
    WSockStatus status_ = WSockStatus::Broken;
    double lastHBTime_ = 0;
    std::uint8_t upSerial_ = 0;
    std::uint8_t downSerial_ = 0;
    std::uint8_t connectionSerial_ = 0;
    std::map<std::int32_t, std::vector<Callback>> recvActions_;
    std::map<std::uint16_t, Pending> sendActions_;
    bool headerReceived_ = false;
    MemoryBuffer stash_;
    std::size_t frameBudget_ = 0;
    double nextInternetCheck_ = 0;
    double nextReopenAt_ = 0;
    double reopenDelay_ = 0;
    // When the socket opened, and when the server's handshake reply was accepted on it (-1: not yet,
    // or the link counted as stable already).
    double openedAt_ = 0;
    double handshakeAt_ = -1;
    // Changes with each socket, so that a callback that reopens the link stops the frames of the old one.
    std::uint64_t generation_ = 0;

    std::unique_ptr<WsContext> context_;
    std::shared_ptr<WsSocket> socket_;
};

}  // namespace RuvelNet
