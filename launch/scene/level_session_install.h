#pragma once
// Puts the level session in place at start-up: the real InGameService, and the links through
// which it reads the play screen's game and flags.
namespace Corvane::Launch {

void InstallLevelSession();

}  // namespace Corvane::Launch
