/*
 * Wraps the host's own attribute-store object in a component, so that the object's life follows
 * the component's. Start makes the inner object, OnDestroy drops it, and the API methods in
 * between forward their arguments unchanged through Inner.
 */
#include "modules/host/zur/tile_durnel.h"

#include <utility>

namespace Corvane::Launch::Modules::Zur {

void TileDurnel::Start() {
    // Called for its side effect: the inner object exists from here on even if no API method is
    // ever used.
    Inner();
}

void TileDurnel::OnDestroy() {
    // Calls must stop before this point, because Inner would make a new object for a later one.
    inner_.reset();
}

Modules::TileDurnel& TileDurnel::Inner() {
    // The Modules:: prefix matters: inside this class a bare TileDurnel names the component
    // itself, not the host's class. Later calls reuse the same object, so observers are added to
    // and removed from one instance.
    if (!inner_) inner_ = std::make_unique<Modules::TileDurnel>();
    return *inner_;
}

void TileDurnel::SaveBytes(const std::string& key, const std::string& bytes) {
    Inner().SaveBytes(key, bytes);
}

std::optional<std::string> TileDurnel::LoadBytes(const std::string& key) {
    return Inner().LoadBytes(key);
}

std::int32_t TileDurnel::GetAssetCount(ZurTile::AssetEnum assetEnum) {
    return Inner().GetAssetCount(assetEnum);
}

void TileDurnel::ChangeAssetByCount(ZurTile::AssetEnum assetEnum, std::int32_t count,
                                    const std::string& reason) {
    Inner().ChangeAssetByCount(assetEnum, count, reason);
}

void TileDurnel::GainRewardAndReport(const std::string& rewardStr, const std::string& reason) {
    Inner().GainRewardAndReport(rewardStr, reason);
}

void TileDurnel::UseProp(std::int32_t propId, const std::string& reason, const std::string& actionName) {
    Inner().UseProp(propId, reason, actionName);
}

void TileDurnel::AddObserver(ZurTile::AssetEnum assetEnum, ZurTile::AssetObserver observer) {
    Inner().AddObserver(assetEnum, std::move(observer));
}

void TileDurnel::RemoveObserver(ZurTile::AssetEnum assetEnum, const ZurTile::AssetObserver& observer) {
    Inner().RemoveObserver(assetEnum, observer);
}

std::int32_t TileDurnel::GetCurrentLevel() {
    return Inner().GetCurrentLevel();
}

void TileDurnel::OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner) {
    Inner().OnLevelChange(std::move(action), owner);
}

void TileDurnel::OffLevelChange(const ZurTile::LevelChangeAction& action) {
    Inner().OffLevelChange(action);
}

std::int32_t TileDurnel::GetLevelCost() {
    return Inner().GetLevelCost();
}

std::map<std::int32_t, std::int32_t> TileDurnel::GetLevelCostDict() {
    return Inner().GetLevelCostDict();
}

}  // namespace Corvane::Launch::Modules::Zur
