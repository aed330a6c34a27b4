/*
 * Replays a list of board actions on the views, in order within each group. HandleActions splits
 * the list into groups, and each becomes a Replay whose Step loop finds the handler for an
 * action's type, runs it and waits for its `finish` before starting the next. The handlers fetch
 * their views from the service and pass `finish` to the animation that ends the action, or call it
 * at once when nothing needs waiting for. An exception while an action starts is logged and ends
 * that group, and its allDone still runs.
 */
#include "play/replay/action_handler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/data/tile_type_values.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "play/bars/bag_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/replay/blocker_action_handlers.h"
#include "play/replay/debuff_action_handlers.h"
#include "play/replay/prop_action_handlers.h"
#include "play/replay/replay_effects.h"
#include "play/replay/replay_views.h"
#include "play/replay/skill_action_handlers.h"
#include "play/top/i_top_view.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::View::ActionHandlers {

namespace {

namespace Models = Data::ActionModels;
using CorePlay::Bag::IBagView;
using CorePlay::CheckerBoard::ICheckerBoardView;
using CorePlay::Staging::IStagingView;
using CorePlay::Top::ITopView;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileTypeValues;
using namespace ReplayViews;

// The top bar is not on every play screen; without it its counts are not shown.
ITopView* TopViewOf(GameViewService& service) {
    auto* top = service.GetObj<ITopView>();
    // The exchange is reached only when no bar is found, so the line is logged once per process
    // however many actions ask.
    static bool logged = false;
    if (!top && !std::exchange(logged, true))
        Basic::Log::LogManager::LogInfo("no top bar registered: its coin and tile counts are not shown",
                                        "CorvaneView");
    return top;
}

// Flies one tile from area to area. The destination's view gets `finish`, so the action lasts
// until that view reports its flight done.
class MoveActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::MoveActionModel>(actionModel);
        // The other tiles the move affects are refreshed before the flight starts, not after it
        // lands.
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        // The bag gets no callback, because `finish` may be handed on only once and the flight to
        // the destination carries it. A move from bag to board calls FlyAway, then FlyToCore, and
        // only the second ends the action.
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
            // The exception is caught in StartNext, which logs it and ends the replay.
            default: {
                std::string error = "未处理的 MoveAction：";
                error += std::to_string(static_cast<int>(model.From));
                error += " ===> ";
                error += std::to_string(static_cast<int>(model.To));
                throw std::invalid_argument(error);
            }
        }
    }
};

class BagMatchActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::BagMatchActionModel>(actionModel);
        auto& bag = ViewOf<IBagView>(service, "IBagView");
        const auto& tiles = model.Match3Tiles;
        const auto count = static_cast<std::int32_t>(tiles.size());
        auto* top = TopViewOf(service);
        // The second tile stands for the whole match, so lists of fewer than two tiles and a null
        // second entry are skipped. Three coin tiles at the default value of 10 pay 30. SetCoin
        // gets no callback, so the action does not wait for it.
        if (top && tiles.size() > 1 && tiles[1] && tiles[1]->TileId() == TileTypeValues::NormalCoinId) {
            const auto value = Corvane::Config::ClientConfig::GameIntValue("bonus_level_coin_tile_value", 10);
            top->SetCoin(value * count, tiles[1], nullptr);
        }
        // Keeps the service rather than the top bar, so the bar is looked up again when the match
        // animation ends and may be absent by then. The service must outlive the animation.
        auto* registry = &service;
        auto done = [registry, count, finish = std::move(finish)]() {
            Guarded(finish, [&] {
                if (auto* top = registry->GetObj<ITopView>()) top->OnTilesCollected(count);
                finish();
            });
        };
        bag.DoMatch3(tiles, std::move(done));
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
        // Staging was handled above, so the board is the only area left that is supported. Others
        // throw and end the replay.
        if (model.AddToArea != AreaEnum::CoreArea) throw std::invalid_argument("AddTile 类型不支持");
        if (model.AnimationType == Models::AddTileAnimationType::WinningStreak) {
            AddTileWithWinningStreakAnimation(model, service, std::move(finish));
            return;
        }
        auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        // `finish` belongs to the adding alone; the update that follows is not waited for.
        board.AddTileView(&model.AddedTiles, false, true, std::move(finish));
        board.UpdateTileView(&model.UpdatedTiles);
    }

private:
    // The tiles appear in place without the drop, each with the magic tile's particle and
    // entrance; the action ends when the last entrance has.
    static void AddTileWithWinningStreakAnimation(const Models::AddTileActionModel& model,
                                                  GameViewService& service, std::function<void()> finish) {
        // With no tiles the countdown below would start at 0 and no entrance would ever call
        // `finish`.
        if (model.AddedTiles.empty()) {
            finish();
            return;
        }
        auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        auto* registry = &service;
        // The tile list is copied because this callback can run after HandleAction has returned,
        // when the model may no longer be there.
        auto placed = [registry, added = model.AddedTiles, finish]() {
            Guarded(finish, [&] {
                std::vector<CorePlay::Dori::TileView*> views;
                for (const auto& tile : added) views.push_back(&TileViewOf(tile));
                // Shared by the copies of `entered` given to the animations. For three tiles it
                // goes 3, 2, 1, 0 and the third entrance ends the action. It holds the full number
                // before any entrance starts, so one that ends at once cannot finish the action
                // early.
                auto left = std::make_shared<std::size_t>(views.size());
                auto entered = [left, finish] {
                    // The check for zero keeps an extra callback from wrapping the unsigned
                    // counter and from calling `finish` again.
                    if (*left > 0 && --*left == 0) finish();
                };
                for (auto* view : views) {
                    IReplayEffects::Instance().PlayTileViewParticle(*registry, view->GetScale(),
                                                                    WorldPositionOf(*view),
                                                                    TileViewParticleEnum::MagicTileShow, 0);
                    auto* animation = view->GetTileViewAnimation();
                    // A view without the entrance has nothing to wait for.
                    if (animation && animation->magicTileShowAnimation)
                        animation->magicTileShowAnimation->Play(entered);
                    else
                        entered();
                }
            });
        };
        board.AddTileView(&model.AddedTiles, false, false, std::move(placed));
        board.UpdateTileView(&model.UpdatedTiles);
    }
};

class UpdateTileActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::UpdateTileActionModel>(actionModel);
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        // Nothing here is animated, so the action ends inside the call and Step's loop takes the
        // next one.
        finish();
    }
};

class TransformActionHandler final : public IActionHandler {
public:
    // Long enough for the changed faces to be seen before the next action moves tiles.
    static constexpr float FinishDelay = 0.15f;

    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::TransformActionModel>(actionModel);
        auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        board.TransformTileView(&model.TransformTiles);
        board.UpdateTileView(&model.UpdatedTiles);
        Disappear(model.DisappearedTiles);
        // None of the calls above takes a callback, so a fixed delay ends the action.
        QxFramework::CoroutineUtil::DispatchAfter(FinishDelay, [finish = std::move(finish)] { finish(); });
    }
};

class AcquireAssetActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<Models::AcquireAssetActionModel>(actionModel);
        // Only coins are shown on the top bar. Any other asset passes without display, and the
        // coin animation itself is not waited for.
        if (model.AssetId == ServerData::Actions::ToInt(ServerData::Actions::AssetEnum::coin))
            if (auto* top = TopViewOf(service)) top->SetCoin(model.AssetCount, model.TileData, nullptr);
        finish();
    }
};

// One replay: its own copy of the list and its callback; `finish` of each handler comes back here.
struct Replay {
    // Own copy, so the replay does not depend on the caller's list while animations run.
    TileActionList actions;
    std::size_t next = 0;
    // Not owned: the service must outlive every replay still waiting on an animation.
    GameViewService* service = nullptr;
    std::function<void()> allDone;
    // True while Step's loop is on the call stack. `pending` then records that a `finish` arrived
    // during it.
    bool stepping = false;
    bool pending = false;
    // Set once by End; a `finish` that arrives later starts nothing.
    bool ended = false;
};

void Step(const std::shared_ptr<Replay>& replay);

void End(const std::shared_ptr<Replay>& replay) {
    // The flag is set before the callback runs, so allDone is called at most once even if it leads
    // back here.
    if (std::exchange(replay->ended, true)) return;
    auto allDone = std::move(replay->allDone);
    if (!allDone) return;
    // An exception from the caller's callback is logged and stops here, so it cannot escape into
    // the animation callback that led to this point.
    try {
        allDone();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("动画执行异常", std::current_exception(), "CorvaneView", "P2");
    }
}

// Starts the next action; false when the replay has ended.
bool StartNext(const std::shared_ptr<Replay>& replay) {
    if (replay->ended) return false;
    // An empty list ends on the first step, so its allDone runs without any handler.
    if (replay->next >= replay->actions.size()) {
        End(replay);
        return false;
    }
    // The index moves on before the handler runs, so whenever its `finish` comes back the
    // following action is taken.
    const auto action = replay->actions[replay->next++];
    try {
        if (!action) throw std::invalid_argument("null action model");
        auto* handler = ActionHandlerFactory::GetHandler(action->GetActionType());
        // One flag per action: a handler that calls its `finish` twice would otherwise start the
        // next action while the current one is still running.
        auto finished = std::make_shared<bool>(false);
        // The callback holds the replay's shared pointer. While an animation runs, this is what
        // keeps the replay alive after HandleActions has returned.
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
    // Reached when `finish` is called inside HandleAction. The outer loop sees the flag and starts
    // the next action itself.
    if (replay->stepping) {
        replay->pending = true;
        return;
    }
    replay->stepping = true;
    do {
        // Cleared before the start, because a handler finishing at once sets it during the call.
        // With A and B both finishing at once, the loop runs A, then B, then finds the end of the
        // list and breaks. If A waits for an animation, the flag stays false, the loop leaves, and
        // A's later `finish` enters Step afresh.
        replay->pending = false;
        if (!StartNext(replay)) break;
    } while (replay->pending);
    replay->stepping = false;
}

}  // namespace

IActionHandler* ActionHandlerFactory::GetHandler(TileActionType tileActionType) {
    // Built on the first call and shared by all replays, which can overlap, so anything belonging
    // to one action must live in its callbacks and not in the handler. The map owns the handlers;
    // callers must not delete the returned pointer.
    static const std::map<TileActionType, std::shared_ptr<IActionHandler>> handlers{
        {TileActionType::Move, std::make_shared<MoveActionHandler>()},
        {TileActionType::BagMatch, std::make_shared<BagMatchActionHandler>()},
        {TileActionType::AddTile, std::make_shared<AddTileActionHandler>()},
        {TileActionType::UpdateTile, std::make_shared<UpdateTileActionHandler>()},
        {TileActionType::Transform, std::make_shared<TransformActionHandler>()},
        {TileActionType::Skill, std::make_shared<Skill::SkillActionHandler>()},
        {TileActionType::Prop, std::make_shared<Prop::PropActionHandler>()},
        {TileActionType::AcquireAsset, std::make_shared<AcquireAssetActionHandler>()},
        {TileActionType::BlockerMatch, std::make_shared<Blocker::BlockerMatchActionHandler>()},
        {TileActionType::BlockerShowTips, std::make_shared<Blocker::ShowTipsActionHandler>()},
        {TileActionType::DebuffRemove, std::make_shared<Debuff::DebuffRemoveActionHandler>()},
        {TileActionType::DebuffStateChange, std::make_shared<Debuff::DebuffStateChangeActionHandler>()},
    };
    const auto it = handlers.find(tileActionType);
    // A type without a handler is raised as an exception rather than returned as null, so
    // StartNext can use the result unchecked.
    if (it == handlers.end())
        throw MissingActionHandler("no handler for action type " +
                                   std::to_string(static_cast<int>(tileActionType)));
    return it->second.get();
}

void ActionHandler::HandleActions(const TileActionList& actions, GameViewService& service,
                                  std::function<void()> allDone) {
    // Each group is started without waiting for the one before, so groups with animations run side
    // by side.
    for (auto& group : ActionStrategyWithMath3::GetActionGroupList(actions)) {
        auto replay = std::make_shared<Replay>();
        replay->actions = std::move(group);
        replay->service = &service;
        // Copied into each group and run when that group ends: a list split into two groups calls
        // it twice.
        replay->allDone = allDone;
        Step(replay);
    }
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers
