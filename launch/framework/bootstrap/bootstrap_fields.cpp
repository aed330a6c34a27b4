#include "launch/framework/bootstrap/bootstrap_fields.h"

#include <cmath>

#include "engine/time.h"
#include "engine/ui/view/component_registry.h"

namespace Corvane::Assets::detail {

std::string TextField(const engine::view::ComponentFields& fields, std::string_view name,
                      std::string_view earlierName, const std::string& fallback) {
    if (fields.Has(name)) return fields.String(name, fallback);
    if (fields.Has(earlierName)) return fields.String(earlierName, fallback);
    return fallback;
}

bool BoolField(const engine::view::ComponentFields& fields, std::string_view name,
               std::string_view earlierName, bool fallback) {
    if (fields.Has(name)) return fields.Bool(name, fallback);
    if (fields.Has(earlierName)) return fields.Bool(earlierName, fallback);
    return fallback;
}

std::string WholeMilliseconds(double start) {
    double elapsed = (engine::Time::RealtimeSinceStartup() - start) * 1000.0;
    if (!(elapsed > 0)) elapsed = 0;
    return std::to_string(static_cast<long long>(std::floor(elapsed)));
}

}  // namespace Corvane::Assets::detail
