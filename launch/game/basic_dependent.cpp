#include "launch/game/basic_dependent.h"

#include <filesystem>
#include <system_error>

#include "engine/app_paths.h"

namespace Corvane::Launch {

std::int64_t BasicDependent::GetAvailableDisk() {
    std::error_code error;
    const auto space = std::filesystem::space(engine::AppPaths::DataPath(), error);
    if (error) return -1;
    return static_cast<std::int64_t>(space.available / (1024 * 1024));
}

}  // namespace Corvane::Launch
