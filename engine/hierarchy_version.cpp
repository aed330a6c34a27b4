/*
 * Keeps the count in a plain, unsynchronised global that starts at zero.
 */
#include "engine/hierarchy_version.h"

namespace engine {

namespace {
std::uint64_t g_version = 0;
}

std::uint64_t HierarchyVersion() {
    return g_version;
}

void MarkHierarchyChanged() {
    ++g_version;
}

}  // namespace engine
