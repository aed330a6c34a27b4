#pragma once
// Copies of the loose values the store keeps, so that no caller holds a container that a
// background save may be reading.
#include "core/logic/object.h"

namespace Logic::Storage {

// Dictionaries, lists and JSON tokens are copied all the way down; scalars, strings and
// records are shared, since the store never changes them and callers do not either. The
// value must not contain itself.
Object CopyValue(const Object& value);

}  // namespace Logic::Storage
