#include "remote_config/logger/logger_service.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/logic/object.h"
#include "core/logic/pb/router.h"
#include "core/logic/task_queue.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "engine/app_paths.h"
#include "engine/log.h"
#include "remote_config/logger/file_logger.h"
#include "remote_config/logger/tcp_logger.h"

namespace Logic::Logger {
namespace {

using Loggers = std::vector<std::shared_ptr<ILogger>>;

// One text through every sink in order; a sink that fails ends the job, so the sinks after it
// miss this text.
struct WriteJob {
    std::shared_ptr<const Loggers> loggers;
    std::string text;
    engine::Task::Source done;

    static void Next(const std::shared_ptr<WriteJob>& job, std::size_t index) {
        for (; index < job->loggers->size(); ++index) {
            engine::Task written;
            try {
                written = (*job->loggers)[index]->Raw(job->text);
            } catch (...) {
                job->done.SetException(std::current_exception());
                return;
            }
            if (!written.IsCompleted()) {
                written.Then([job, index](const engine::Task& t) {
                    if (auto ex = t.Exception())
                        job->done.SetException(ex);
                    else
                        Next(job, index + 1);
                });
                return;
            }
            if (auto ex = written.Exception()) {
                job->done.SetException(ex);
                return;
            }
        }
        job->done.SetResult();
    }
};

}  // namespace

struct LoggerService::State {
    explicit State(Loggers sinks) : loggers(std::make_shared<const Loggers>(std::move(sinks))) {}

    void Write(std::string text) {
        queue.Run([loggers = loggers, text = std::move(text)] {
            auto job = std::make_shared<WriteJob>(WriteJob{loggers, text, {}});
            WriteJob::Next(job, 0);
            return job->done.GetTask();
        });
    }

    // Shared with queued jobs, which may outlive the service.
    const std::shared_ptr<const Loggers> loggers;
    TaskQueue queue;
    std::atomic<bool> enabled = false;
};

engine::Routine LoggerService::RawRequest(std::shared_ptr<State> state, Object data,
                                          Pb::ResultCallback onResult) {
    onResult(Object(), nullptr);
    if (!state->enabled) co_return;
    // Converted here, on the routing thread: the data may be shared with game state.
    std::optional<std::string> text;
    try {
        text = Value::StringValue(data);
    } catch (const std::exception& e) {
        // A JSON object or array has no text form; the sender has its answer already.
        engine::Debug::LogError(std::string("[Logic] [Logger] a text is dropped: ") + e.what());
        co_return;
    }
    state->Write(text.value_or(""));
}

LoggerService::LoggerService(Loggers loggers) {
    for (const auto& logger : loggers)
        if (!logger) throw std::invalid_argument("Logic::Logger::LoggerService: null logger");
    state_ = std::make_shared<State>(std::move(loggers));
    // The handler holds the state, not the service: a pending request may outlive the router.
    Use(core::Regex("^/raw"), [state = state_](std::shared_ptr<Pb::IContext>, const std::string&,
                                               const Object& data, Pb::ResultCallback onResult) {
        return RawRequest(state, data, std::move(onResult));
    });
}

bool LoggerService::Enabled() const {
    return state_->enabled;
}

void LoggerService::SetEnabled(bool enabled) {
    state_->enabled = enabled;
}

Loggers LoggerService::DefaultLoggers(std::string_view tcpAddress) {
    Loggers sinks;
    sinks.push_back(std::make_shared<FileLogger>(engine::AppPaths::DataPath() / FolderName / FilePrefix));
    if (auto tcp = TcpLogger::FromSetting(tcpAddress)) sinks.push_back(std::move(tcp));
    return sinks;
}

}  // namespace Logic::Logger
