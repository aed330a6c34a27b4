/*
 * Wraps each rule's run: the public DoHandle fills the protected fields, calls the rule's own
 * override, and clears the fields on the way out. The service pointers come from a set kept
 * between runs and tagged with the locator's revision. Because the fields belong to the instance,
 * one handler cannot serve two overlapping runs.
 */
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
    // Declared ahead of SetUp so that its destructor also runs when a lookup throws, not just when
    // the rule does.
    struct Cleanup {
        AbstractHandler* self;
        ~Cleanup() { self->CleanUp(); }
    } cleanup{this};
    SetUp(actions, locator);
    DoHandle();
}

void AbstractHandler::SetUp(ActionModels::TileActionList& actions, ServiceLocator& locator) {
    // With 4 stored and the locator still at 4, the eight lookups are skipped; at 5 all of them
    // are repeated.
    if (resolved_.revision != locator.Revision()) {
        // Looked up into a local first: a missing service throws and leaves the last set as it was.
        Resolved fresh;
        fresh.tiles = locator.LocateService<IServices::Dori::ITileDataService>();
        fresh.expansionBag = locator.LocateService<IServices::Dori::IExpansionBagDataService>();
        fresh.stage = locator.LocateService<IServices::Dori::IStageDataService>();
        fresh.bag = locator.LocateService<IServices::Dori::IBagDataService>();
        fresh.prop = locator.LocateService<IServices::Prop::IPropDataService>();
        fresh.blocker = locator.LocateService<IServices::Blocker::IBlockerDataService>();
        fresh.skill = locator.LocateService<IServices::Skill::ISkillDataService>();
        fresh.game = locator.LocateService<IServices::Game::IGameDataService>();
        fresh.revision = locator.Revision();
        // Pointers and revision are replaced together, so after a failed lookup the old revision
        // remains and the next run tries again.
        resolved_ = fresh;
    }
    Actions = &actions;
    Locator = &locator;
    TileService = resolved_.tiles;
    ExpansionBagService = resolved_.expansionBag;
    StageService = resolved_.stage;
    BagService = resolved_.bag;
    PropService = resolved_.prop;
    BlockerService = resolved_.blocker;
    SkillService = resolved_.skill;
    GameService = resolved_.game;
}

// Leaves resolved_ alone, which is what lets the next run reuse the services.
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
