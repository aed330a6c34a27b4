#pragma once
// The play scene's entry: once the scene has started it makes the play screen's parts from their
// view assets under the screen object (scaled so that a layout unit fills its share of the screen
// width), hands them to the play view, starts the game on the level stored for the play scene and
// lets the play view build the screen. A part that does not load, or a level that cannot be
// played, is logged and the scene is left for home: the player never waits on an empty screen.
//
// Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game/game_manager.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/view/view_asset.h"
#include "launch/loading/load_asset_meta.h"
#include "play/view/game_player_view.h"

namespace Corvane::GamePlayer::Service {

class GamePlayer : public engine::Behaviour {
public:
    using ViewResult =
        std::function<void(std::exception_ptr, std::shared_ptr<const engine::view::ViewAsset>)>;
    // Loads a view asset by catalog address; the catalogs by default.
    using ViewLoader = std::function<engine::Routine(std::string address, ViewResult result)>;
    using GameFactory = std::function<std::shared_ptr<Data::Managers::GameManager>()>;

    // One part of the play screen: its view asset and its place in layout units.
    struct Part {
        std::string asset;
        engine::Vector3 position{};
    };

    engine::Ref<View::GamePlayerView> gamePlayerView;
    // The parent of the parts, scaled to the screen; a centred child "Screen" is made when none
    // is set.
    engine::Ref<engine::GameObject> screen;
    std::vector<Part> parts;

    // The play screen's pooled views, preloaded at launch.
    static std::vector<Assets::LoadAssetMeta> PoolAssets();

    static ViewLoader& Loader();
    // A new game with the current models, the packaged (else downloaded) templates and the
    // player's facts by default.
    static GameFactory& Factory();
    // Called once the play view has been initialised, or with the error that stopped it.
    static std::function<void(std::exception_ptr)>& OnEntered();

    void Start() override;

private:
    static engine::Routine Enter(engine::Ref<GamePlayer> self);
    void Wire(const std::vector<engine::GameObject*>& made);
    void FitScreen();
};

void RegisterGamePlayerComponent();

}  // namespace Corvane::GamePlayer::Service
