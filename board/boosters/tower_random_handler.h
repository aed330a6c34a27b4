#pragma once
// The tower re-deal: after a tap that took a tile out of a tower, the tower's new top tile may
// trade places with a hidden tile chosen to help the player or not, drawn from the level random.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/boosters/tower_random_params.h"
#include "board/boosters/tower_random_service.h"
#include "board/boosters/tower_random_sources.h"
#include "board/boosters/tower_random_strategy.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class TowerRandomHandler final : public ITowerRandomHandler {
public:
    // The next level random number below max.
    using RandomDraw = std::function<std::int32_t(std::int32_t)>;

    TowerRandomHandler(Corvane::Data::LevelPlayData& levelPlayData,
                       QxLib::Basic::Pattern::ServiceLocator& locator, RandomDraw random,
                       std::shared_ptr<ITowerRandomPlayerFacts> facts,
                       std::shared_ptr<ITowerRandomPreferences> preferences);
    ~TowerRandomHandler() override;
    TowerRandomHandler(const TowerRandomHandler&) = delete;
    TowerRandomHandler& operator=(const TowerRandomHandler&) = delete;

    void RandomizeTiles(ActionModels::TileActionList& actions,
                        const Corvane::Data::TileDataPtr& tile) override;
    void RefreshConfig();

    bool IsHelp();
    std::int32_t DDAHelpParam() const { return _paramDDA->DDAHelpParam(); }
    bool Switch() const { return _paramTower->Switch(); }

private:
    struct Subscription;

    bool ShouldRandomize(const ActionModels::TileActionList& actions,
                         const Corvane::Data::TileData& tile) const;
    void PrepareParameter(const Corvane::Data::TileData& tile);
    std::int32_t LevelProgress() const;

    Corvane::Data::LevelPlayData& _levelPlayData;
    IServices::Dori::ITileDataService& _tileDataService;
    IServices::Dori::IBagDataService& _bagDataService;
    IServices::Dori::IStageDataService& _stageDataService;
    RandomDraw random_;
    std::shared_ptr<ITowerRandomPlayerFacts> facts_;
    std::unique_ptr<TowerRandomCoreArea> _coreArea;
    std::unique_ptr<TowerRandomParamDDA> _paramDDA;
    std::unique_ptr<TowerRandomParamTower> _paramTower;
    std::unique_ptr<TowerRandomStrategyHelp> _strategyHelp;
    std::unique_ptr<TowerRandomStrategyNotHelp> _strategyNotHelp;
    std::unique_ptr<Subscription> subscription_;

    Corvane::Data::TileTowerDataPtr _curClickTower;
    Corvane::Data::TileDataPtr _curTowerTopTile;
    Corvane::Data::TileDataList _allHiddenTiles;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
