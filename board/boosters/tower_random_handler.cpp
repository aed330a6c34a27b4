/*
 * Decides after a tap whether the clicked tower's exposed tile swaps places with another
 * candidate, and records the outcome in the level report. RandomizeTiles drives the work: it
 * checks the tap, collects candidates, draws help or not help, asks the matching strategy for a
 * tile and performs the exchange. The tower, top tile and candidate list are fields that
 * PrepareParameter rewrites for each accepted tap, so it must run before they are read.
 * Configuration is loaded at construction and again when the user group changes.
 */
#include "board/boosters/tower_random_handler.h"

#include <exception>
#include <string>
#include <utility>

#include "board/core/level_random.h"
#include "core/delegate.h"
#include "state/config/client_config.h"
#include "state/store/durnel.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

using ActionModels::MoveActionModel;
using ActionModels::TileActionList;
using ActionModels::UpdateTileActionModel;
using Corvane::Config::AreaEnum;
using Corvane::Data::LevelPlayData;
using Corvane::Data::TileData;
using Corvane::Data::TileDataPtr;
using QxLib::Basic::Pattern::ServiceLocator;

namespace {

// Adding and removing the observer must use the same key.
constexpr const char* kUserGroupTag = "usergroup.tag";

}  // namespace

// The user-group observer: configuration may differ per group.
struct TowerRandomHandler::Subscription {
    // Kept for the handler's lifetime because RemoveObserver is given the same callback that was
    // registered.
    Infrastructure::Durnel::Attr::KeyPathValueChangedCallback callback;
};

// The three board services are dereferenced here, so they must already be registered. They and the
// level data are held by reference and must outlive the handler, while the preferences are needed
// only during construction.
TowerRandomHandler::TowerRandomHandler(LevelPlayData& levelPlayData, ServiceLocator& locator,
                                       RandomDraw random, std::shared_ptr<ITowerRandomPlayerFacts> facts,
                                       std::shared_ptr<ITowerRandomPreferences> preferences)
    : _levelPlayData(levelPlayData),
      _tileDataService(*locator.LocateService<IServices::Dori::ITileDataService>()),
      _bagDataService(*locator.LocateService<IServices::Dori::IBagDataService>()),
      _stageDataService(*locator.LocateService<IServices::Dori::IStageDataService>()),
      random_(std::move(random)),
      facts_(std::move(facts)) {
    _coreArea = std::make_unique<TowerRandomCoreArea>(_levelPlayData);
    _paramDDA = std::make_unique<TowerRandomParamDDA>(*facts_, *preferences);
    _paramTower = std::make_unique<TowerRandomParamTower>(_levelPlayData, _bagDataService);
    _strategyHelp =
        std::make_unique<TowerRandomStrategyHelp>(_bagDataService, _tileDataService, _stageDataService);
    _strategyNotHelp =
        std::make_unique<TowerRandomStrategyNotHelp>(_bagDataService, _tileDataService, _stageDataService);

    // A new handler starts its counts from zero. The difficulty parameter can be reported here
    // because its holder computed it in its constructor.
    auto& report = _levelPlayData.ReportInfo();
    report.TowerNotHelpCount = 0;
    report.TowerNotHelpSuccessCount = 0;
    report.TowerHelpCount = 0;
    report.TowerHelpSuccessCount = 0;
    report.TowerHelpDDAParam = _paramDDA->DDAHelpParam();

    // Both holders refreshed here must exist by now. Their switches start as false, so without
    // this call no tap would be re-dealt.
    RefreshConfig();
    // Before the attribute store has started there is no group to change (and no key path to
    // observe): the configuration read now holds.
    if (Infrastructure::Durnel::Durnel::RootAttr()) {
        subscription_ = std::make_unique<Subscription>();
        subscription_->callback = Infrastructure::Durnel::Attr::KeyPathValueChangedCallback(
            [this](const std::string&, const std::string&, const auto&, const auto&) { RefreshConfig(); });
        Infrastructure::Durnel::Durnel::AddObserver(kUserGroupTag, subscription_->callback);
    }
}

TowerRandomHandler::~TowerRandomHandler() {
    // There is no subscription when the attribute store had not started at construction.
    if (!subscription_) return;
    // The observer refers to this handler: it must not outlive it.
    try {
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        // Standard exceptions are therefore caught here.
        Infrastructure::Durnel::Durnel::RemoveObserver(kUserGroupTag, subscription_->callback);
    } catch (const std::exception&) {
    }
}

// The difficulty parameter is not recomputed, so a group change during play leaves it as it was at
// construction.
void TowerRandomHandler::RefreshConfig() {
    _paramTower->RefreshConfig();
    _coreArea->RefreshConfig();
}

// The first move action in the list decides. If it starts outside the core area the answer is
// false, even when a later move starts inside it, and a list without a move is refused too.
bool TowerRandomHandler::ShouldRandomize(const TileActionList& actions, const TileData& tile) const {
    if (!_paramTower->Switch() || !tile.TowerData()) return false;
    for (const auto& action : actions) {
        if (auto* move = ActionModels::ActionAs<MoveActionModel>(action))
            return move->From == AreaEnum::CoreArea;
    }
    return false;
}

// Walks the tiles from last to first. The clicked tower contributes its covered and uncovered
// tiles, other towers just their covered ones. If several tiles of the clicked tower are
// uncovered, the one nearest the front of the list becomes the top tile, because later matches
// overwrite earlier ones.
void TowerRandomHandler::PrepareParameter(const TileData& tile) {
    _curClickTower = tile.TowerData();
    _curTowerTopTile = nullptr;
    _allHiddenTiles.clear();
    const auto& tiles = _levelPlayData.TileDatas();
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        const auto& other = *it;
        if (!other->TowerData()) continue;
        if (other->TowerData() == _curClickTower) {
            _allHiddenTiles.push_back(other);
            if (!other->HasCover()) _curTowerTopTile = other;
        } else if (other->HasCover()) {
            _allHiddenTiles.push_back(other);
        }
    }
    // Without a top tile RandomizeTiles stops, so the further candidates would go unused.
    if (_curTowerTopTile) _coreArea->AppendCoreAreaHiddenTiles(_allHiddenTiles);
}

// The share of the initial normal tiles that are gone from board, staging and tray, in whole
// percent. With 90 at the start and 60 left, 30 * 100 / 90 gives 33. Tiles in the tray still count
// as left.
std::int32_t TowerRandomHandler::LevelProgress() const {
    const std::int32_t total = _levelPlayData.InitialNormalTileTotalCount();
    if (total == 0) return 0;
    std::int32_t left = 0;
    for (const auto& tile : _levelPlayData.TileDatas()) left += tile->IsNormalTile();
    for (auto* column : _stageDataService.GetStagingTiles())
        if (column)
            for (const auto& tile : *column) left += tile->IsNormalTile();
    for (const auto& tile : _bagDataService.GetBagTiles()) left += tile->IsNormalTile();
    // The 64-bit product keeps the multiplication by 100 from overflowing.
    return static_cast<std::int32_t>((std::int64_t{total} - left) * 100 / total);
}

bool TowerRandomHandler::IsHelp() {
    std::int32_t chance = _paramTower->GetParamTower(LevelProgress());
    const auto minutes = facts_->MinutesSinceLatestIapPurchase();
    // A recent purchase replaces the computed chance outright, so neither the tower tables nor the
    // difficulty parameter count during that time.
    if (minutes && *minutes <= Corvane::Config::ClientConfig::GameIntValue("iap_protect_time", 30))
        chance = Corvane::Config::ClientConfig::GameIntValue("iap_dda_protect", 100);
    else
        chance += _paramDDA->DDAHelpParam();
    // Each call uses up one draw, so an extra call to IsHelp shifts the numbers that later draws
    // receive.
    const std::int32_t r = random_(100) % 100;
    // The sum may lie outside 0 to 100. A chance of 40 helps on draws 0 through 40, and a negative
    // chance helps on none of the draws 0 to 99.
    return chance >= r;
}

void TowerRandomHandler::RandomizeTiles(TileActionList& actions, const TileDataPtr& tile) {
    if (!tile || !ShouldRandomize(actions, *tile)) return;
    PrepareParameter(*tile);
    if (!_curTowerTopTile) return;

    auto& report = _levelPlayData.ReportInfo();
    TileDataPtr exchange;
    if (IsHelp()) {
        exchange = _strategyHelp->GetExchangeTile(_allHiddenTiles, _curClickTower);
        ++report.TowerHelpCount;
        // Success means the strategy returned a tile, which is counted even when that tile is the
        // top tile and nothing moves.
        if (exchange) ++report.TowerHelpSuccessCount;
    } else {
        exchange = _strategyNotHelp->GetExchangeTile(_allHiddenTiles, _curClickTower);
        ++report.TowerNotHelpCount;
        if (exchange) ++report.TowerNotHelpSuccessCount;
    }
    // The candidates include the top tile itself, so a strategy may return it. Swapping it with
    // itself would add a pointless update.
    if (!exchange || exchange == _curTowerTopTile) return;

    _tileDataService.ExchangeTilePosAndTower(_curTowerTopTile, exchange);
    auto update = std::make_shared<UpdateTileActionModel>();
    update->UpdatedTiles = {_curTowerTopTile, exchange};
    // The update goes in front of the tap's own actions, so whoever walks the list meets the
    // exchange before the move.
    actions.insert(actions.begin(), update);
}

std::unique_ptr<ITowerRandomHandler> MakeTowerRandomHandler(
    LevelPlayData& levelPlayData, ServiceLocator& locator, std::shared_ptr<ITowerRandomPlayerFacts> facts,
    std::shared_ptr<ITowerRandomPreferences> preferences) {
    return std::make_unique<TowerRandomHandler>(
        levelPlayData, locator,
        [random = locator.LocateService<IServices::Game::ILevelRandom>()](std::int32_t max) {
            return random->GetRandom(max);
        },
        std::move(facts), std::move(preferences));
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
