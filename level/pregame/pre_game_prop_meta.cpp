/*
 * Answers which id a booster goes by at the moment, from the store's cut-off time and the UTC
 * clock. Nothing is cached, so the answer can change between two calls.
 */
#include "level/pregame/pre_game_prop_meta.h"

#include "core/platform/date_time_utils.h"
#include "state/store/asset_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::Home::PreGame::Data {

using QxFramework::DateTimeUtils;
using ServerData::Durnel;
using ServerData::UserAsset;
using ServerData::Helper::AssetHelper;

std::int64_t PreGamePropMeta::GetEndTime() const {
    return UserAsset::GetUnlimitedAssetCutOffTime(_unLimitType);
}

std::int64_t PreGamePropMeta::GetCountDown() const {
    return GetEndTime() - DateTimeUtils::Since1970(QxFramework::DateTime::UtcNow());
}

// With 10 seconds left this is the unlimited id; at the cut-off itself the countdown is 0 and the
// counted id returns.
PreGamePropMeta::AssetEnum PreGamePropMeta::GetAssetEnum() const {
    return GetCountDown() >= 1 ? _unLimitType : _type;
}

// Without a store root the level counts as 0.
bool PreGamePropMeta::IsUnlocked() const {
    const auto* root = Durnel::RootAttr();
    const std::int32_t level = root ? root->level().current_level() : 0;
    return level >= AssetHelper::GetUnlockLevel(_type);
}

std::int32_t PreGamePropMeta::GetPropNumber() const {
    return UserAsset::GetAssetCount(_type);
}

}  // namespace Corvane::Home::PreGame::Data
