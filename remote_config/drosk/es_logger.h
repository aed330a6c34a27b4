#pragma once
// The log-collector logger: the third logger of the log manager. Every fatal report, and every
// exception entry of the engine log on any thread, becomes a fatal-error record of the
// "DevErrorKit" kit, which is sent at once. Of the disk-full reports of a run only the first
// is recorded. Never raises into its caller.
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/log/logger.h"
#include "launch/framework/infrastructure/i_basic_dependent.h"

namespace Infrastructure::Drosk {

class EsLogger final : public Basic::Log::Interface::ILogger {
public:
    explicit EsLogger(std::shared_ptr<Basic::Launch::IBasicDependent> dependent);
    ~EsLogger() override;

    // Subscribes to the engine log (once).
    void DoInit();
    void DoDestroy();
    bool Subscribed() const { return listener_.has_value(); }
    const std::shared_ptr<Basic::Launch::IBasicDependent>& Dependent() const { return _dependent; }

    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module,
                  const std::exception_ptr& exception, std::string_view level) override;

    // (can log, is disk full).
    std::pair<bool, bool> CanLogFatal(std::string_view msg);
    // An engine log entry: handled-exception reports ("module=<tag>&ex_msg=<text>") as "P1" of
    // that module, other exceptions as "P0" of "Unhandled"; other kinds are ignored.
    void OnLogMessageReceived(const std::string& message, const std::string& stackTrace, int type);

private:
    std::shared_ptr<Basic::Launch::IBasicDependent> _dependent;
    std::atomic<bool> _diskFullReported{false};
    std::optional<std::size_t> listener_;
};

}  // namespace Infrastructure::Drosk
