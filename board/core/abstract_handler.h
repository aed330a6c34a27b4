#pragma once
// The frame every board rule is written in: a handler is given the action list being filled and
// the part's data locator, looks the board services up, changes the board through them and
// appends action models. Its fields are valid only while it runs; handler instances are shared,
// so a run always sets them up and clears them again, also when the rule throws. The services are
// looked up again only when the locator's registrations changed since the last run.
#include <cstdint>

#include "board/core/action_models.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data {

namespace IServices {
namespace Dori {
class ITileDataService;
class IExpansionBagDataService;
class IStageDataService;
class IBagDataService;
}  // namespace Dori
namespace Prop {
class IPropDataService;
}
namespace Blocker {
class IBlockerDataService;
}
namespace Skill {
class ISkillDataService;
}
namespace Game {
class IGameDataService;
}
}  // namespace IServices

namespace Handlers {

class AbstractHandler {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;

    virtual ~AbstractHandler() = default;

    // Set up, run, clean up.
    void DoHandle(ActionModels::TileActionList& actions, ServiceLocator& locator);

protected:
    virtual void DoHandle() = 0;

    ActionModels::TileActionList* Actions = nullptr;
    ServiceLocator* Locator = nullptr;
    IServices::Dori::ITileDataService* TileService = nullptr;
    IServices::Dori::IExpansionBagDataService* ExpansionBagService = nullptr;
    IServices::Dori::IStageDataService* StageService = nullptr;
    IServices::Dori::IBagDataService* BagService = nullptr;
    IServices::Prop::IPropDataService* PropService = nullptr;
    IServices::Blocker::IBlockerDataService* BlockerService = nullptr;
    IServices::Skill::ISkillDataService* SkillService = nullptr;
    IServices::Game::IGameDataService* GameService = nullptr;

private:
    void SetUp(ActionModels::TileActionList& actions, ServiceLocator& locator);
    void CleanUp();

    // The services of the locator revision last run with (0: none yet).
    struct Resolved {
        std::uint64_t revision = 0;
        IServices::Dori::ITileDataService* tiles = nullptr;
        IServices::Dori::IExpansionBagDataService* expansionBag = nullptr;
        IServices::Dori::IStageDataService* stage = nullptr;
        IServices::Dori::IBagDataService* bag = nullptr;
        IServices::Prop::IPropDataService* prop = nullptr;
        IServices::Blocker::IBlockerDataService* blocker = nullptr;
        IServices::Skill::ISkillDataService* skill = nullptr;
        IServices::Game::IGameDataService* game = nullptr;
    };
    Resolved resolved_;
};

}  // namespace Handlers
}  // namespace Corvane::GamePlayer::Data
