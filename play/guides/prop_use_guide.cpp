/*
 * Decides when a booster's guide runs and whether its use is free. OnTileAnimationFinished takes
 * the flow's completion, picks the weak or strong guide by the used flag, and either hands the
 * completion to the button's item or calls it itself. The used flags sit in a static map for the
 * life of the process, while the free-use claim is kept in preferences. The static _isGuiding
 * holds back a second guide until SetGuiding(false) is called.
 */
#include "play/guides/prop_use_guide.h"

#include <utility>

#include "core/platform/qx_preferences.h"
#include "state/config/client_config.h"
#include "state/store/asset_helper.h"

namespace Corvane::GamePlayer::Guide {

namespace {

// Empties `finished` before running it, so a callback that leads back here cannot run twice. An
// empty one is skipped.
void Call(std::function<void()>& finished) {
    if (auto once = std::exchange(finished, nullptr)) once();
}

}  // namespace

bool PropUseGuideControl::_isGuiding = false;

// The keys are fixed here: for a booster not listed, SetPropUseFlag does nothing and
// GetPropUseFlag answers false.
std::map<AssetEnum, bool>& PropUseGuideHelper::PropUseDic() {
    static std::map<AssetEnum, bool> used{
        {AssetEnum::undo, false},        {AssetEnum::propeller, false},   {AssetEnum::magneto, false},
        {AssetEnum::extra_space, false}, {AssetEnum::new_undo, false},    {AssetEnum::new_crane, false},
        {AssetEnum::new_magnet, false},  {AssetEnum::new_shuffle, false},
    };
    return used;
}

bool PropUseGuideHelper::BoosterGuideUnlockSwitch() {
    return Config::ClientConfig::GameBoolValue("booster_guide_unlock", false);
}

bool PropUseGuideHelper::IsFree(AssetEnum propType) {
    return IsFree(propType, ServerData::Helper::AssetHelper::GetNewUnlockProp());
}

bool PropUseGuideHelper::IsFree(AssetEnum propType, AssetEnum newUnlockProp) {
    // On a level that unlocks nothing both values can be `none` and would compare equal, so `none`
    // is refused first.
    if (propType == AssetEnum::none || propType != newUnlockProp) return false;
    // Claimed once, the booster costs again, on a replay of the level too.
    return BoosterGuideUnlockSwitch() && !HaveClaimedUnlockPropReward();
}

void PropUseGuideHelper::PlugFreeGuidedUse(Data::Managers::GameManager& game) {
    // A level that unlocks nothing owes no free use: a claim left from the last unlock level is
    // over, also when the win that ended it did not clear it.
    if (ServerData::Helper::AssetHelper::GetNewUnlockProp() == AssetEnum::none)
        SetHaveClaimedUnlockPropReward(false);
    // Neither lambda captures anything: the unlocked booster, the switch and the claim are read at
    // each check, not frozen here.
    game.SetFreeGuidedUseCheck([](AssetEnum propType) { return IsFree(propType); },
                               [](AssetEnum) { SetHaveClaimedUnlockPropReward(true); });
}

bool PropUseGuideHelper::GetPropUseFlag(AssetEnum asset) {
    const auto found = PropUseDic().find(asset);
    return found != PropUseDic().end() && found->second;
}

void PropUseGuideHelper::SetPropUseFlag(AssetEnum asset) {
    const auto found = PropUseDic().find(asset);
    if (found != PropUseDic().end()) found->second = true;
}

bool PropUseGuideHelper::HaveClaimedUnlockPropReward() {
    return QxFramework::QxPreferences::GetInt(KeyHaveClaimedUnlockPropReward, 0) == 1;
}

void PropUseGuideHelper::SetHaveClaimedUnlockPropReward(bool isClaimed) {
    QxFramework::QxPreferences::SetInt(KeyHaveClaimedUnlockPropReward, isClaimed ? 1 : 0);
}

void PropUseGuideHelper::ResetForTests() {
    for (auto& [asset, used] : PropUseDic()) used = false;
    PropUseGuideControl::SetGuiding(false);
}

PropUseGuideControl::PropUseGuideControl(AssetEnum unlockAsset, engine::GameObject* guide,
                                         GuideTrayFacts tray)
    : _unlockAsset(unlockAsset), _guide(guide), _tray(std::move(tray)) {}

IPropUseGuideItem* PropUseGuideControl::Guide() const {
    auto* go = _guide.Get();
    return go ? go->GetComponent<IPropUseGuideItem>() : nullptr;
}

// Only a tap on the unlocked booster counts. It turns the guide from strong to weak for the rest
// of the process.
void PropUseGuideControl::OnClickProp(AssetEnum asset) {
    if (asset == _unlockAsset) PropUseGuideHelper::SetPropUseFlag(asset);
}

void PropUseGuideControl::OnTileAnimationFinished(std::function<void()> finished) {
    auto* guide = Guide();
    // A path that shows no guide must still run the completion, or the flow step waiting on it
    // would hang.
    if (!PropUseGuideHelper::BoosterGuideUnlockSwitch() || !guide || _isGuiding) {
        Call(finished);
        return;
    }
    if (PropUseGuideHelper::GetPropUseFlag(_unlockAsset))
        StartWeakGuide(*guide, finished);
    else
        StartStrongGuide(*guide, finished);
}

void PropUseGuideControl::StartWeakGuide(IPropUseGuideItem& guide, std::function<void()>& finished) {
    // A match still in reach means no guide. A missing callback reads as false, so without
    // hasMatchingTiles pressure alone makes a dead end.
    const bool deadEnd = _tray.isHighPressure && _tray.isHighPressure() &&
                         !(_tray.hasMatchingTiles && _tray.hasMatchingTiles());
    if (!deadEnd) {
        Call(finished);
        return;
    }
    // Raised before the call, because a weak guide runs `finished` at once and that could lead
    // back to OnTileAnimationFinished.
    _isGuiding = true;
    guide.StartPropUseGuide(_unlockAsset, false, std::exchange(finished, nullptr));
}

void PropUseGuideControl::StartStrongGuide(IPropUseGuideItem& guide, std::function<void()>& finished) {
    const bool full = _tray.isBagFull && _tray.isBagFull();
    const std::int32_t count = _tray.bagTileCount ? _tray.bagTileCount() : 0;
    const std::int32_t opportunity = _tray.guideOpportunity ? _tray.guideOpportunity(_unlockAsset) : 0;
    // The count must match exactly: with an opportunity of 4, a tray of 4 starts the guide while 3
    // or 5 goes straight on.
    if (full || count != opportunity) {
        Call(finished);
        return;
    }
    _isGuiding = true;
    guide.StartPropUseGuide(_unlockAsset, true, std::exchange(finished, nullptr));
}

}  // namespace Corvane::GamePlayer::Guide
