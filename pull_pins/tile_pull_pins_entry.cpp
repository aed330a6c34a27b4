/*
 * Defines a start-up hook whose body is empty.
 */
#include "pull_pins/tile_pull_pins_entry.h"

namespace TilePullPins {

void TilePullPinsEntry::Init() {}

}  // namespace TilePullPins
