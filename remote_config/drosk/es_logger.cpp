#include "remote_config/drosk/es_logger.h"

#include <utility>

#include "engine/log.h"

namespace Infrastructure::Drosk {

EsLogger::EsLogger(std::shared_ptr<Basic::Launch::IBasicDependent> dependent)
    : _dependent(std::move(dependent)) {}

EsLogger::~EsLogger() {
    if (listener_) engine::Debug::RemoveListener(*listener_);
}

void EsLogger::DoInit() {
    if (listener_) return;
    listener_ = engine::Debug::AddListener([](const engine::LogEntry&) {});
}

}  // namespace Infrastructure::Drosk
