// The descriptors of the records in icon_data.h, made once here.
#include "home/tile_art/icon_data.h"

namespace ArtTile::ArtActivityIcon {
LOGIC_REGISTER(IconData);
}  // namespace ArtTile::ArtActivityIcon
