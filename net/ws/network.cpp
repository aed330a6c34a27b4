#include "net/ws/network.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/game_object.h"
#include "engine/platform/connectivity.h"
#include "engine/time.h"
#include "net/ws/rn_log.h"
#include "net/ws/ws_socket.h"

namespace RuvelNet {

namespace {

void Log(const std::string& text) {
    RnLog::Log(LogLevel::High, RnLog::Tag, text);
}
void LogError(const std::string& text) {
    RnLog::LogError(LogLevel::High, RnLog::Tag, text);
}

std::string MessageJson(const std::string& message) {
    return nlohmann::json{{"message", message}}.dump();
}

Network::Settings& SettingsStore() {
    static Network::Settings settings;
    return settings;
}

// The handshake's random value, 1 to 65534; not a secret, so not the game's seeded generator.
std::uint16_t HandshakeRandom() {
    static std::minstd_rand generator{std::random_device{}()};
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 65534)(generator));
}

}  // namespace

std::uint8_t Network::netVersion_ = static_cast<std::uint8_t>(NetVersion::Latest);

void Network::SetSettings(const Settings& settings) {
    SettingsStore() = settings;
}

const Network::Settings& Network::CurrentSettings() {
    return SettingsStore();
}

std::map<std::string, Network*>& Network::DictConnections() {
    static std::map<std::string, Network*> connections;
    return connections;
}

Network* Network::GetConnection(const std::string& url, std::uint16_t magic, NetVersion netVersion) {
    auto& connections = DictConnections();
    if (auto it = connections.find(url); it != connections.end()) return it->second;
    netVersion_ = static_cast<std::uint8_t>(netVersion);
    auto* host = engine::GameObject::Create("RUVELNET-" + url);
    host->DontDestroyOnLoad();
    auto* network = host->AddComponent<Network>();
    connections[url] = network;
    network->Setup(url, magic);
    return network;
}

Network::Network() : context_(std::make_unique<WsContext>()) {}

Network::~Network() {
    auto& connections = DictConnections();
    for (auto it = connections.begin(); it != connections.end();) {
        it = it->second == this ? connections.erase(it) : std::next(it);
    }
    CloseSocket();
}

void Network::Setup(const std::string& url, std::uint16_t magic) {
    url_ = url;
    magic_ = magic;
    reopenDelay_ = CurrentSettings().reopenDelaySeconds;
    nextInternetCheck_ = engine::Time::RealtimeSinceStartup() + 1.0;
    OpenSocket();
}

void Network::InitConnection(const std::string& url, std::uint16_t magic) {
    if (url != url_) {
        auto& connections = DictConnections();
        if (auto it = connections.find(url_); it != connections.end() && it->second == this)
            connections.erase(it);
        connections[url] = this;
    }
    Setup(url, magic);
}

bool Network::Connected() const {
    return socket_ && socket_->State() == SocketState::Open;
}

void Network::OpenSocket() {
    CloseSocket();
    ++connectionSerial_;
    ++generation_;
    status_ = WSockStatus::Opening;
    SocketEvents events;
    events.onOpen = [this](WsSocket& s) { SocketOpened(s); };
    events.onClosed = [this](WsSocket& s, const std::string& reason) { SocketClosed(s, reason); };
    events.onError = [this](WsSocket& s, const std::string& reason) { SocketError(s, reason); };
    events.onBinary = [this](WsSocket& s, std::vector<std::uint8_t> bytes) {
        SocketData(s, std::move(bytes));
    };
    socket_ = context_->Open(url_, std::move(events));
}

void Network::CloseSocket() {
    if (socket_) socket_->Close();
}

void Network::MarkBroken() {
    status_ = WSockStatus::Broken;
    handshakeAt_ = -1;
    nextReopenAt_ = engine::Time::RealtimeSinceStartup() + reopenDelay_;
    reopenDelay_ = std::min(reopenDelay_ * 2, CurrentSettings().reopenDelayLimitSeconds);
}

void Network::BreakLink() {
    CloseSocket();
    stash_.Consume(stash_.Size());
    ++generation_;
    MarkBroken();
    OnClose(*this);
}

void Network::Update() {
    frameBudget_ = CurrentSettings().framesPerUpdate;
    context_->Poll();
    // What an earlier burst left waits for its turn here, also when nothing new came.
    if (socket_ && socket_->State() == SocketState::Open && status_ == WSockStatus::Opened) ReadFrames();
    const double now = engine::Time::RealtimeSinceStartup();
    ExpireRequests(now);
    if (now >= nextInternetCheck_) {
        nextInternetCheck_ = now + 1.0;
        if (!engine::Connectivity::IsReachable() && status_ == WSockStatus::Opened) {
            Log("internet lost: closing " + url_);
            BreakLink();
        }
    }
    if (!socket_) return;
    const SocketState state = socket_->State();
    if (state == SocketState::Open && status_ == WSockStatus::Opened) {
        if (!headerReceived_ && now - openedAt_ >= CurrentSettings().handshakeTimeoutSeconds) {
            // A server that upgraded the socket but never proves the magic is no game server.
            LogError("no handshake received in " + std::to_string(CurrentSettings().handshakeTimeoutSeconds) +
                     " s: closing " + url_);
            BreakLink();
            return;
        }
        if (handshakeAt_ >= 0 && now - handshakeAt_ >= CurrentSettings().stableLinkSeconds) {
            handshakeAt_ = -1;
            reopenDelay_ = CurrentSettings().reopenDelaySeconds;
        }
    }
    if (state == SocketState::Closed && status_ == WSockStatus::Broken &&
        engine::Connectivity::IsReachable() && now >= nextReopenAt_) {
        Log("reopen: " + url_);
        OpenSocket();
    } else if (state == SocketState::Open && now - lastHBTime_ >= kHeartbeatSeconds) {
        lastHBTime_ = now;
        Log("send net heartbeat");
        socket_->Send(EncodeHeartbeat(netVersion_));
    }
}

void Network::ExpireRequests(double now) {
    std::vector<Callback> expired;
    for (auto it = sendActions_.begin(); it != sendActions_.end();) {
        if (it->second.deadline <= now) {
            expired.push_back(std::move(it->second.callback));
            it = sendActions_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& callback : expired) {
        LogError("request timed out");
        try {
            callback(kFailed, MessageJson("request timed out"));
        } catch (const std::exception& e) {
            LogError(std::string("time-out callback failed: ") + e.what());
        }
    }
}

void Network::OnDestroy() {
    CloseSocket();
    socket_.reset();
}

void Network::OnApplicationQuit() {
    Log("application quit: closing " + url_);
    CloseSocket();
}

void Network::FailRequest(std::int32_t code, const Callback& callback, const std::string& text) {
    std::vector<Callback> told;
    if (callback) told.push_back(callback);
    if (auto it = recvActions_.find(code); it != recvActions_.end()) {
        told.insert(told.end(), it->second.begin(), it->second.end());
    }
    for (auto& c : told) {
        try {
            c(kFailed, text);
        } catch (const std::exception& e) {
            LogError(std::string("send failure callback failed: ") + e.what());
        }
    }
}

void Network::Send(std::int32_t code, const std::string& content, Callback callback) {
    if (!Connected()) {
        FailRequest(code, callback, "");
        return;
    }
    Log("Network -- code: " + std::to_string(code) + " send to server: " + content);
    const std::uint8_t serial = netVersion_ >= 1 ? static_cast<std::uint8_t>(upSerial_ + 1) : 0;
    std::vector<std::uint8_t> frame;
    try {
        frame = EncodeRequest(netVersion_, serial, connectionSerial_, code, content);
    } catch (const std::exception& e) {
        // Refused before anything is written: the stream stays whole for the requests behind.
        LogError(std::string("request not sent: ") + e.what());
        FailRequest(code, callback, MessageJson(e.what()));
        return;
    }
    upSerial_ = serial;
    if (netVersion_ >= 2) {
        const auto key = static_cast<std::uint16_t>(upSerial_ * 256 + connectionSerial_);
        if (callback) {
            sendActions_[key] = Pending{std::move(callback), engine::Time::RealtimeSinceStartup() +
                                                                 CurrentSettings().requestTimeoutSeconds};
        } else {
            sendActions_.erase(key);
        }
    }
    Log("!send " + std::to_string(frame.size()) + " bytes");
    socket_->Send(std::move(frame));
}

void Network::Recv(std::int32_t code, Callback callback) {
    if (!callback) return;
    recvActions_[code].push_back(std::move(callback));
    Log("register code: " + std::to_string(code));
}

void Network::Dispose(std::int32_t code, const Callback& callback) {
    auto it = recvActions_.find(code);
    if (it == recvActions_.end()) {
        Log("unregister code not found: " + std::to_string(code));
        return;
    }
    if (!callback) {
        Log("unregister code: " + std::to_string(code) + ", callback is null");
        return;
    }
    auto& chain = it->second;
    if (auto found = std::find(chain.begin(), chain.end(), callback); found != chain.end())
        chain.erase(found);
    Log("unregister code: " + std::to_string(code));
}

void Network::SocketOpened(WsSocket& socket) {
    if (&socket != socket_.get()) return;
    status_ = WSockStatus::Opened;
    const auto handshake = HandshakeBytes(HandshakeRandom(), magic_);
    upSerial_ = 0;
    downSerial_ = 0;
    headerReceived_ = false;
    openedAt_ = engine::Time::RealtimeSinceStartup();
    handshakeAt_ = -1;
    // Bytes left from an earlier socket belong to its stream, not to this one.
    stash_.Consume(stash_.Size());
    socket_->Send(std::vector<std::uint8_t>(handshake.begin(), handshake.end()));
    OnOpen(*this);
    lastHBTime_ = engine::Time::RealtimeSinceStartup();
    Log("open: connection " + std::to_string(connectionSerial_) + " at " + std::to_string(lastHBTime_));
}

void Network::SocketClosed(WsSocket& socket, const std::string& reason) {
    if (&socket != socket_.get()) {
        Log("wsocked closed - old websocket: " + reason);
        return;
    }
    Log("WSockClosed " + reason);
    MarkBroken();
    OnClose(*this);
}

void Network::SocketError(WsSocket& socket, const std::string& reason) {
    if (&socket != socket_.get()) {
        Log("wsock error - old websocket : " + reason);
        return;
    }
    Log("WSockError " + reason);
    socket.Close();
    MarkBroken();
    OnError(*this);
}

void Network::SocketData(WsSocket& socket, std::vector<std::uint8_t> bytes) {
    if (&socket != socket_.get() || socket.State() != SocketState::Open) return;
    Log("Data arrived: " + std::to_string(bytes.size()));
    stash_.Append(bytes.data(), 0, bytes.size());
    ReadFrames();
}

void Network::ReadFrames() {
    const std::uint64_t generation = generation_;
    while (generation == generation_ && stash_.Size() > 3 && frameBudget_ > 0) {
        if (!headerReceived_) {
            const std::uint16_t received = HandshakeMagic(stash_.Data());
            if (received != magic_) {
                LogError("Bad magic received: " + std::to_string(received));
                BreakLink();
                return;
            }
            headerReceived_ = true;
            handshakeAt_ = engine::Time::RealtimeSinceStartup();
            stash_.Consume(kHandshakeSize);
            continue;
        }
        const Cut cut = CutFrame(stash_.Data(), stash_.Size(), netVersion_);
        if (cut.status == CutStatus::BadVersion) {
            // Nothing behind an unreadable header can be framed again: start over on a new socket.
            LogError("Bad net version received: " + std::to_string(cut.header.version));
            BreakLink();
            return;
        }
        if (cut.status != CutStatus::Frame) return;
        --frameBudget_;
        const auto expected = static_cast<std::uint8_t>(downSerial_ + 1);
        if (cut.header.serial != expected) {
            // A frame out of step is not delivered, nor anything behind it: the link closes on it.
            LogError("Bad network serial received: " + std::to_string(cut.header.serial) + " " +
                     std::to_string(downSerial_));
            BreakLink();
            return;
        }
        downSerial_ = cut.header.serial;
        if (cut.header.length == 0) {
            stash_.Consume(cut.size);
            continue;
        }
        Deliver(cut);
    }
}

void Network::Deliver(const Cut& cut) {
    const std::size_t header = HeaderSize(netVersion_);
    MemoryBuffer payload(
        std::vector<std::uint8_t>(stash_.Data() + header, stash_.Data() + header + cut.header.length), 0,
        cut.header.length);
    std::int32_t code = 0;
    try {
        code = payload.ReadInt();
    } catch (const std::exception& e) {
        // Without the code no frame behind this one can be trusted: start over on a new socket.
        LogError(std::string("recv error: unreadable request code: ") + e.what());
        BreakLink();
        return;
    }
    const int key = netVersion_ >= 2 ? cut.header.key : -1;
    std::vector<Callback> callbacks;
    if (netVersion_ >= 2) {
        if (auto it = sendActions_.find(static_cast<std::uint16_t>(key)); it != sendActions_.end()) {
            callbacks.push_back(std::move(it->second.callback));
            sendActions_.erase(it);
        }
    }
    if (auto it = recvActions_.find(code); it != recvActions_.end()) {
        callbacks.insert(callbacks.end(), it->second.begin(), it->second.end());
    }
    // Consumed before any callback runs, so that a callback that sends or reopens sees a clean stash.
    stash_.Consume(cut.size);
    if (callbacks.empty()) {
        LogError("recv error ----- Code not registered: " + std::to_string(code));
        return;
    }
    try {
        const std::int32_t result = payload.ReadInt();
        const std::string text = payload.ReadString();
        Log("Network -- code: " + std::to_string(code) + " recv from server: downSerial: " +
            std::to_string(downSerial_) + " clientCode " + std::to_string(key) + "content: " + text + " ");
        for (auto& callback : callbacks) {
            callback(result, text);
        }
    } catch (const std::exception& e) {
        LogError(std::string("recv error: ") + e.what());
        const std::string message = MessageJson(e.what());
        for (auto& callback : callbacks) {
            try {
                callback(kFailed, message);
            } catch (const std::exception& again) {
                LogError(std::string("recv error: ") + again.what());
            }
        }
    }
}

}  // namespace RuvelNet
