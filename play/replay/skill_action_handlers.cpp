/*
 * Shows a skill action on the board, tray and staging views, then calls finish so that the replay
 * can go on. SkillActionHandler reads the skill type from the model and passes the whole action to
 * the handler the factory keeps for that type. The bomb, and the magnet when it has a skill tile,
 * hand finish to an effect and so hold up the next action; the other handlers call it before they
 * return. The handlers have no fields, so one instance of each can serve every replay.
 */
#include "play/replay/skill_action_handlers.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "play/bars/bag_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/replay/replay_effects.h"
#include "play/replay/replay_views.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Skill {

namespace {

using CorePlay::Bag::IBagView;
using CorePlay::CheckerBoard::ICheckerBoardView;
using CorePlay::Dori::TileViewHelper;
using CorePlay::Staging::IStagingView;
using Corvane::Config::SkillType;
using Data::ActionModels::Skill::SkillActionModel;
using namespace ReplayViews;

// The propellers start where the last skill tile was and wait until every target has vanished.
class SkillBombActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<SkillActionModel>(actionModel);
        // Neither result is kept. Looking both views up here raises the error for an unregistered
        // one before any tile disappears, instead of when the propellers land.
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        ViewOf<IBagView>(service, "IBagView");
        if (model.SkillTiles.empty()) throw std::invalid_argument("bomb skill without a skill tile");
        // Taken before the disappear animation starts, while the last skill tile's view can still
        // be asked for its place.
        const auto from = WorldPositionOf(TileViewOf(model.SkillTiles.back()));
        TileViewHelper::TileDisappearAnimation(model.SkillTiles);
        auto* registry = &service;
        // Runs when the flight is over, so it owns copies of the updated tiles and of finish
        // instead of referring to the model. The service is held by plain pointer and has to
        // outlive the flight.
        auto landed = [registry, updated = model.UpdatedTiles, finish]() {
            Guarded(finish, [&] {
                ViewOf<ICheckerBoardView>(*registry, "ICheckerBoardView").UpdateTileView(&updated);
                ViewOf<IBagView>(*registry, "IBagView").SyncAndResetTiles();
                finish();
            });
        };
        IReplayEffects::Instance().PlayPropellerFly(from, model.TargetTiles, service, std::move(landed));
    }
};

class SkillPropellerActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<SkillActionModel>(actionModel);
        auto& staging = ViewOf<IStagingView>(service, "IStagingView");
        // The null callback means that nobody waits for these flights: finish below is called
        // while the tiles may still be moving.
        for (const auto& tile : model.TargetTiles) staging.FlyToStaging(tile, nullptr);
        Disappear(model.SkillTiles);
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        finish();
    }
};

class SkillSpringActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<SkillActionModel>(actionModel);
        auto& staging = ViewOf<IStagingView>(service, "IStagingView");
        auto& bag = ViewOf<IBagView>(service, "IBagView");
        for (const auto& tile : model.TargetTiles) {
            staging.FlyToStaging(tile, nullptr);
            // The same tile also leaves the tray's list here, so the sync after the loop works on
            // a tray without the target tiles.
            bag.FlyAway(tile, nullptr);
        }
        Disappear(model.SkillTiles);
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        bag.SyncAndResetTiles();
        finish();
    }
};

// The magic tile's work is all in the tiles it adds, which come as actions of their own.
class SkillMagicTileActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService&,
                      std::function<void()> finish) override {
        ModelOf<SkillActionModel>(actionModel);
        finish();
    }
};

class SkillMagnetoActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<SkillActionModel>(actionModel);
        // Having no skill tile is a normal case here and ends the action with no change to the
        // views, whereas the bomb treats it as an error.
        if (model.SkillTiles.empty()) {
            finish();
            return;
        }
        Disappear(TileViewOf(model.SkillTiles.front()));
        ViewOf<ICheckerBoardView>(service, "ICheckerBoardView").UpdateTileView(&model.UpdatedTiles);
        // The board is already updated at this point; the next action waits until the magnet
        // effect calls finish.
        IReplayEffects::Instance().PlayMagnet(service, ServerData::Actions::AssetEnum::super_magneto,
                                              std::move(finish));
    }
};

}  // namespace

IActionHandler* SkillActionHandlerFactory::GetHandler(SkillType skillType) {
    // Held in its own static so that both bomb types share one instance. Both statics are built on
    // the first call and stay until the program ends.
    static const auto bomb = std::make_shared<SkillBombActionHandler>();
    static const std::map<SkillType, std::shared_ptr<IActionHandler>> handlers{
        {SkillType::Bomb, bomb},
        {SkillType::BagBomb, bomb},
        {SkillType::Propeller, std::make_shared<SkillPropellerActionHandler>()},
        {SkillType::Spring, std::make_shared<SkillSpringActionHandler>()},
        {SkillType::MagicTile, std::make_shared<SkillMagicTileActionHandler>()},
        {SkillType::SuperMagnetoTile, std::make_shared<SkillMagnetoActionHandler>()},
    };
    const auto it = handlers.find(skillType);
    if (it == handlers.end())
        throw MissingActionHandler("no handler for skill type " +
                                   std::to_string(static_cast<int>(skillType)));
    // The map keeps ownership, so callers use the pointer without deleting it.
    return it->second.get();
}

void SkillActionHandler::HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                                      std::function<void()> finish) {
    auto& model = ModelOf<SkillActionModel>(actionModel);
    SkillActionHandlerFactory::GetHandler(model.SkillType)
        ->HandleAction(actionModel, service, std::move(finish));
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Skill
