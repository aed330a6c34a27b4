#pragma once
// How the bot's database commits. A batch writes a transaction per level, thousands a minute:
// through a write-ahead log that is synced only when it is written back, a commit costs no disk
// wait and a level's rows still land whole or not at all (a crash or power cut may lose the last
// levels, never part of one). The log goes back into the file before the file is copied, so the
// copy stands alone.
#include "remote_config/brindex/qx_db_util.h"

namespace Corvane::LevelBot {

// Switches the connection to the write-ahead log; cheap once it is on.
void UseQuickCommits(Infrastructure::Brindex::ArchCode::Brindex::QxSqliteConnection& db);
// Writes the log back into the file, removes it and syncs every commit again.
void EndQuickCommits(Infrastructure::Brindex::ArchCode::Brindex::QxSqliteConnection& db);

}  // namespace Corvane::LevelBot
