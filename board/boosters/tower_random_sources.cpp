/*
 * Supplies the player facts and the preference store, using an installed replacement where there
 * is one and otherwise a default backed by the game's own data. The replacements live in two
 * guarded, process-wide holders that the setters fill and the getters read. A handler keeps the
 * facts object it was given, so a later replacement affects only later lookups.
 */
#include "board/boosters/tower_random_sources.h"

#include <utility>

#include "core/pattern/guarded.h"
#include "core/platform/qx_preferences.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

namespace {

using QxLib::Basic::Pattern::Guarded;

// A function-local static is built on first use, so it is ready even if called during static
// initialization.
Guarded<std::shared_ptr<ITowerRandomPlayerFacts>>& TheFacts() {
    static Guarded<std::shared_ptr<ITowerRandomPlayerFacts>> facts;
    return facts;
}

Guarded<std::shared_ptr<ITowerRandomPreferences>>& ThePreferences() {
    static Guarded<std::shared_ptr<ITowerRandomPreferences>> preferences;
    return preferences;
}

}  // namespace

std::int32_t DefaultTowerRandomPlayerFacts::CurrentLevelIndex() const {
    const auto* root = ServerData::Durnel::RootAttr();
    // Before the player data exists, the level counts as 1.
    return root ? root->level().current_level() : 1;
}

std::int32_t DefaultTowerRandomPlayerFacts::LevelCost(std::int32_t levelIndex) const {
    const auto costs = ServerData::Requests::Request::GetLevelCostInfo();
    auto it = costs.find(levelIndex);
    return it == costs.end() ? 0 : it->second;
}

std::string DefaultTowerRandomPreferences::GetString(const std::string& key,
                                                     const std::string& defaultValue) {
    return QxFramework::QxPreferences::GetString(key, defaultValue);
}

void DefaultTowerRandomPreferences::SetString(const std::string& key, const std::string& value) {
    QxFramework::QxPreferences::SetString(key, value);
}

// Passing null brings the default back, since the getter treats an empty holder as not set.
void SetTowerRandomPlayerFacts(std::shared_ptr<ITowerRandomPlayerFacts> facts) {
    TheFacts().Set(std::move(facts));
}

void SetTowerRandomPreferences(std::shared_ptr<ITowerRandomPreferences> preferences) {
    ThePreferences().Set(std::move(preferences));
}

std::shared_ptr<ITowerRandomPlayerFacts> TowerRandomPlayerFacts() {
    // Tests and returns one local copy, so a replacement set in between cannot turn the result
    // into null.
    auto facts = TheFacts().Get();
    return facts ? facts : std::make_shared<DefaultTowerRandomPlayerFacts>();
}

std::shared_ptr<ITowerRandomPreferences> TowerRandomPreferences() {
    auto preferences = ThePreferences().Get();
    // Without a replacement, each call makes a new default object. Stored values still carry over,
    // because the default reads and writes through QxPreferences.
    return preferences ? preferences : std::make_shared<DefaultTowerRandomPreferences>();
}

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
