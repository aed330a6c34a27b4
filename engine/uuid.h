#pragma once
// Random identifiers for the install, the device and play sessions.
#include <string>

namespace engine {

// A random version-4 UUID in lower-case hex: 8-4-4-4-12 groups, or 32 digits without separators.
std::string NewUuid(bool withSeparators = true);

}  // namespace engine
