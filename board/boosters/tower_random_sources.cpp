#include "board/boosters/tower_random_sources.h"

#include <mutex>
#include <utility>

#include "core/platform/qx_preferences.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

namespace {

struct Sources {
    std::mutex lock;
    std::shared_ptr<ITowerRandomPlayerFacts> facts;
    std::shared_ptr<ITowerRandomPreferences> preferences;
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

}  // namespace

std::int32_t DefaultTowerRandomPlayerFacts::CurrentLevelIndex() const {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

std::int32_t DefaultTowerRandomPlayerFacts::LevelCost(std::int32_t levelIndex) const {
    const auto costs = ServerData::Requests::Request::GetLevelCostInfo();
    auto it = costs.find(levelIndex);
    return it == costs.end() ? 0 : it->second;
}

std::string DefaultTowerRandomPreferences::GetString(const std::string& key, const std::string& defaultValue) {
    return QxFramework::QxPreferences::GetString(key, defaultValue);
}

void DefaultTowerRandomPreferences::SetString(const std::string& key, const std::string& value) {
    QxFramework::QxPreferences::SetString(key, value);
}

void SetTowerRandomPlayerFacts(std::shared_ptr<ITowerRandomPlayerFacts> facts) {
    std::lock_guard lock(TheSources().lock);
    TheSources().facts = std::move(facts);
}

void SetTowerRandomPreferences(std::shared_ptr<ITowerRandomPreferences> preferences) {
    std::lock_guard lock(TheSources().lock);
    TheSources().preferences = std::move(preferences);
}

std::shared_ptr<ITowerRandomPlayerFacts> TowerRandomPlayerFacts() {
    std::lock_guard lock(TheSources().lock);
    if (!TheSources().facts) return std::make_shared<DefaultTowerRandomPlayerFacts>();
    return TheSources().facts;
}

std::shared_ptr<ITowerRandomPreferences> TowerRandomPreferences() {
    std::lock_guard lock(TheSources().lock);
    if (!TheSources().preferences) return std::make_shared<DefaultTowerRandomPreferences>();
    return TheSources().preferences;
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
