#pragma once
// Files the play screen's effect views (debuff, hint bubble, hammer, glass box, propeller,
// particles, magnet, background) for view assets.
namespace Corvane::GamePlayer::View::CorePlay::Effects {

void RegisterEffectComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
