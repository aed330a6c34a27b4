#pragma once
// Serialised ad-event records kept in a local SQLite file ("<DatabaseName>.db" in the data
// folder, table "EventInfoTable") to be sent later. Rows carry the event day (the local date,
// ISO "YYYY-MM-DD") of the store's opening. No operation throws: errors are logged and give -1
// or what was read. Any thread: the operations take turns on the one connection.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace core::sqlite {
class Database;
}

namespace com::plovra::helper {

struct EventInfoData {
    std::int64_t EventId = 0;
    std::string EventDay;
    std::optional<std::string> EventData;  // none when the stored value is not a blob
};

class AdHelperEventInfoDB {
public:
    static constexpr const char* DEVICE_INFO_TABLE_NAME = "EventInfoTable";
    static constexpr const char* COLUMN_NAME_EVENT_ID = "EventId";
    static constexpr const char* COLUMN_NAME_EVENT_DAY = "EventDay";
    static constexpr const char* COLUMN_NAME_EVENT_DATA = "EventData";
    static constexpr const char* kDefaultFileName = "event_caches_infos.db";

    // The process's store, made and opened once under a lock.
    static AdHelperEventInfoDB& GetInstance();
    // A store of its own on `folder` (tests).
    AdHelperEventInfoDB(std::filesystem::path folder, std::string databaseName, std::string eventDay);
    ~AdHelperEventInfoDB();

    std::int64_t Insert(const std::string& eventData);
    void Delete(std::int64_t eventId);
    std::vector<EventInfoData> ReadCurrentDayEvent();
    // The newest `limit` rows of any day, newest first.
    std::vector<EventInfoData> ReadNewestEvents(int limit);
    void DeletePreDayEvent();
    std::vector<EventInfoData> ReadAll();
    // `DatabaseName` + ".db"; the default file when the name is empty or not a plain file name.
    static std::string GetDatabaseName(const std::string& databaseName);
    // Today's local date, "YYYY-MM-DD".
    static std::string Today();
    const std::string& EventDay() const { return eventDay_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    void Init();
    std::vector<EventInfoData> Read(const std::string& sql, bool withDay, int limit);

    std::filesystem::path path_;
    std::string eventDay_;
    std::recursive_mutex lock_;  // one user of the connection at a time
    std::unique_ptr<core::sqlite::Database> m_sqliteConn;
};

}  // namespace com::plovra::helper
