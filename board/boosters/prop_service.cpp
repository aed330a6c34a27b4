/*
 * Decides whether a booster may be used, charges for a use and reports it. Stock, board and tray
 * facts are read afresh through the locator on each call, so the only state kept here besides the
 * locator is the use counter per booster. OnPropConsume joins the parts: it checks the stock,
 * sends the report, counts the use and then spends one. CanUseProp adds board and tray conditions
 * that OnPropConsume does not repeat, so a caller that depends on them has to ask first.
 * GetLevelProgress feeds the report and is a free function, open to other booster code too.
 */
#include "board/boosters/prop_service.h"

#include <string>

#include "board/boosters/prop_click_handlers.h"
#include "board/boosters/prop_facts.h"
#include "board/boosters/propeller_helper.h"
#include "board/boosters/shuffle_helper.h"
#include "board/services/bag_service.h"
#include "board/services/expansion_bag_service.h"
#include "board/services/tile_service.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/rules/bag_spring_boosters.h"

namespace Corvane::GamePlayer::Data::Services::Prop {

using ServerData::Actions::AssetEnum;
using ServerData::Actions::kAllAssetEnums;

// The locator is held by reference, so it must outlive the service.
PropService::PropService(QxLib::Basic::Pattern::ServiceLocator& locator) : _locator(locator) {
    for (const AssetEnum id : kAllAssetEnums) _propUseCount[id] = 0;
}

// Needs at least one in stock even for a free guided use; otherwise it returns false with nothing
// reported, counted or spent.
bool PropService::OnPropConsume(AssetEnum propType) {
    auto& facts = *_locator.LocateService<IPropFacts>();
    if (facts.GetPropLeftCount(propType) < 1) return false;
    // Reported before SpendProp, so with 3 in stock the event's prop_count is 3, not 2.
    PropReportHelper::PropUse(propType, _locator);
    ++_propUseCount[propType];
    if (facts.IsFreeGuidedUse(propType)) return true;
    facts.SpendProp(propType);
    return true;
}

bool PropService::CanUseProp(AssetEnum propType) {
    if (_locator.LocateService<IPropFacts>()->GetPropLeftCount(propType) < 1) return false;
    if (ServerData::Actions::IsBagSpringBooster(propType))
        return _locator.LocateService<IServices::Dori::IBagDataService>()->GetBagTilesCount() > 0;
    switch (propType) {
        case AssetEnum::undo:
        case AssetEnum::spring:
        case AssetEnum::new_undo:
        case AssetEnum::new_crane:
        case AssetEnum::new_magnet:
            return _locator.LocateService<IServices::Dori::IBagDataService>()->GetBagTilesCount() > 0;
        // A trial search on a throwaway list and index: it asks whether the propeller would find a
        // tile, without disturbing the walk of a real use.
        case AssetEnum::propeller: {
            Corvane::Data::TileDataList tiles;
            std::size_t index = 0;
            return Handlers::Helper::PropellerHelper::GetMoveTile(
                       *_locator.LocateService<IServices::Dori::ITileDataService>(), tiles, index) != nullptr;
        }
        case AssetEnum::extra_space:
        case AssetEnum::extra_space_booster:
        case AssetEnum::unlimited_extra_space:
        case AssetEnum::unlimited_extra_space_booster:
            // Refused once the expansion number has reached 1.
            return _locator.LocateService<IServices::Dori::IExpansionBagDataService>()->GetNowExpansionNum() <
                   1;
        default:
            return true;
    }
}

std::int32_t PropService::AmplificationFactor(AssetEnum propType) {
    auto& facts = *_locator.LocateService<IPropFacts>();
    // Both conditions must hold, props_carvinal in stock and propType on the server's list;
    // otherwise the factor stays at 1.
    if (facts.GetPropLeftCount(AssetEnum::props_carvinal) > 0 && EnableAmplificationAssetEnums(propType))
        return facts.GetTargetCount(AssetEnum::props_carvinal);
    return 1;
}

std::int32_t PropService::GetPropUseCount(AssetEnum propType) {
    const auto found = _propUseCount.find(propType);
    return found == _propUseCount.end() ? 0 : found->second;
}

std::int32_t PropService::GetPropLeftCount(AssetEnum propType) {
    return _locator.LocateService<IPropFacts>()->GetPropLeftCount(propType);
}

bool PropService::IsUnlock(AssetEnum propType) {
    if (propType == AssetEnum::none) return false;
    auto& facts = *_locator.LocateService<IPropFacts>();
    // Reaching the unlock level is enough: unlock level 10 at level index 10 gives true.
    return facts.GetCurrentLevelIndex() >= facts.GetUnlockLevel(propType);
}

std::vector<AssetEnum> PropService::GetInGameProps() {
    std::vector<AssetEnum> props;
    // Keeps the configured order, repeats included. The numbers are cast unchecked, so the config
    // must hold valid AssetEnum values; without an entry the result is empty.
    for (const std::int32_t id : Config::ClientConfig::GameIntArrayValue("prop_coreplay_order", {}))
        props.push_back(static_cast<AssetEnum>(id));
    return props;
}

bool PropService::EnableAmplificationAssetEnums(AssetEnum propType) {
    for (const std::int32_t id : Config::ServerConfig::GameIntArrayValue("props_carnival_buff_effect", {}))
        if (id == ServerData::Actions::ToInt(propType)) return true;
    return false;
}

std::int32_t GetLevelProgress(QxLib::Basic::Pattern::ServiceLocator& locator) {
    const auto& board = locator.LocateService<IServices::Dori::ITileDataService>()->GetLevelPlayData();
    const std::int32_t initial = board.InitialNormalTileTotalCount();
    if (initial <= 0) return 0;
    std::int32_t left = 0;
    for (const auto& tile : board.TileDatas()) left += tile->IsNormalTile();
    // Held at 0 if more normal tiles stand on the board than it began with. With 40 at first and
    // 25 left, 15 * 100 / 40 gives 37, the fraction being dropped.
    const std::int32_t removed = initial > left ? initial - left : 0;
    return removed * 100 / initial;
}

void PropReportHelper::PropUse(AssetEnum propType, QxLib::Basic::Pattern::ServiceLocator& locator) {
    auto& facts = *locator.LocateService<IPropFacts>();
    // A free guided use goes out under its own event name and skips the prop_use action log.
    const bool free = facts.IsFreeGuidedUse(propType);
    if (!free) facts.LogAbAction("prop_use", 1);
    ReportParams params{
        {"prop_id", std::to_string(ServerData::Actions::ToInt(propType))},
        {"prop_count", std::to_string(facts.GetPropLeftCount(propType))},
        {"level_progress", std::to_string(GetLevelProgress(locator))},
        {"bag_tile_count",
         std::to_string(locator.LocateService<IServices::Dori::IBagDataService>()->GetBagTilesCount())},
    };
    facts.ReportEvent(free ? "guide_free_prop_use" : "prop_use", params);
}

}  // namespace Corvane::GamePlayer::Data::Services::Prop

namespace Corvane::GamePlayer::Data::Handlers::Prop {

std::shared_ptr<Services::Prop::PropService> MakePropService(QxLib::Basic::Pattern::ServiceLocator& locator) {
    return std::make_shared<Services::Prop::PropService>(locator);
}

std::unique_ptr<IPropClickHandler> MakePropClickHandler() {
    return std::make_unique<PropClickHandler>();
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Prop
