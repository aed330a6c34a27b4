#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/events/ad_helper_event_info_db.h"
#include "core/sqlite/database.h"
#include "testing/temp_dir.h"

namespace com::plovra::helper {
namespace {

TEST(EventInfoDbTest, FileNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"events", "events.db"},
        {"adeventinfos", "adeventinfos.db"},
        {"", "event_caches_infos.db"},
        {"../outside", "event_caches_infos.db"},
        {"sub/events", "event_caches_infos.db"},
        {"/tmp/events", "event_caches_infos.db"},
        {".hidden", "event_caches_infos.db"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(AdHelperEventInfoDB::GetDatabaseName(name), file) << name;
}

TEST(EventInfoDbTest, TheEventDayIsAnIsoDate) {
    const auto day = AdHelperEventInfoDB::Today();
    ASSERT_EQ(day.size(), 10u);
    EXPECT_EQ(day[4], '-');
    EXPECT_EQ(day[7], '-');
}

class EventInfoDbStoreTest : public ::testing::Test {
protected:
    corvane::testing::TempDir dir_{"ad-event-db"};
};

TEST_F(EventInfoDbStoreTest, IdsGrowAndAreNeverReused) {
    AdHelperEventInfoDB store(dir_.Path(), "events", "2026-12-29");
    EXPECT_EQ(store.Path(), dir_ / "events.db");
    const auto a = store.Insert("a");
    const auto b = store.Insert("b");
    EXPECT_GT(b, a);
    store.Delete(b);
    EXPECT_GT(store.Insert("c"), b);
}

TEST_F(EventInfoDbStoreTest, ReadsFilterByDayNewestFirstAndOtherDaysArePruned) {
    {
        AdHelperEventInfoDB yesterday(dir_.Path(), "events", "2026-12-28");
        yesterday.Insert("old");
    }
    AdHelperEventInfoDB today(dir_.Path(), "events", "2026-12-29");
    const auto first = today.Insert("one");
    const auto second = today.Insert("two");
    {
        AdHelperEventInfoDB tomorrow(dir_.Path(), "events", "12/30/2026");
        tomorrow.Insert("other form");
    }
    const auto rows = today.ReadCurrentDayEvent();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].EventId, second);
    EXPECT_EQ(rows[1].EventId, first);
    EXPECT_EQ(rows[0].EventData.value_or(""), "two");
    EXPECT_EQ(today.ReadNewestEvents(200).size(), 4u);
    EXPECT_EQ(today.ReadNewestEvents(1)[0].EventData.value_or(""), "other form");

    today.DeletePreDayEvent();
    EXPECT_EQ(today.ReadAll().size(), 2u);
}

TEST_F(EventInfoDbStoreTest, AFailedInsertLeavesNoRowAndTextDataReadsAsNone) {
    AdHelperEventInfoDB store(dir_.Path(), "events", "2026-12-29");
    store.Insert("kept");
    {
        core::sqlite::Database outside(store.Path());
        outside.Exec("INSERT INTO EventInfoTable VALUES(NULL, '2026-12-29', 'text, not bytes')");
    }
    auto rows = store.ReadCurrentDayEvent();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].EventData.has_value());
    {
        core::sqlite::Database outside(store.Path());
        outside.Exec("DROP TABLE EventInfoTable");
        outside.Exec("CREATE TABLE EventInfoTable(EventId INTEGER PRIMARY KEY, EventDay TEXT NOT NULL)");
    }
    EXPECT_EQ(store.Insert("lost"), -1);
    core::sqlite::Database outside(store.Path());
    auto count = outside.Prepare("SELECT COUNT(*) FROM EventInfoTable");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt64(0), 0);
}

}  // namespace
}  // namespace com::plovra::helper
