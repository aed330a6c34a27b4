#pragma once
// The raw log channel: a route service whose "/raw" requests are answered at once and whose
// texts are written in the background, one at a time and in order, to every sink.
//
//   auto service = std::make_shared<Logic::Logger::LoggerService>(
//       Logic::Logger::LoggerService::DefaultLoggers(tcpAddressSetting));
//   service->SetEnabled(true);
//   root.Use(Logic::Logger::Logger::Pattern, service);   // "logger:///raw"
#include <memory>
#include <string_view>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/router.h"
#include "core/logic/router.h"
#include "engine/routine.h"
#include "remote_config/logger/i_logger.h"

namespace Logic::Logger {

class LoggerService : public Router {
public:
    // The daily files of DefaultLoggers: DataPath()/FolderName/FilePrefix-yyyyMMdd.log.
    static constexpr const char* FolderName = "logic-logger";
    static constexpr const char* FilePrefix = "raw";

    // Sinks in writing order; a null sink throws std::invalid_argument. Make it with
    // std::make_shared (routers must be owned by a shared_ptr).
    explicit LoggerService(std::vector<std::shared_ptr<ILogger>> loggers);

    // Off until a host turns it on; while off, texts are dropped (requests still succeed).
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The daily file sink, followed by the TCP line sink when `tcpAddress` (the listener address
    // setting, see TcpLogger::FromSetting) is not empty.
    static std::vector<std::shared_ptr<ILogger>> DefaultLoggers(std::string_view tcpAddress);

private:
    struct State;
    static engine::Routine RawRequest(std::shared_ptr<State> state, Object data, Pb::ResultCallback onResult);

    std::shared_ptr<State> state_;
};

}  // namespace Logic::Logger
