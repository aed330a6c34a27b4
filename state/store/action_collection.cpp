/*
 * Builds the ActionArgumentException for a value that does not fit its parameter, for example
 * "parameter 0 wants int, got null", with positions counted from zero.
 */
#include "state/store/action_collection.h"

#include <string>

#include "core/pattern/type_name.h"

namespace Infrastructure::Durnel::Action::detail {

void ThrowArgMismatch(const Logic::Object& value, std::size_t position, const char* wanted) {
    const std::string got = value.IsNull() ? "null" : core::TypeName(value.Type());
    throw ActionArgumentException("parameter " + std::to_string(position) + " wants " + wanted + ", got " +
                                  got);
}

}  // namespace Infrastructure::Durnel::Action::detail
