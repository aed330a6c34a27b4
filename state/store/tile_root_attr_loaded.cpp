/*
 * Walks the asset ids, looks up the starting value of each and writes what is missing into the
 * live tree, lives through UserAsset and counts straight into the map, then reports only what it
 * wrote.
 */
#include "state/store/tile_root_attr_loaded.h"

#include "core/platform/qx_f_app_info.h"
#include "state/config/server_config.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/reporter.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData {

namespace {
constexpr const char* kSource = "starting_asset";
}  // namespace

void TileRootAttrLoaded::OnRootAttrLoaded() {
    using Actions::AssetEnum;
    Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) return;
    for (AssetEnum id : Actions::kAllAssetEnums) {
        auto row = Config::ServerConfig::GetRawMeta<Config::ConfigServerAssetRawMeta>(Actions::ToInt(id));
        if (!row || row->InitialValue <= 0) continue;
        std::int32_t initial = row->InitialValue;
        if (id == AssetEnum::life) {
            if (!QxFramework::QxFAppInfo::IsFirstLaunch() || livesSeeded_) continue;
            livesSeeded_ = true;
            UserAsset::SetAssetByCount(id, initial, kSource);
        } else {
            auto& asset = *root->mutable_asset();
            // Having an entry is what counts, not its value: coins spent down to 0 are not
            // refilled.
            if (asset.current_assets().contains(Actions::ToInt(id))) continue;
            // Written past UserAsset, so no asset listener is told and no act is sent.
            Infrastructure::Durnel::Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(),
                                                   Actions::ToInt(id), initial);
        }
        IReporter::Instance().asset_get(id, initial, kSource);
    }
}

}  // namespace Corvane::ServerData
