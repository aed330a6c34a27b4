#pragma once
// Starts the game's analytics reports: its common event fields, the milestone reports, the
// preference copies of the player values and the asset reports of the player state. Once, by
// the common-managers launch step, after the player state has started. Main thread.
namespace Corvane::KeyLog {

void StartGameReports();

}  // namespace Corvane::KeyLog
