/*
 * Stores and loads rows of a declared type over one user database connection, which the
 * constructor obtains and both methods share. Load creates the table before selecting, because
 * SQLite rejects a SELECT on a missing table, and turns an exception into a log entry and an empty
 * list.
 */
#include "modules/host/tile_data_base.h"

#include <exception>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/logic/storage/tables.h"
#include "remote_config/brindex/qx_db_util.h"

namespace Corvane::Launch::Modules {

namespace {

using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;

}  // namespace

TileDataBase::TileDataBase() : connection_(QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName)) {}

void TileDataBase::InsertOrReplace(const Logic::Storage::TableType& type, const Logic::Object& obj) {
    QxDBUtil::InsertOrReplace(type, obj, *connection_);
}

Logic::List TileDataBase::Load(const Logic::Storage::TableType& type) {
    try {
        if (!createdTableSet_.contains(type.Name())) {
            connection_->CreateTable(type);
            // Remembered after CreateTable has returned, so a creation that throws is tried again
            // on the next load.
            createdTableSet_.insert(type.Name());
        }
        // SQL parameters cannot stand for a table name, so the name is quoted into the text.
        const std::string sql = "SELECT * FROM " + Logic::Storage::QuoteIdentifier(type.Name());
        return connection_->Use([&](core::sqlite::Database& db) {
            return Logic::Storage::QueryRows(db, type, sql, Logic::List{});
        });
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("Load err " + type.Name(), std::current_exception(), "Triple",
                                         Basic::Log::Interface::FatalLevel::P2);
        return {};
    }
}

}  // namespace Corvane::Launch::Modules
