#pragma once
// One visit to a mini-game from the home screen and back: the download check, the entry popup
// (or, with the scene on the device and the pre-game popup off, the play page at once), the
// play page, the failed and success popups, their analytics, the pass progress, the reward and
// the skip event the home screen refreshes on. It ends when the visit's last view has closed.
//
//   QxFramework::CoroutineUtil::StartCoroutine(TilePullPinsEntry::Open(meta));
//
// Main thread only; MiniGameManager::GotoMiniGameLevel starts one at a time.
#include "engine/routine.h"
#include "pull_pins/flow/mini_game_manager.h"

namespace TilePullPins {

class TilePullPinsEntry {
public:
    TilePullPinsEntry() = delete;

    static constexpr const char* MiniGameSkipped = "TilePullPinsEntry_MiniGameSkipped";

    // A start-up hook with nothing to do: a visit sets itself up.
    static void Init();
    static engine::Routine Open(ConfigMinigameSceneMeta meta);
};

}  // namespace TilePullPins
