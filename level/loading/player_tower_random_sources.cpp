/*
 * Stateless adapters for the tower re-deal: each read here asks the attribute store, the cost
 * table or the preferences again, so a changed value shows at the next call.
 */
#include "level/loading/player_tower_random_sources.h"

#include <utility>

#include "core/platform/qx_preferences.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

std::int32_t PlayerTowerRandomFacts::CurrentLevelIndex() const {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

// The index is the caller's and need not be the current level. One without an entry gives 0, just
// as an entry of 0 would.
std::int32_t PlayerTowerRandomFacts::LevelCost(std::int32_t levelIndex) const {
    const auto costs = ServerData::Requests::Request::GetLevelCostInfo();
    auto it = costs.find(levelIndex);
    return it == costs.end() ? 0 : it->second;
}

std::string PlayerTowerRandomPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return QxFramework::QxPreferences::GetString(key, defaultValue);
}

void PlayerTowerRandomPreferences::SetString(const std::string& key, const std::string& value) {
    QxFramework::QxPreferences::SetString(key, value);
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
