#pragma once
// Puts the pre-level and win-streak boosters into the play view's start flow. Called once at
// launch. Main thread only.
namespace Corvane::Home::PreGame {

void InstallPreGameStartFlow();

}  // namespace Corvane::Home::PreGame
