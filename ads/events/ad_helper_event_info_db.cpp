/*
 * Stores event texts in a SQLite table, each row with an id and the day it belongs to. The
 * constructor settles the path and the day, then Init opens the file and brings the table up to
 * date. Database errors are logged, not thrown: if the file cannot be opened, Insert returns -1,
 * deletes do nothing and reads come back empty. Inserts, deletes and reads take the same lock, so
 * they use the connection one at a time.
 */
#include "ads/events/ad_helper_event_info_db.h"

#include <strings.h>

#include <ctime>
#include <mutex>
#include <span>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_log.h"
#include "core/sqlite/database.h"
#include "core/sqlite/transaction.h"
#include "engine/app_paths.h"
#include "engine/exception_text.h"

namespace com::plovra::helper {

namespace {

// Returns a std::string so that string literals can be joined to it with +.
std::string Table() {
    return AdHelperEventInfoDB::DEVICE_INFO_TABLE_NAME;
}
// Meaningful only inside a catch block, where there is a current exception.
std::string Message() {
    return engine::ExceptionMessage(std::current_exception());
}

}  // namespace

// "adeventinfos" becomes "adeventinfos.db", while "", "../x" and ".x" all give the default file
// name. Refusing slashes matters because joining an absolute path to the folder would discard the
// folder.
std::string AdHelperEventInfoDB::GetDatabaseName(const std::string& databaseName) {
    // Only a plain name: no folder part, no way up, nothing hidden.
    const bool plain = !databaseName.empty() && databaseName.find('/') == std::string::npos &&
                       databaseName.find('\\') == std::string::npos &&
                       databaseName.find('\0') == std::string::npos && databaseName.front() != '.';
    return plain ? databaseName + ".db" : kDefaultFileName;
}

// Uses the device's local day, not UTC. With a four-digit year the text is ten characters plus the
// terminator, which fits the buffer.
std::string AdHelperEventInfoDB::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The configuration is read on the first call only, so the database name must be set before then;
// a later change does not move the store.
AdHelperEventInfoDB& AdHelperEventInfoDB::GetInstance() {
    // Made once, under the lock of the local static; never destroyed.
    static auto* store = new AdHelperEventInfoDB(engine::AppPaths::DataPath(),
                                                 AdHelper::GetConfigParam().DatabaseName, Today());
    return *store;
}

AdHelperEventInfoDB::AdHelperEventInfoDB(std::filesystem::path folder, std::string databaseName,
                                         std::string eventDay)
    : path_(std::move(folder) / GetDatabaseName(databaseName)), eventDay_(std::move(eventDay)) {
    Init();
}

// Defined here, where Database is a complete type, as destroying the unique_ptr requires.
AdHelperEventInfoDB::~AdHelperEventInfoDB() = default;

void AdHelperEventInfoDB::Init() {
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("EventInfoData Init dbPath = " + path_.string());
    try {
        // If a later step in this block fails, the connection stays set, so the other methods
        // still try to use it and log their own errors.
        m_sqliteConn = std::make_unique<core::sqlite::Database>(path_);
        m_sqliteConn->Exec("PRAGMA temp_store = 1");
        // AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so a late Delete cannot
        // hit a newer event.
        m_sqliteConn->Exec("CREATE TABLE IF NOT EXISTS " + Table() + "( " + COLUMN_NAME_EVENT_ID +
                           " INTEGER PRIMARY KEY AUTOINCREMENT, " + COLUMN_NAME_EVENT_DAY + " TEXT, " +
                           COLUMN_NAME_EVENT_DATA + " BLOB  ) ");
        // A table made by an older build may lack a column.
        std::vector<std::string> present;
        auto info = m_sqliteConn->Prepare("PRAGMA table_info(" + Table() + ")");
        while (info.Step()) present.push_back(info.ColumnText(1));
        // The id column is not in this list because SQLite cannot add a primary key column to an
        // existing table.
        const std::pair<const char*, const char*> columns[] = {{COLUMN_NAME_EVENT_DAY, "TEXT"},
                                                               {COLUMN_NAME_EVENT_DATA, "BLOB"}};
        for (const auto& [name, type] : columns) {
            bool found = false;
            // SQLite column names ignore case, so a name that differs only in case counts as
            // present; adding it again would fail.
            for (const auto& p : present)
                if (strcasecmp(p.c_str(), name) == 0) found = true;
            if (!found) m_sqliteConn->Exec("alter table " + Table() + " add column " + name + " " + type);
        }
    } catch (...) {
        AdHelperLog::E("EventInfoData Init error = " + Message());
    }
}

std::int64_t AdHelperEventInfoDB::Insert(const std::string& eventData) {
    std::lock_guard guard(lock_);
    if (!m_sqliteConn) {
        AdHelperLog::E("EventInfoData Insert error = the store is not open");
        return -1;
    }
    try {
        core::sqlite::Transaction transaction(*m_sqliteConn);
        try {
            auto insert = m_sqliteConn->Prepare("INSERT INTO " + Table() + " VALUES(?,?,?)");
            // A null id makes SQLite assign the next one.
            insert.Bind(1, nullptr).Bind(2, eventDay_);
            // Bound by length as raw bytes, so text with embedded zero bytes is stored whole.
            insert.BindBlob(3, std::as_bytes(std::span(eventData.data(), eventData.size())));
            insert.Execute();
            // Read while the lock is still held, so another Insert on this object cannot change it
            // first.
            const auto id = m_sqliteConn->LastInsertRowId();
            transaction.Commit();
            if (AdHelperLog::CanDebugLog())
                AdHelperLog::D("EventInfoData Insert event id: " + std::to_string(id));
            return id;
        } catch (...) {
            AdHelperLog::E("EventInfoData Insert fail message: " + Message());
            // A failing rollback gets its own log line, and the caller still receives -1. The
            // outer catch covers a transaction that could not be started.
            try {
                transaction.Rollback();
            } catch (...) {
                AdHelperLog::E("Insert Rollback error message = " + Message());
            }
            return -1;
        }
    } catch (...) {
        AdHelperLog::E("EventInfoData Insert error = " + Message());
        return -1;
    }
}

// An id that is not in the table is no error: no row is deleted and the transaction still commits.
void AdHelperEventInfoDB::Delete(std::int64_t eventId) {
    std::lock_guard guard(lock_);
    if (!m_sqliteConn) return;
    try {
        core::sqlite::Transaction transaction(*m_sqliteConn);
        try {
            auto del =
                m_sqliteConn->Prepare("DELETE from " + Table() + " WHERE " + COLUMN_NAME_EVENT_ID + "=?");
            del.Bind(1, eventId);
            del.Execute();
            transaction.Commit();
            if (AdHelperLog::CanDebugLog())
                AdHelperLog::D("EventInfoData Delete eventId = " + std::to_string(eventId) + " ");
        } catch (...) {
            AdHelperLog::E("EventInfoData Delete error one message :" + Message());
        }
    } catch (...) {
        AdHelperLog::E("EventInfoData Delete error: Message = " + Message());
    }
}

// Tests for a different day, not an earlier one, so rows dated later than eventDay_, as after the
// device clock is set back, go too.
void AdHelperEventInfoDB::DeletePreDayEvent() {
    std::lock_guard guard(lock_);
    if (!m_sqliteConn) return;
    try {
        core::sqlite::Transaction transaction(*m_sqliteConn);
        try {
            auto del =
                m_sqliteConn->Prepare("DELETE from " + Table() + " WHERE " + COLUMN_NAME_EVENT_DAY + "!=?");
            del.Bind(1, eventDay_);
            del.Execute();
            transaction.Commit();
            if (AdHelperLog::CanDebugLog()) AdHelperLog::D("EventInfoData Delete PreDay eventId");
        } catch (...) {
            AdHelperLog::E("EventInfoData Delete PreDay error one message :" + Message());
        }
    } catch (...) {
        AdHelperLog::E("EventInfoData Delete PreDay error: Message = " + Message());
    }
}

// The flags must match the placeholders in `sql`, day first. ReadCurrentDayEvent binds only the
// day and ReadNewestEvents only the limit, each at index 1; with both, the limit would take index
// 2.
std::vector<EventInfoData> AdHelperEventInfoDB::Read(const std::string& sql, bool withDay, int limit) {
    std::lock_guard guard(lock_);
    std::vector<EventInfoData> rows;
    if (!m_sqliteConn) return rows;
    try {
        auto select = m_sqliteConn->Prepare(sql);
        int index = 0;
        if (withDay) select.Bind(++index, eventDay_);
        if (limit > 0) select.Bind(++index, limit);
        while (select.Step()) {
            EventInfoData row;
            row.EventId = select.ColumnInt64(0);
            row.EventDay = select.ColumnText(1);
            // A row whose data is not a blob, such as a null in a column added by Init, is still
            // returned, with EventData left at its default.
            if (select.TypeOf(2) == core::sqlite::ColumnType::Blob) {
                const auto bytes = select.ColumnBlob(2);
                row.EventData = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
            if (AdHelperLog::CanDebugLog())
                AdHelperLog::D("EventInfoData ReadAll eventId = " + std::to_string(row.EventId));
            rows.push_back(std::move(row));
        }
    } catch (...) {
        AdHelperLog::E("EventInfoData ReadAll error: Message = " + Message());
    }
    // After an error midway this holds the rows read so far, so a short or empty result does not
    // prove that the table holds no more.
    return rows;
}

std::vector<EventInfoData> AdHelperEventInfoDB::ReadCurrentDayEvent() {
    return Read("SELECT * FROM " + Table() + " WHERE " + COLUMN_NAME_EVENT_DAY + "=? ORDER BY " +
                    COLUMN_NAME_EVENT_ID + " DESC",
                true, 0);
}

std::vector<EventInfoData> AdHelperEventInfoDB::ReadNewestEvents(int limit) {
    return Read("SELECT * FROM " + Table() + " ORDER BY " + COLUMN_NAME_EVENT_ID + " DESC LIMIT ?", false,
                limit);
}

// The query names no order, so callers should not rely on one; the two reads above return the
// highest id first.
std::vector<EventInfoData> AdHelperEventInfoDB::ReadAll() {
    return Read("SELECT * FROM " + Table(), false, 0);
}

}  // namespace com::plovra::helper
