#pragma once
// Small helpers of the bootstrap: fields under their current or earlier editor names, and the
// whole milliseconds of its debug lines.
#include <string>
#include <string_view>

namespace engine::view {
class ComponentFields;
}

namespace Corvane::Assets::detail {

std::string TextField(const engine::view::ComponentFields& fields, std::string_view name,
                      std::string_view earlierName, const std::string& fallback);
bool BoolField(const engine::view::ComponentFields& fields, std::string_view name,
               std::string_view earlierName, bool fallback);
// Whole milliseconds of real time since `start` (seconds of RealtimeSinceStartup).
std::string WholeMilliseconds(double start);

}  // namespace Corvane::Assets::detail
