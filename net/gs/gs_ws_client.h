#pragma once
// The game's client of the game server over the websocket link (net/ws). It starts the link with
// the build settings' URL and magic, checks in after every open, keeps the user info the check-in
// returns, and sends requests by path once checked in. Main thread only.
//
// Check-ins go out one at a time, each with the user id and session secret held when it leaves,
// so a first install that checks in twice at once still makes one user. Only an answer that
// rejects the user id (20001) counts against it; a drop during a check-in does not.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/logic/object.h"
#include "net/gs/gs_user_info.h"
#include "net/gs/i_gs_client.h"
#include "net/ws/rn_log.h"
#include "net/ws/ruvel_net.h"

namespace Logic::Gs {

// Puts the held user id into every request, and the held session secret into check-ins.
class GsWsClientInterceptor final : public RuvelNet::RnRequestNode {
public:
    RuvelNet::RnResponsePtr Intercept(RuvelNet::RnRequestPtr request) override;
};

// The networking library's lines: errors to the engine log, the rest dropped.
class GsWsClientLogger final : public RuvelNet::IRnLogger {
public:
    RuvelNet::LogLevel GetLogLevel() override { return RuvelNet::LogLevel::High; }
    void Log(const std::string& tag, const std::string& text) override;
    void LogError(const std::string& tag, const std::string& text) override;
    void DebugAssert(const std::string& tag, const std::string& text, bool condition) override;
};

class GsWsClient final : public IGsClient, public RuvelNet::IRnModule {
public:
    enum class State { None = 0, Connecting = 1, Connected = 2, Error = 3, Checkin = 4 };

    // The errno of a request made while there is no link to the game server.
    static constexpr int ErrnoNotConnected = 900;
    // The game server does not know the user id, or no longer accepts it.
    static constexpr int ErrnoInvalidUserId = 20001;
    static constexpr const char* CheckinPath = "/game/login/checkin";
    // How long a closed link may stay closed before the game is told.
    static constexpr double CloseReportSeconds = 3.0;
    static constexpr double RecheckinSeconds = 0.3;
    // A check-in that got no answer (or another refusal than 20001) is tried again after this
    // while its link stays up, since every request waits behind it.
    static constexpr double CheckinRetrySeconds = 3.0;

    // Starts on the process's facade. Needs the published boot.
    GsWsClient(std::string url, std::uint16_t magic);
    // The same on a facade of the caller's, which must outlive the client.
    GsWsClient(std::string url, std::uint16_t magic, RuvelNet::RuvelNet& net);
    ~GsWsClient() override;
    GsWsClient(const GsWsClient&) = delete;
    GsWsClient& operator=(const GsWsClient&) = delete;

    engine::Routine Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                         Result result) override;

    void OnInitialize() override;
    void OnConnectionSuccess() override;
    void OnConnectionFailure() override;
    void OnReconnect() override;
    void OnTerminate() override;

    const std::string& Url() const;
    std::uint16_t Magic() const;
    State GetState() const;
    std::int64_t ConnectCount() const;

    struct Shared;

private:
    std::shared_ptr<Shared> s_;
};

// Sends with the user info a function gives, without checking in and without waiting for the link.
class GsWsNoLoginClient final : public IGsClient, public RuvelNet::IRnModule {
public:
    static constexpr int ErrnoNotConnected = 900;
    using GetUserInfoFunc = std::function<std::shared_ptr<GsUserInfo>()>;

    explicit GsWsNoLoginClient(GetUserInfoFunc getUserInfo);
    GsWsNoLoginClient(GetUserInfoFunc getUserInfo, RuvelNet::RuvelNet& net);
    ~GsWsNoLoginClient() override;
    GsWsNoLoginClient(const GsWsNoLoginClient&) = delete;
    GsWsNoLoginClient& operator=(const GsWsNoLoginClient&) = delete;

    engine::Routine Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                         Result result) override;

    void OnInitialize() override {}
    void OnConnectionSuccess() override;
    void OnConnectionFailure() override;
    void OnReconnect() override {}
    void OnTerminate() override;

private:
    std::shared_ptr<GetUserInfoFunc> getUserInfo_;
    RuvelNet::RuvelNet* net_;
};

namespace detail {
// A request's or answer's data as a log line shows it: device ids and the session secret masked.
std::string LoggedData(const Object& data);
}  // namespace detail

}  // namespace Logic::Gs
