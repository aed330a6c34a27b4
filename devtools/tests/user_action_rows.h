/*
 * Reads the action rows with a query of its own, ordered by record id, so a test sees what reached
 * the database.
 */
#pragma once
// The bot's stored action rows, in record order, read back from the user database.
#include <vector>

#include "core/logic/storage/tables.h"
#include "devtools/bot/user_action_recorder.h"
#include "remote_config/brindex/qx_db_util.h"

namespace devtoolstest {

inline std::vector<Corvane::LevelBot::UserActionMeta> StoredUserActionRows() {
    using Corvane::LevelBot::UserActionMeta;
    using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
    auto db = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
    // The SELECT below needs the table to exist, even when no action was stored before.
    db->CreateTable(UserActionMeta::Table());
    return db->Use([](core::sqlite::Database& d) {
        std::vector<UserActionMeta> rows;
        // Rows are copied out by value, so the result outlives the query.
        for (const auto& row : Logic::Storage::QueryRows(
                 d, UserActionMeta::Table(), "SELECT * FROM UserActionMeta ORDER BY RecordId", {}))
            rows.push_back(*row.As<UserActionMeta>());
        return rows;
    });
}

}  // namespace devtoolstest
