#pragma once
// Hands the ad rules the game's facts they ask for: the current level, the active scene, the
// bag-spring offer, the level's coin multiple. There is no remove-ads purchase yet, so nothing
// is removed.
namespace Corvane::Launch {

void InstallGameAdHooks();

}  // namespace Corvane::Launch
