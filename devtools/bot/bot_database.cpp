#include "devtools/bot/bot_database.h"

#include <string>

namespace Corvane::LevelBot {

using Infrastructure::Brindex::ArchCode::Brindex::QxSqliteConnection;

namespace {

// The journal mode after the pragma (the mode asked for, or the one kept when it cannot be had).
std::string JournalMode(core::sqlite::Database& database, const char* pragma) {
    auto mode = database.Prepare(pragma);
    return mode.Step() ? mode.ColumnText(0) : std::string();
}

}  // namespace

void UseQuickCommits(QxSqliteConnection& db) {
    db.Use([](core::sqlite::Database& database) {
        if (JournalMode(database, "PRAGMA journal_mode") != "wal" &&
            JournalMode(database, "PRAGMA journal_mode=WAL") != "wal")
            return;  // a file system without the log: every commit keeps its syncs
        // In the log's mode a commit is atomic without a sync of its own.
        database.Exec("PRAGMA synchronous=NORMAL");
    });
}

void EndQuickCommits(QxSqliteConnection& db) {
    db.Use([](core::sqlite::Database& database) {
        JournalMode(database, "PRAGMA journal_mode=DELETE");
        database.Exec("PRAGMA synchronous=FULL");
    });
}

}  // namespace Corvane::LevelBot
