/*
 * Translates the modules' calls into requests, asset lookups and named actions on the player's
 * state. Asset ids pass through ToGameAsset first, and an undefined one ends the call there. Level
 * changes take the other direction: one store observer on the level path fans out to the callbacks
 * in levelChangeAction_. Observe and StopObserving keep that observer and observing_ in step for
 * both the plain class and the component.
 */
#include "modules/host/tile_durnel.h"

#include <exception>

#include "core/logic/object.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::Launch::Modules {

namespace {

using ServerData::Actions::AssetEnum;
using ServerData::Requests::Request;

}  // namespace

TileDurnel::TileDurnel() {
    Observe();
}

// Also runs for the component after its OnDestroy. The observer is removed here only if observing_
// is set again, as after a callback added in between.
TileDurnel::~TileDurnel() {
    StopObserving();
}

void TileDurnel::Observe() {
    // The component calls this at its start and for each added callback; the flag keeps it to a
    // single registration, so one change is not announced twice.
    if (observing_) return;
    Infrastructure::Durnel::Durnel::AddObserver(LevelKeyPath, {this, &TileDurnel::OnLevelPath});
    observing_ = true;
}

void TileDurnel::StopObserving() {
    if (observing_) {
        // Cleared before the removal, which may throw, so the object counts as not observing in
        // either case.
        observing_ = false;
        // The store may be gone first (at exit, or replaced in tests); then there is nothing to remove.
        try {
            Infrastructure::Durnel::Durnel::RemoveObserver(LevelKeyPath, {this, &TileDurnel::OnLevelPath});
        } catch (const std::exception&) {
        }
    }
    // Outside the condition, so callbacks are dropped even when the store was never observed.
    levelChangeAction_ = {};
}

std::optional<AssetEnum> TileDurnel::ToGameAsset(ZurTile::AssetEnum assetEnum) {
    const auto id = static_cast<std::int32_t>(assetEnum);
    if (!ServerData::Actions::IsDefinedAssetEnum(id)) return std::nullopt;
    return static_cast<AssetEnum>(id);
}

void TileDurnel::SaveBytes(const std::string& key, const std::string& bytes) {
    Request::SetBytes(key, bytes);
}

std::optional<std::string> TileDurnel::LoadBytes(const std::string& key) {
    return Request::GetBytes(key);
}

std::int32_t TileDurnel::GetAssetCount(ZurTile::AssetEnum assetEnum) {
    auto asset = ToGameAsset(assetEnum);
    return asset ? ServerData::UserAsset::GetAssetCount(*asset) : 0;
}

void TileDurnel::ChangeAssetByCount(ZurTile::AssetEnum assetEnum, std::int32_t count,
                                    const std::string& reason) {
    auto asset = ToGameAsset(assetEnum);
    if (!asset) return;
    // The arguments are matched by position: asset, count, reason. The asset travels as a typed
    // AssetEnum object, not as a bare number.
    ServerData::Durnel::DoAction(
        "change_asset_by_count",
        Logic::List{Logic::Object::Make<AssetEnum>(*asset), Logic::Object(count), Logic::Object(reason)});
}

void TileDurnel::GainRewardAndReport(const std::string& rewardStr, const std::string& reason) {
    ServerData::Durnel::DoAction("gain_reward_and_report",
                                 Logic::List{Logic::Object(rewardStr), Logic::Object(reason)});
}

void TileDurnel::UseProp(std::int32_t propId, const std::string& reason, const std::string& actionName) {
    ServerData::Durnel::DoAction(
        "use_prop_3", Logic::List{Logic::Object(propId), Logic::Object(reason), Logic::Object(actionName)});
}

void TileDurnel::AddObserver(ZurTile::AssetEnum assetEnum, ZurTile::AssetObserver observer) {
    if (auto asset = ToGameAsset(assetEnum)) ServerData::UserAsset::AddObserver(*asset, std::move(observer));
}

void TileDurnel::RemoveObserver(ZurTile::AssetEnum assetEnum, const ZurTile::AssetObserver& observer) {
    if (auto asset = ToGameAsset(assetEnum)) ServerData::UserAsset::RemoveObserver(*asset, observer);
}

std::int32_t TileDurnel::GetCurrentLevel() {
    const auto* root = ServerData::Durnel::RootAttr();
    // Without a root attribute the player counts as being on level 1.
    return root ? root->level().current_level() : 1;
}

void TileDurnel::OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner) {
    if (action) levelChangeAction_.Add(std::move(action), owner);
}

void TileDurnel::OffLevelChange(const ZurTile::LevelChangeAction& action) {
    levelChangeAction_.RemoveLast(action);
}

std::int32_t TileDurnel::GetLevelCost() {
    return Request::GetAllLevelCost().first;
}

std::map<std::int32_t, std::int32_t> TileDurnel::GetLevelCostDict() {
    return Request::GetLevelCostInfo();
}

void TileDurnel::OnLevelPath(const std::string&, const std::string&,
                             const Infrastructure::Durnel::Attr::AttrValue&,
                             const Infrastructure::Durnel::Attr::AttrValue&) {
    // The old and new values are not passed on; a callback that needs the level has to ask
    // GetCurrentLevel.
    levelChangeAction_.Invoke("TileDurnel level change");
}

void Zur::TileDurnel::OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner) {
    // A callback before the start (or after the destruction) observes at once.
    Observe();
    // The qualified name calls the base version; an unqualified call would come back to this
    // override without end.
    Modules::TileDurnel::OnLevelChange(std::move(action), owner);
}

}  // namespace Corvane::Launch::Modules
