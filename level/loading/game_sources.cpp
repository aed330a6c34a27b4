/*
 * Builds the two sets of sources a game starts with. Both functions make new objects on each call
 * and keep none, so separate calls never hand out the same source object.
 */
#include "level/loading/game_sources.h"

#include "level/loading/level_template_files.h"
#include "level/loading/player_prop_facts.h"
#include "level/loading/player_tower_random_sources.h"

namespace Corvane::Loading {

std::shared_ptr<const Persist::ILevelTemplateSource> PackagedTemplates() {
    return std::make_shared<Persist::PackagedTemplateSource>();
}

GamePlayer::Data::Managers::PlayerSources PlayerStateSources() {
    using namespace GamePlayer::Data;
    // The braces fill PlayerSources by position, so this order matters.
    return {std::make_shared<Services::Prop::PlayerPropFacts>(),
            std::make_shared<Handlers::TowerRandom::PlayerTowerRandomFacts>(),
            std::make_shared<Handlers::TowerRandom::PlayerTowerRandomPreferences>()};
}

}  // namespace Corvane::Loading
