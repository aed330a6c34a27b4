#include "board/core/abstract_handler.h"

#include "board/core/game_services.h"
#include "board/core/i_bag_service.h"
#include "board/core/i_blocker_service.h"
#include "board/core/i_expansion_bag_service.h"
#include "board/core/i_prop_service.h"
#include "board/core/i_skill_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"

namespace Corvane::GamePlayer::Data::Handlers {

void AbstractHandler::DoHandle(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    struct Cleanup {
        AbstractHandler* self;
        ~Cleanup() { self->CleanUp(); }
    } cleanup{this};
    SetUp(actions, locator);
    DoHandle();
}

void AbstractHandler::SetUp(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    Actions = &actions;
    Locator = &locator;
    TileService = locator.LocateService<IServices::Dori::ITileDataService>();
    ExpansionBagService = locator.LocateService<IServices::Dori::IExpansionBagDataService>();
    StageService = locator.LocateService<IServices::Dori::IStageDataService>();
    BagService = locator.LocateService<IServices::Dori::IBagDataService>();
    PropService = locator.LocateService<IServices::Prop::IPropDataService>();
    BlockerService = locator.LocateService<IServices::Blocker::IBlockerDataService>();
    SkillService = locator.LocateService<IServices::Skill::ISkillDataService>();
    GameService = locator.LocateService<IServices::Game::IGameDataService>();
}

void AbstractHandler::CleanUp() {
    Actions = nullptr;
    Locator = nullptr;
    TileService = nullptr;
    ExpansionBagService = nullptr;
    StageService = nullptr;
    BagService = nullptr;
    PropService = nullptr;
    BlockerService = nullptr;
    SkillService = nullptr;
    GameService = nullptr;
}

}  // namespace Corvane::GamePlayer::Data::Handlers
