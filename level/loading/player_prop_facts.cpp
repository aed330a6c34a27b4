/*
 * Answers the booster code's questions about the player from shared stores and holds no state of
 * its own. Counts, targets and unlock levels come from the asset helper, the level from the
 * attribute store, its cost from the request layer and the shuffle count from the preferences.
 * Spending goes the other way, as an action run by the action collection.
 */
#include "level/loading/player_prop_facts.h"

#include "core/logic/object.h"
#include "core/logic/value.h"
#include "core/platform/qx_preferences.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/reporter.h"

namespace Corvane::GamePlayer::Data::Services::Prop {

using ServerData::Actions::AssetEnum;
using ServerData::Helper::AssetHelper;

namespace {

// The saved count hangs on this text: under a changed key the read finds no entry and the count
// starts again at 0.
constexpr const char* kShuffleUseTimesKey = "PropShuffleClickHandler_ShuffleUseTimesKey";

}  // namespace

std::int32_t PlayerPropFacts::GetPropLeftCount(AssetEnum propType) {
    // Before the attribute store runs (a board without a player, as the level tools play it)
    // nothing is owned.
    if (!ServerData::Durnel::RootAttr()) return 0;
    return AssetHelper::GetPropLeftCount(propType);
}
std::int32_t PlayerPropFacts::GetTargetCount(AssetEnum propType) {
    return AssetHelper::GetTargetCount(propType);
}
std::int32_t PlayerPropFacts::GetUnlockLevel(AssetEnum propType) {
    return AssetHelper::GetUnlockLevel(propType);
}
// Without an attribute store the player counts as standing on level 1, so callers need no null
// case.
std::int32_t PlayerPropFacts::GetCurrentLevelIndex() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}
// A level absent from the cost table costs 0: with a single entry of 40 for level 5, level 5 gives
// 40 and level 6 gives 0.
std::int32_t PlayerPropFacts::GetCurrentLevelCost() {
    const auto costs = ServerData::Requests::Request::GetLevelCostInfo();
    const auto found = costs.find(GetCurrentLevelIndex());
    return found == costs.end() ? 0 : found->second;
}
bool PlayerPropFacts::IsFreeGuidedUse(AssetEnum) {
    // The in-level guide is a later layer; until it plugs in no use is free.
    return false;
}
void PlayerPropFacts::SpendProp(AssetEnum propType) {
    ServerData::Actions::ActionCollection::TryDoAction(
        "use_prop", Logic::List{Logic::Object::Make<AssetEnum>(propType), Logic::Object("prop")});
}
std::int32_t PlayerPropFacts::GetShuffleUseTimes() {
    return QxFramework::QxPreferences::GetInt(kShuffleUseTimesKey, 0);
}
void PlayerPropFacts::SetShuffleUseTimes(std::int32_t times) {
    QxFramework::QxPreferences::SetInt(kShuffleUseTimesKey, times);
}
void PlayerPropFacts::LogAbAction(const std::string& actionName, std::int32_t count) {
    ServerData::IAbTestLog::Instance().LogABAppAction(actionName, count);
}

}  // namespace Corvane::GamePlayer::Data::Services::Prop
