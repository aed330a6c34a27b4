#pragma once
// The skill handlers, one shared instance per skill type: a tapped skill tile fires its skill
// instead of going to the tray. A handler's fields hold the tile only during one skill.
#include <map>
#include <memory>

#include "board/boosters/skill_strategies.h"
#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "board/core/abstract_handler.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers::Skill {

using ActionModels::Skill::SkillActionModel;

class SkillAbstractHandler : public AbstractHandler {
public:
    void DoHandleSkillTileClick(ActionModels::TileActionList& actions, ServiceLocator& locator,
                                const Corvane::Data::TileDataPtr& tile);

protected:
    // The default skill: the skill tile leaves the board, then the concrete targets.
    void DoHandle() override;
    virtual void SetTargetTiles(SkillActionModel& model) = 0;

    Corvane::Data::TileDataPtr SkillTile;
    const Config::TileModelSoSkill* SkillModel = nullptr;

private:
    void SetSkillTiles(SkillActionModel& model);
    std::shared_ptr<const Config::TileModelSoNormal> modelHold_;
};

class SkillBombHandler : public SkillAbstractHandler {
public:
    struct ExplodeInfo {
        Corvane::Data::TileDataList ExplodeTiles;
        Corvane::Data::TileDataList UpdatedTiles;
    };

protected:
    virtual std::unique_ptr<Strategies::SkillAbstractStrategy> GetStrategy() const;
    void SetTargetTiles(SkillActionModel& model) override;
};

class SkillBagBombHandler final : public SkillBombHandler {
protected:
    std::unique_ptr<Strategies::SkillAbstractStrategy> GetStrategy() const override;
};

class SkillPropellerHandler final : public SkillAbstractHandler {
protected:
    void SetTargetTiles(SkillActionModel& model) override;
};

class SkillSpringHandler final : public SkillAbstractHandler {
protected:
    void SetTargetTiles(SkillActionModel& model) override;
};

class SkillMagicTileHandler final : public SkillAbstractHandler {
protected:
    void DoHandle() override;
    void SetTargetTiles(SkillActionModel&) override {}
};

class SkillMagnetoTileHandler final : public SkillAbstractHandler {
protected:
    void DoHandle() override;
    void SetTargetTiles(SkillActionModel&) override {}
};

// One handler per skill type. A handler holds the skill being run, so each skill service has a
// table of its own: games on different threads never share one.
class SkillHandlerFactory {
public:
    // Null for Base and for a value that is no skill type.
    SkillAbstractHandler* GetHandler(Config::SkillType skillType);

private:
    SkillBombHandler bomb_;
    SkillSpringHandler spring_;
    SkillPropellerHandler propeller_;
    SkillBagBombHandler bagBomb_;
    SkillMagicTileHandler magic_;
    SkillMagnetoTileHandler magneto_;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Skill
