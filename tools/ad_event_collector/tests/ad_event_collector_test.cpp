/*
 * Tests the collector at two levels: the static record check alone, and a live collector reached
 * over HTTP. Both tests start from the same acceptable record and change one thing at a time. The
 * second one posts records, then compares the returned statuses with the file on disk and the
 * collector's own counts.
 */
#include "tools/ad_event_collector/ad_event_collector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/events/c_http_utils.h"
#include "testing/temp_dir.h"

namespace corvane::tools {
namespace {

// The baseline must pass the check as it stands, or the spoiled cases would prove nothing.
EventV1::GEvent Good() {
    EventV1::GEvent e;
    e.set_gdpr_status("0");
    e.set_event_name("device_event");
    e.set_event_type(7);
    e.set_apiv(3);
    (*e.mutable_event_meta()->mutable_extra())["IsDbData"] = "false";
    return e;
}

TEST(AdEventCollectorTest, ChecksEachRecord) {
    struct Case {
        const char* what;
        // A plain function pointer, so the case lambdas cannot capture.
        void (*spoil)(EventV1::GEvent&);
        std::string query;
        bool good;
    };
    const std::vector<Case> cases = {
        {"good", [](EventV1::GEvent&) {}, "0", true},
        {"a stored row",
         [](EventV1::GEvent& e) { (*e.mutable_event_meta()->mutable_extra())["IsDbData"] = "true"; }, "0",
         true},
        {"no event type", [](EventV1::GEvent& e) { e.clear_event_type(); }, "0", false},
        {"no meta", [](EventV1::GEvent& e) { e.clear_event_meta(); }, "0", false},
        {"another api", [](EventV1::GEvent& e) { e.set_apiv(2); }, "0", false},
        {"consent", [](EventV1::GEvent& e) { e.set_gdpr_status("1"); }, "0", false},
        {"no marker", [](EventV1::GEvent& e) { e.mutable_event_meta()->mutable_extra()->clear(); }, "0",
         false},
        {"query", [](EventV1::GEvent&) {}, "1", false},
    };
    for (const auto& c : cases) {
        auto e = Good();
        c.spoil(e);
        // An empty result from the check means the record is accepted.
        EXPECT_EQ(AdEventCollector::Check(e, c.query).empty(), c.good) << c.what;
    }
}

std::pair<int, std::string> Post(const AdEventCollector& collector, const std::string& query,
                                 const std::string& body) {
    // Stays {0, ""} if the callback is not run, which matches no expected status. The callback
    // writes here by reference, so the request must finish before the return.
    std::pair<int, std::string> result;
    com::plovra::helper::CHttpUtils::HttpSyncRequestTask(
        collector.BaseUrl() + AdEventCollector::kPath + query, "POST",
        [&](const std::string& text, std::int32_t status, const std::string&) {
            result = {status, text};
        },
        std::nullopt, body);
    return result;
}

TEST(AdEventCollectorTest, TakesGoodRecordsIntoItsFileAndRefusesTheRest) {
    corvane::testing::TempDir dir("ad-collector");
    AdEventCollector::Options options;
    options.file = dir / "ad_events.jsonl";
    // Makes an otherwise good record fail by its event name.
    options.statusByEvent["slot_event"] = 503;
    AdEventCollector collector(options);
    EXPECT_EQ(Post(collector, "?gdpr=0", Good().SerializeAsString()).first, 200);
    EXPECT_EQ(Post(collector, "?gdpr=0", "not a record").first, 400);
    auto slot = Good();
    slot.set_event_name("slot_event");
    EXPECT_EQ(Post(collector, "?gdpr=0", slot.SerializeAsString()).first, 503);
    // The body is good, so the refusal comes from the missing query.
    const auto refused = Post(collector, "", Good().SerializeAsString());
    EXPECT_EQ(refused.first, 400);
    EXPECT_EQ(refused.second, "the query must be gdpr=0");

    std::ifstream in(options.file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // An assert, because lines[0] is read next. The 503 record must not be stored.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"event_name\":\"device_event\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"event_type\":7"), std::string::npos);
    // Refused posts are counted here too.
    EXPECT_EQ(collector.Posts().size(), 4u);
    EXPECT_EQ(collector.Accepted().size(), 1u);
}

}  // namespace
}  // namespace corvane::tools
