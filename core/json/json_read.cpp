/*
 * Throws the nesting error for ReadJson, with the limit in its text.
 */
#include "core/json/json_read.h"

namespace core::detail {

void ThrowTooDeep(std::size_t maxDepth) {
    throw JsonTooDeep("JSON text nested deeper than " + std::to_string(maxDepth) + " levels");
}

}  // namespace core::detail
