#pragma once
// Makes the completion icon of a story scene from its web address. The story's picture
// downloads are not built yet: until they are, the preparer answers at once with no sprite, so
// the scene shows its packaged icon. Main thread only.
#include <functional>
#include <string>

#include "story/i_core_provider.h"

namespace TileStory {

class StoryCompleteIconPreparer {
public:
    using OnFinish = std::function<void(ICoreProvider::SpritePtr sprite, const std::string& url)>;

    // `onFinish(sprite, url)` once.
    void PrepareCompleteIcon(const std::string& url, OnFinish onFinish);
};

}  // namespace TileStory
