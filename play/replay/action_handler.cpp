#include "play/replay/action_handler.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "play/bars/bag_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"

namespace Corvane::GamePlayer::View::ActionHandlers {

namespace {

namespace Models = Data::ActionModels;
using CorePlay::Bag::IBagView;
using CorePlay::CheckerBoard::ICheckerBoardView;
using CorePlay::Staging::IStagingView;
using Corvane::Config::AreaEnum;

template <class T>
T& ViewOf(GameViewService& service, const char* name) {
    auto* view = service.GetObj<T>();
    if (!view) throw std::logic_error(std::string("no view registered as ") + name);
    return *view;
}

template <class M>
M& ModelOf(const TileActionModelPtr& action) {
    auto* model = Models::ActionAs<M>(action);
    if (!model) throw std::invalid_argument("action model of the wrong type for its handler");
    return *model;
}

class MoveActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::MoveActionModel>(actionModel);
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        if (model.From == AreaEnum::BagArea)
            ViewOf<IBagView>(service, "IBagView").FlyAway(model.TileData, nullptr);
        switch (model.To) {
            case AreaEnum::CoreArea:
                ViewOf<ICheckerBoardView>(service, "ICheckerBoardView")
                    .FlyToCore(model.TileData, std::move(finish));
                return;
            case AreaEnum::StageArea:
                ViewOf<IStagingView>(service, "IStagingView").FlyToStaging(model.TileData, std::move(finish));
                return;
            case AreaEnum::BagArea:
                ViewOf<IBagView>(service, "IBagView").FlyToBag(model.TileData, std::move(finish));
                return;
            default:
                throw std::invalid_argument("未处理的 MoveAction：" +
                                            std::to_string(static_cast<int>(model.From)) + " ===> " +
                                            std::to_string(static_cast<int>(model.To)));
        }
    }
};

// The tray's part only: the coin count and the collected count belong to the top bar, which the
// play screen does not have yet.
class BagMatchActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::BagMatchActionModel>(actionModel);
        ViewOf<IBagView>(service, "IBagView").DoMatch3(model.Match3Tiles, std::move(finish));
    }
};

class AddTileActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::AddTileActionModel>(actionModel);
        if (model.AddToArea == AreaEnum::StageArea) {
            ViewOf<IStagingView>(service, "IStagingView")
                .AddNewTilesToStaging(model.AddedTiles, std::move(finish));
            return;
        }
        if (model.AddToArea != AreaEnum::CoreArea) throw std::invalid_argument("AddTile 类型不支持");
        if (model.AnimationType == Models::AddTileAnimationType::WinningStreak) {
            // Its entrance needs the tile particles, which the play screen has not got yet.
            static bool logged = false;
            if (!std::exchange(logged, true))
                Basic::Log::LogManager::LogInfo("winning-streak tile entrance not shown yet", "CorvaneView");
            finish();
            return;
        }
        auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        board.AddTileView(&model.AddedTiles, false, true, std::move(finish));
        board.UpdateTileView(&model.UpdatedTiles);
    }
};

class UpdateTileActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::UpdateTileActionModel>(actionModel);
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        finish();
    }
};

// One replay: its own copy of the list and its callback; `finish` of each handler comes back here.
struct Replay {
    TileActionList actions;
    std::size_t next = 0;
    GameViewService* service = nullptr;
    std::function<void()> allDone;
    bool stepping = false;
    bool pending = false;
    bool ended = false;
};

void Step(const std::shared_ptr<Replay>& replay);

void End(const std::shared_ptr<Replay>& replay) {
    if (std::exchange(replay->ended, true)) return;
    auto allDone = std::move(replay->allDone);
    if (!allDone) return;
    try {
        allDone();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("动画执行异常", std::current_exception(), "CorvaneView", "P2");
    }
}

void LogUnshownOnce(TileActionType type) {
    static std::set<TileActionType> logged;
    if (logged.insert(type).second)
        Basic::Log::LogManager::LogInfo(
            "action type " + std::to_string(static_cast<int>(type)) + " not shown yet; replay goes on",
            "CorvaneView");
}

// Starts the next action; false when the replay has ended.
bool StartNext(const std::shared_ptr<Replay>& replay) {
    if (replay->ended) return false;
    if (replay->next >= replay->actions.size()) {
        End(replay);
        return false;
    }
    const auto action = replay->actions[replay->next++];
    try {
        if (!action) throw std::invalid_argument("null action model");
        auto* handler = ActionHandlerFactory::GetHandler(action->GetActionType());
        if (!handler) {
            LogUnshownOnce(action->GetActionType());
            replay->pending = true;
            return true;
        }
        auto finished = std::make_shared<bool>(false);
        handler->HandleAction(action, *replay->service, [replay, finished] {
            if (std::exchange(*finished, true)) return;
            Step(replay);
        });
    } catch (...) {
        // The rest of the list is not shown, but the caller still gets its locks back and its
        // end check: the board model has already moved on.
        Basic::Log::LogManager::LogFatal("动画执行异常", std::current_exception(), "CorvaneView", "P2");
        End(replay);
        return false;
    }
    return true;
}

// A handler that finishes at once makes the next action start inside its call; the loop keeps
// that from nesting one call deeper for every action.
void Step(const std::shared_ptr<Replay>& replay) {
    if (replay->stepping) {
        replay->pending = true;
        return;
    }
    replay->stepping = true;
    do {
        replay->pending = false;
        if (!StartNext(replay)) break;
    } while (replay->pending);
    replay->stepping = false;
}

}  // namespace

IActionHandler* ActionHandlerFactory::GetHandler(TileActionType tileActionType) {
    static const std::map<TileActionType, std::shared_ptr<IActionHandler>> handlers{
        {TileActionType::Move, std::make_shared<MoveActionHandler>()},
        {TileActionType::BagMatch, std::make_shared<BagMatchActionHandler>()},
        {TileActionType::AddTile, std::make_shared<AddTileActionHandler>()},
        {TileActionType::UpdateTile, std::make_shared<UpdateTileActionHandler>()},
    };
    const auto it = handlers.find(tileActionType);
    if (it != handlers.end()) return it->second.get();
    const auto value = static_cast<int>(tileActionType);
    if (value < static_cast<int>(TileActionType::Move) ||
        value > static_cast<int>(TileActionType::DebuffStateChange))
        throw MissingActionHandler("no handler for action type " + std::to_string(value));
    return nullptr;
}

void ActionHandler::HandleActions(const TileActionList& actions, GameViewService& service,
                                  std::function<void()> allDone) {
    for (auto& group : ActionStrategyWithMath3::GetActionGroupList(actions)) {
        auto replay = std::make_shared<Replay>();
        replay->actions = std::move(group);
        replay->service = &service;
        replay->allDone = allDone;
        Step(replay);
    }
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers
