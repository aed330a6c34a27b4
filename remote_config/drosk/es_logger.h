#pragma once
// The log-collector logger: the third logger of the log manager, which also listens to the
// engine log of every thread. Until the record kits exist it records nothing for upload.
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "core/log/logger.h"
#include "launch/infrastructure/i_basic_dependent.h"

namespace Infrastructure::Drosk {

class EsLogger final : public Basic::Log::Interface::ILogger {
public:
    explicit EsLogger(std::shared_ptr<Basic::Launch::IBasicDependent> dependent);
    ~EsLogger() override;

    // Subscribes to the engine log (once).
    void DoInit();
    bool Subscribed() const { return listener_.has_value(); }
    const std::shared_ptr<Basic::Launch::IBasicDependent>& Dependent() const { return _dependent; }

    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view, Basic::Log::Interface::ModuleTag, const std::exception_ptr&,
                  std::string_view) override {}

private:
    std::shared_ptr<Basic::Launch::IBasicDependent> _dependent;
    std::optional<std::size_t> listener_;
};

}  // namespace Infrastructure::Drosk
