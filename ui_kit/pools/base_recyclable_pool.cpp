/*
 * Gives the pools their shared destruction, misuse reporting and warm-up limit.
 */
#include "ui_kit/pools/base_recyclable_pool.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Infrastructure::Recyclable {

void BaseRecyclablePool::StaticDestroyObject(engine::GameObject* obj) {
    if (obj) engine::Object::Destroy(obj);
}

void BaseRecyclablePool::Report(const std::string& message, const std::string& error) {
    // The error text is wrapped without being thrown; an empty one passes a null exception
    // pointer.
    std::exception_ptr ex = error.empty() ? nullptr : std::make_exception_ptr(std::runtime_error(error));
    Basic::Log::LogManager::LogFatal(message, ex, Basic::Log::Interface::LogModules::Recyclable, "P2");
}

std::size_t BaseRecyclablePool::WarmTarget(std::int32_t count) const {
    // A count over 1000 is refused, not clamped: 1001 gives 0, while 50 with a CountLimit of 30
    // gives 30.
    if (count > RecyclablePoolCountUpperLimit || CountLimit < 1 || count <= 0) return 0;
    return static_cast<std::size_t>(std::min(count, CountLimit));
}

}  // namespace Infrastructure::Recyclable
