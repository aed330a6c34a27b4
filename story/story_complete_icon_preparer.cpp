/*
 * Calls a non-null callback before returning, passing the url back unchanged.
 */
#include "story/story_complete_icon_preparer.h"

namespace TileStory {

void StoryCompleteIconPreparer::PrepareCompleteIcon(const std::string& url, OnFinish onFinish) {
    if (onFinish) onFinish(nullptr, url);
}

}  // namespace TileStory
