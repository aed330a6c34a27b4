/*
 * Gives Init an empty body, so calling it changes no state.
 */
#include "story/tile_story_list.h"

namespace TileStory {

void TileStoryList::Init() {}

}  // namespace TileStory
