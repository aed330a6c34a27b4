// The event queue table: rows oldest first, the delete up to a serial, and events it refuses.
#include "net/gs/gs_event_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/exception_text.h"
#include "net/gs/tests/gs_event_fixture.h"

namespace {

using gseventtest::GsEventTest;
using Logic::Gs::GsEventTable;

using GsEventTableTest = GsEventTest;

// The second row carries quotes and SQL text and must come back unchanged; the third shows that a
// bare number counts as JSON. The delete includes the serial it is given: up to the second row's
// id it reports 2 and leaves the third.
TEST_F(GsEventTableTest, QueuesOldestFirstAndDeletesUpToTheSerial) {
    for (const auto& [type, json] : std::vector<std::pair<std::string, std::string>>{
             {"level_end", R"({"level":3})"},
             {"level_start", R"({"it's":"\"quoted\"; DROP TABLE gs_event"})"},
             {"coin", "7"}}) {
        const std::exception_ptr error = Insert(type, json);
        ASSERT_EQ(error, nullptr) << engine::ExceptionMessage(error);
    }
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Type, "level_end");
    EXPECT_EQ(rows[0].Data, R"({"level":3})");
    EXPECT_EQ(rows[1].Data, R"({"it's":"\"quoted\"; DROP TABLE gs_event"})");
    EXPECT_LT(rows[0].Id, rows[1].Id);
    EXPECT_LT(rows[1].Id, rows[2].Id);

    auto deleted = std::make_shared<std::optional<int>>();
    boot->Post(GsEventTable::DeleteUpTo(ctx, rows[1].Id, [deleted](int n, std::exception_ptr ex) {
        EXPECT_EQ(ex, nullptr);
        *deleted = n;
    }));
    ASSERT_TRUE(Until([&] { return deleted->has_value(); }));
    EXPECT_EQ(**deleted, 2);
    EXPECT_EQ(RowIds(), (std::vector<std::int32_t>{rows[2].Id}));
}

// One event the insert must refuse, with a part of the error text that tells which check refused
// it.
struct Refused {
    const char* name;
    std::string type;
    std::string json;
    const char* says;
};

// GoogleTest finds this by the parameter's type and prints the name; without it a failure shows
// the struct's raw bytes.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class GsEventTableRefuses : public GsEventTest, public ::testing::WithParamInterface<Refused> {};

// The rows are read back as well, since an error alone would not show that nothing was stored.
TEST_P(GsEventTableRefuses, WithAClearErrorAndStoresNothing) {
    const Refused& c = GetParam();
    const std::exception_ptr error = Insert(c.type, c.json);
    EXPECT_NE(engine::ExceptionMessage(error).find(c.says), std::string::npos)
        << engine::ExceptionMessage(error);
    EXPECT_TRUE(Rows().empty());
}

// The sizes sit just past the limits: 2049 characters against 2048, and 204800 plus two quotes,
// 204802, against 204800. The last, 70002 with its quotes, passes the column limit and meets the
// request limit instead. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Events, GsEventTableRefuses,
    ::testing::Values(Refused{"NotJson", "level_end", "{\"level\":", "not JSON text"},
                      Refused{"LongType", std::string(2049, 't'), "{}", "over 2048"},
                      Refused{"LongData", "big", "\"" + std::string(204800, 'd') + "\"", "over 204800"},
                      // Fits the column, but no frame of the link could carry it.
                      Refused{"OverAFrame", "big", "\"" + std::string(70000, 'd') + "\"",
                              "one upload request"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
