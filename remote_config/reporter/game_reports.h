#pragma once
// Starts the game's analytics reports: its common event fields, the milestone reports, the
// preference copies of the player values and the asset reports of the player state. Once, by
// the common-managers launch step, after the player state has started. Main thread.
#include "remote_config/reporter/corvane_es_common_fields.h"

namespace Corvane::KeyLog {

// `sources`: the common fields of the subsystems above the reporter.
void StartGameReports(GameFieldSources sources = {});

}  // namespace Corvane::KeyLog
