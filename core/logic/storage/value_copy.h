#pragma once
// Copies of the loose values the store keeps, so that no caller holds a container or a record
// that a background save may be reading, and no change a caller makes to what it got reaches
// the store.
#include "core/logic/object.h"

namespace Logic::Storage {

// Dictionaries, lists, JSON tokens, typed lists and maps, and records with a field table are
// copied all the way down (a record as a new instance with each writable field copied);
// scalars and strings are shared, since neither the store nor its callers change them. A
// record that cannot be made anew (one held in place) is shared. The value must not contain
// itself; what a record's setter throws reaches the caller.
Object CopyValue(const Object& value);

}  // namespace Logic::Storage
