#pragma once
// The player's recorder on the play screen: every play screen set up after RegisterPlayScreenRecorder
// records its taps and booster uses into the replay text and reports it when a part is won or the
// level ends.
namespace Corvane::LevelBot {

void RegisterPlayScreenRecorder();

}  // namespace Corvane::LevelBot
