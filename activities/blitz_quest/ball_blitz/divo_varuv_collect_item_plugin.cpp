#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"

#include <algorithm>
#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "launch/bootstrap/bootstrap.h"
#include "modules/host/i_zur_tile_temp.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityDivoVaruv {

using Context = std::shared_ptr<Zur::IZurContext>;

void DivoVaruvCollectItemPlugin::Awake() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelClick>(
        Zur::ZurActTileLevelClick::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelClick&) -> engine::Routine {
            doubleBuffState_ = HasDoubleBuff();
            collectNum = collectDoubleNum = 0;
            return {};
        }));
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelEnd>(
        Zur::ZurActTileLevelEnd::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelEnd&) -> engine::Routine {
            collectNum = collectDoubleNum = 0;
            return {};
        }));
}

// The bus may outlive the module: its handlers must not call a plug-in that is gone.
void DivoVaruvCollectItemPlugin::OnDestroy() {
    for (auto& cancel : subscriptions_)
        if (cancel) cancel();
    subscriptions_.clear();
}

std::int32_t DivoVaruvCollectItemPlugin::CalculateDoubleBuffCollect(std::int32_t normalCollectNum) {
    collectNum = normalCollectNum;
    if (!doubleBuffState_) return normalCollectNum;
    collectDoubleNum = 2 * normalCollectNum;
    return collectDoubleNum;
}

std::int32_t DivoVaruvCollectItemPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

ArtTile::Outlet::ArtTileHomeActivityLocation DivoVaruvCollectItemPlugin::Location() const {
    auto* config = Config();
    return static_cast<ArtTile::Outlet::ArtTileHomeActivityLocation>(
        config ? static_cast<int>(config->IconLocation()) : 1);
}

std::int32_t DivoVaruvCollectItemPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}

engine::Routine DivoVaruvCollectItemPlugin::Load(std::function<void()> finishCb) {
    if (finishCb) finishCb();
    co_return;
}

engine::Routine DivoVaruvCollectItemPlugin::Play(float, std::function<void()> finishCb) {
    if (finishCb) finishCb();
    co_return;
}

std::int32_t DivoVaruvCollectItemPlugin::GetCollectNumber() {
    return std::max(collectNum, collectDoubleNum);
}

bool DivoVaruvCollectItemPlugin::HasDoubleBuff() const {
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    return temp && temp->ActivitySupportDoubleBuff(ActivityId()) &&
           temp->GetUnlimitedAssetRemainingTime(
               static_cast<ZurTile::AssetEnum>(DivoVaruvConst::DoubleBuffAssetId)) > 0;
}

}  // namespace ZurActivityDivoVaruv
