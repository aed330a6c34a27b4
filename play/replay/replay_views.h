#pragma once
// What the replay's handlers share: the views of the registry and of tile records, the model of
// the handler's own type, a tile's vanish and the guard of a step that runs later, from an
// animation's end. Only the handlers' sources include it.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/core/action_models.h"
#include "core/log/log_manager.h"
#include "play/board_view/tile_view.h"
#include "play/replay/action_handler.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/game_view_service.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::GamePlayer::View::ActionHandlers::ReplayViews {

// The view registered as T; std::logic_error naming the interface when there is none.
template <class T>
T& ViewOf(GameViewService& service, const char* name) {
    auto* view = service.GetObj<T>();
    if (!view) throw std::logic_error(std::string("no view registered as ") + name);
    return *view;
}

template <class M>
M& ModelOf(const TileActionModelPtr& action) {
    auto* model = Data::ActionModels::ActionAs<M>(action);
    if (!model) throw std::invalid_argument("action model of the wrong type for its handler");
    return *model;
}

inline std::string TilePlace(const Corvane::Data::TileData& tile) {
    std::string place = "(";
    place += std::to_string(tile.X());
    place += ",";
    place += std::to_string(tile.Y());
    place += ",";
    place += std::to_string(tile.Z());
    place += ")";
    return place;
}

// The tile's view; std::logic_error when the tile has none.
inline CorePlay::Dori::TileView& TileViewOf(const Corvane::Data::TileDataPtr& tile) {
    if (!tile) throw std::invalid_argument("no tile in the action model");
    auto* view = GamePlayerViewHelper::GetTileView(tile);
    if (!view) throw std::logic_error("no tile view for the tile at " + TilePlace(*tile));
    return *view;
}

inline engine::Vector3 WorldPositionOf(const CorePlay::Dori::TileView& view) {
    return ArtCore::WorldSpace::Position(view.GetTransform());
}

// The tile's vanish from the start, without the callback of an earlier one.
inline void Disappear(CorePlay::Dori::TileView& view) {
    if (auto* animation = view.GetTileViewAnimation()) animation->DisappearAnimation(nullptr);
}

inline void Disappear(const Corvane::Data::TileDataList& tiles) {
    for (const auto& tile : tiles) Disappear(TileViewOf(tile));
}

// Runs a step that comes after an animation, where no error can reach the replay: an error is
// logged as a replay error and the action finishes, so the replay goes on with the next one (a
// second call of `finish` is ignored by the replay).
inline void Guarded(const std::function<void()>& finish, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("动画执行异常", std::current_exception(), "CorvaneView", "P2");
        if (finish) finish();
    }
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers::ReplayViews
