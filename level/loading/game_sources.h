#pragma once
// What a game is started with when it plays the packaged content for the player: the packaged
// (else downloaded) templates and the player's facts.
#include <memory>

#include "board/data/level_template_source.h"
#include "board/game/game_manager.h"

namespace Corvane::Loading {

std::shared_ptr<const Persist::ILevelTemplateSource> PackagedTemplates();
GamePlayer::Data::Managers::PlayerSources PlayerStateSources();

}  // namespace Corvane::Loading
