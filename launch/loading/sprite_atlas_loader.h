#pragma once
// The sprite atlases loaded by name for the game, kept until unloaded. An atlas "a" is the
// catalog asset "a.spriteatlas".
//
//   SpriteAtlasLoader::Instance().PreloadSpriteAtlas({"Atlases/ui"}, [](std::exception_ptr e) { ... });
//   auto atlas = SpriteAtlasLoader::GetLoadedSpriteAtlas("Atlases/ui");
//
// Main thread only, with an engine running.
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "engine/content/operation.h"
#include "engine/routine.h"

namespace engine::ui {
class SpriteAtlas;
}

namespace Corvane::Assets {

class SpriteAtlasLoader : public QxLib::Basic::Pattern::Singleton<SpriteAtlasLoader> {
public:
    using AtlasAction = std::function<void(std::shared_ptr<engine::ui::SpriteAtlas>)>;
    // Null when every atlas loaded, else the first failure.
    using PreloadCallback = std::function<void(std::exception_ptr)>;

    void Init() {}
    void Destroy() {}

    // Recorded under the atlas's own name.
    void OnAtlasRegistered(std::shared_ptr<engine::ui::SpriteAtlas> spriteAtlas);
    static std::shared_ptr<engine::ui::SpriteAtlas> GetLoadedSpriteAtlas(const std::string& spriteName);
    // Forgets the atlas and gives its load back to the catalogs.
    static void UnloadSpriteAtlas(const std::string& spriteName);

    // Loads the atlas, records it under `atlasName` and hands it to `action`; nothing on failure.
    void OnAtlasRequested(const std::string& atlasName, AtlasAction action);
    // Requests every name and calls `finishedCallback` once, after the last request has ended
    // (at once for an empty list), failed ones included.
    void PreloadSpriteAtlas(const std::vector<std::string>& spriteAtlases, PreloadCallback finishedCallback);

    struct Loaded {
        std::shared_ptr<engine::ui::SpriteAtlas> atlas;
        engine::catalog::Handle<std::shared_ptr<engine::ui::SpriteAtlas>>
            handle;  // empty for a registered one
    };
    static std::map<std::string, Loaded>& SpriteAtlases();
    // Kept as the game has it; nothing reads it.
    static std::deque<std::string>& SpriteAtlasNames();

    // Tests only: forgets every atlas without giving loads back.
    static void ResetForTests();

private:
    static engine::Routine Load(
        std::string atlasName,
        std::function<void(std::exception_ptr, std::shared_ptr<engine::ui::SpriteAtlas>)> done);
};

}  // namespace Corvane::Assets
