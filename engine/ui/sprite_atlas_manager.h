#pragma once
// Late binding of atlases: a sprite named "tag/name" whose atlas is not loaded yet is asked of
// the registered handlers, which load the atlas of that tag (from a catalog, a download) and
// register it, now or on a later frame. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"

namespace engine::ui {

class SpriteAtlasManager {
public:
    using RegisterAtlas = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using Handler = std::function<void(const std::string& tag, RegisterAtlas registerAtlas)>;

    // Returns a token for RemoveAtlasRequested.
    static int AddAtlasRequested(Handler handler);
    static void RemoveAtlasRequested(int token);

    // Calls `onSprite` at once when the atlas of the name's tag is in SpriteResources;
    // otherwise asks every handler for the atlas of that tag and calls `onSprite` when one
    // registers it (with null when that atlas has no such sprite). A name without a tag is
    // looked up in every loaded atlas and answered at once, null when missing.
    static void RequestSprite(std::string_view name, std::function<void(std::shared_ptr<Sprite>)> onSprite);

    // Adds the atlas to SpriteResources and answers the requests waiting for its tag.
    static void Register(std::shared_ptr<SpriteAtlas> atlas);

    // How many requests wait for an atlas.
    static std::size_t PendingCount();

    static void ResetForTests();
};

}  // namespace engine::ui
