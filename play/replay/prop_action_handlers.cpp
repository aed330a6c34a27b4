/*
 * Replays a booster's own moment by looking up its type in a fixed table and passing the action on
 * to the handler found there. The magnet hands `finish` to its effect, the shuffle chains two view
 * animations and finishes after the second, and the remaining listed boosters finish at once.
 * Handler objects are shared between boosters and between replays running at the same time, so
 * what belongs to one replay travels in arguments and callbacks, not in fields.
 */
#include "play/replay/prop_action_handlers.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/replay/replay_effects.h"
#include "play/replay/replay_views.h"
#include "play/view/current_game.h"

namespace Corvane::GamePlayer::View::ActionHandlers::Prop {

namespace {

using CorePlay::CheckerBoard::ICheckerBoardView;
using CorePlay::Staging::IStagingView;
using Data::ActionModels::Prop::PropActionModel;
using ServerData::Actions::AssetEnum;
using namespace ReplayViews;
namespace Dori = Data::IServices::Dori;

class PropMagnetoActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        auto& model = ModelOf<PropActionModel>(actionModel);
        IReplayEffects::Instance().PlayMagnet(service, model.PropType, std::move(finish));
    }
};

// The board's tiles go to their new places first, then the staging columns'.
class PropShuffleActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                      std::function<void()> finish) override {
        // Called only for its check: a model of another type throws here, before anything moves.
        ModelOf<PropActionModel>(actionModel);
        auto& board = ViewOf<ICheckerBoardView>(service, "ICheckerBoardView");
        // The staging view is not used until the board is done, but looking it up now makes a
        // missing one throw before the board's tiles start to move.
        ViewOf<IStagingView>(service, "IStagingView");
        const auto& tiles =
            CurrentGame::Get().GetViewService<Dori::ITileViewService>()->GetLevelPlayData().TileDatas();
        auto* registry = &service;
        // Runs after HandleAction may have returned, so it holds its own copy of `finish` and a
        // pointer to the service, which has to outlive the replay. Guarded is needed because an
        // error thrown from the board's callback would not reach the replay and `finish` would
        // never come.
        auto boardDone = [registry, finish]() {
            Guarded(finish, [&] {
                // The columns are read only now, after the board's part. A null column becomes an
                // empty list instead of being left out, so the later columns keep their index:
                // with column 1 null, column 2 stays at 2.
                std::vector<Corvane::Data::TileDataList> columns;
                for (const auto* column :
                     CurrentGame::Get().GetViewService<Dori::IStageViewService>()->GetStagingTiles())
                    columns.push_back(column ? *column : Corvane::Data::TileDataList{});
                ViewOf<IStagingView>(*registry, "IStagingView").Shuffle(columns, finish);
            });
        };
        board.Shuffle(&tiles, std::move(boardDone));
    }
};

// For boosters that show nothing of their own. They are listed in the table so that their actions
// pass instead of throwing.
class PropDefaultActionHandler final : public IActionHandler {
public:
    void HandleAction(const TileActionModelPtr& actionModel, GameViewService&,
                      std::function<void()> finish) override {
        ModelOf<PropActionModel>(actionModel);
        finish();
    }
};

}  // namespace

IActionHandler* PropActionHandlerFactory::GetHandler(AssetEnum propType) {
    // Built on the first call and kept for the rest of the run. The map owns the handlers, so
    // callers get a plain pointer that they must not delete; magneto and new_magnet yield the same
    // one.
    static const std::map<AssetEnum, std::shared_ptr<IActionHandler>> handlers = [] {
        std::map<AssetEnum, std::shared_ptr<IActionHandler>> table;
        const auto magneto = std::make_shared<PropMagnetoActionHandler>();
        const auto shuffle = std::make_shared<PropShuffleActionHandler>();
        const auto plain = std::make_shared<PropDefaultActionHandler>();
        for (auto id : {AssetEnum::magneto, AssetEnum::new_magnet}) table[id] = magneto;
        for (auto id : {AssetEnum::shuffle, AssetEnum::new_shuffle}) table[id] = shuffle;
        for (auto id : {AssetEnum::add_skill, AssetEnum::undo, AssetEnum::storm, AssetEnum::spring,
                        AssetEnum::propeller, AssetEnum::bag_spring, AssetEnum::extra_space,
                        AssetEnum::bag_spring_ad, AssetEnum::bag_spring_iap, AssetEnum::bag_spring_1,
                        AssetEnum::bag_spring_2, AssetEnum::bag_spring_3, AssetEnum::bag_spring_4,
                        AssetEnum::new_undo, AssetEnum::new_crane, AssetEnum::extra_space_booster,
                        AssetEnum::unlimited_extra_space, AssetEnum::unlimited_extra_space_booster})
            table[id] = plain;
        return table;
    }();
    // Uses find because operator[] would insert a null handler for an unknown booster, and a const
    // map does not offer it.
    const auto it = handlers.find(propType);
    if (it == handlers.end())
        throw MissingActionHandler("no handler for booster " +
                                   std::to_string(ServerData::Actions::ToInt(propType)));
    return it->second.get();
}

void PropActionHandler::HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                                     std::function<void()> finish) {
    auto& model = ModelOf<PropActionModel>(actionModel);
    PropActionHandlerFactory::GetHandler(model.PropType)
        ->HandleAction(actionModel, service, std::move(finish));
}

}  // namespace Corvane::GamePlayer::View::ActionHandlers::Prop
