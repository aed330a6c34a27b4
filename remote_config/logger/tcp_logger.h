#pragma once
// Sends raw texts as lines to a log listener over one kept TCP connection.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "remote_config/logger/i_logger.h"

namespace Logic::Logger {

class TcpLogger final : public ILogger {
public:
    TcpLogger(std::string hostname, int port);
    ~TcpLogger() override;
    TcpLogger(const TcpLogger&) = delete;
    TcpLogger& operator=(const TcpLogger&) = delete;

    // The sink for a listener address setting, "host:port" ("[v6-address]:port" for IPv6).
    // Null when the setting is empty (the sink is off) or malformed (logged as an error).
    static std::shared_ptr<TcpLogger> FromSetting(std::string_view address);

    // Connects when no connection is open, then writes the text and "\n". A failed connect or
    // write drops the connection and this text, is logged, and still completes normally; the
    // next text connects again. The write runs in the call.
    engine::Task Raw(const std::string& raw) override;

private:
    int Connect() const;
    void Close();

    std::string hostname_;
    int port_;
    std::mutex mutex_;
    int tcpClient_ = -1;  // the open socket, or -1
};

}  // namespace Logic::Logger
