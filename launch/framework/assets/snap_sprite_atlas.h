#pragma once
// The asset layer's answer to the engine's requests for sprite atlases by tag.
#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class SpriteAtlas;
}

namespace Corvane::Assets {

class SnapSpriteAtlas {
public:
    SnapSpriteAtlas() = delete;

    // From the tag table when a binding registered atlases of the tag, else by a load of
    // "<tag>.spriteatlas" on the routine host (every time: such loads are not put in the table).
    using RegisterAtlas = std::function<void(std::shared_ptr<engine::ui::SpriteAtlas>)>;
    static void OnAtlasRequested(const std::string& tag, RegisterAtlas registerAtlas);

    // Registers OnAtlasRequested with the engine's sprite-atlas manager; a token.
    static int AddHandler();
    static void RemoveHandler(int token);
    static void ResetTablesForTests();
};

}  // namespace Corvane::Assets
