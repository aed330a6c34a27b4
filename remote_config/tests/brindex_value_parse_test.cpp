#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "remote_config/brindex/brindex_server_info.h"
#include "remote_config/brindex/index_json_model.h"
#include "remote_config/brindex/qx_remote_config_debug_tool.h"
#include "remote_config/brindex/value_parse.h"
#include "remote_config/tests/brindex_support.h"

namespace brindex_value_parse_test {

using namespace brindextest;
using B::ValueParse;
using Corvane::Config::GameValue;
using Ints = std::vector<std::int32_t>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;

// The type held by the default picks the grammar, and text that does not fit it gives the default
// back. Each row therefore uses a default that differs from what a looser parser would return:
// "3.9" with default 5 must give 5, where truncation would give 3.
TEST(ValueParseTest, GrammarOfEveryKind) {
    struct Case {
        const char* text;
        GameValue defaultValue;
        GameValue expected;
    };
    // Number lists are all or nothing, so the x in "1|2|x" or the gap in "1||2" brings back the
    // whole default. Text lists instead drop empty parts: "a||b|" gives a and b, and "|" gives an
    // empty list, not the default. "2147483648" is one past the largest 32-bit integer and is
    // refused, not wrapped.
    const Case cases[] = {
        {"yes", false, true},
        {"TRUE", false, true},
        {"t", false, true},
        {"1", false, true},
        {"No", true, false},
        {"f", true, false},
        {"Y", false, false},  // not in the grammar: the default
        {" true", false, false},
        {"", true, true},
        {" -12 ", 0, -12},
        {"+7", 0, 7},
        {"3.9", 5, 5},
        {"1-2", 5, 5},
        {"2147483648", 5, 5},
        {"1|2|3", Ints{9}, Ints{1, 2, 3}},
        {"1|2|x", Ints{9}, Ints{9}},
        {"1||2", Ints{9}, Ints{9}},
        {"1.5e1", 0.0f, 15.0f},
        {"1,5", 0.5f, 0.5f},
        {"0.5|2", Floats{}, Floats{0.5f, 2.0f}},
        {"0.5||2", Floats{1}, Floats{1}},
        {" as is ", std::string("d"), std::string(" as is ")},
        {"a||b|", Texts{"d"}, Texts{"a", "b"}},
        {"|", Texts{"d"}, Texts{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueParse::GetValueWithStr(c.text, c.defaultValue), c.expected) << c.text;

    // The typed form follows the same rules; a type outside the grammar answers its default.
    EXPECT_EQ(ValueParse::GetValueWithStr<std::int32_t>("42", 0), 42);
    // The text would read well as a number, so getting 1.5 back shows that the type alone decides
    // here.
    EXPECT_EQ(ValueParse::GetValueWithStr<double>("42", 1.5), 1.5);
}

TEST(IndexJsonModelTest, ReadsOnlyDataAndCsvResourcesInOrder) {
    auto model = B::IndexJsonModel::ParseIndexJsonModel(
        "{\"Extra\": 1, \"Data\": {\"VERSION\": 7}, \"Resource\": {\"z.csv\": {\"MD5\": \"AB\"}, "
        "\"readme.txt\": {\"md5\": \"x\"}, \"a.csv\": {\"md5\": \"cd\"}, \"b.CSV\": {\"md5\": \"ef\"}}}");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Version(), 7);
    ASSERT_EQ(model->ResDic.size(), 2u);
    EXPECT_EQ(model->ResDic[0].first, "z.csv");
    // The digest is kept as written; only Md5Equals ignores case.
    EXPECT_EQ(model->ResDic[0].second.Md5, "AB");
    EXPECT_EQ(model->ResDic[1].first, "a.csv");
    EXPECT_TRUE(B::Md5Equals("ab", "AB"));

    // A refused index gives an empty result: for empty text, for "data" in lower case, for a
    // version given as a string, and for an entry named a/b.csv. The last line shows how little is
    // enough: an empty Data object, with no Resource at all.
    EXPECT_FALSE(B::IndexJsonModel::ParseIndexJsonModel(""));
    EXPECT_FALSE(B::IndexJsonModel::ParseIndexJsonModel("{\"data\": {\"version\": 7}}"));  // "Data" is exact
    EXPECT_FALSE(B::IndexJsonModel::ParseIndexJsonModel("{\"Data\": {\"version\": \"7\"}}"));
    EXPECT_FALSE(B::IndexJsonModel::ParseIndexJsonModel("{\"Data\": {}, \"Resource\": {\"a/b.csv\": {}}}"));
    EXPECT_TRUE(B::IndexJsonModel::ParseIndexJsonModel("{\"Data\": {}}"));
}

class ServerInfoTest : public BrindexTest {};

TEST_F(ServerInfoTest, AddressesFromTheSettingsWithTheVersionName) {
    WriteFile(
        content / "BasicModuleConfig" / "InfrastructureConfig.json",
        R"({"ConfigUrl": "https://c/{version_name}/t/{version_name}", "CmsUrl": "https://m/{version_name}",
                  "ConservativeCsvUrl": "https://k/{version_name}.csv", "ConfigType": "Debug"})");
    EXPECT_EQ(B::BrindexServerInfo::RemoteConfigUrl(), "https://c/2.15.3/t/2.15.3");
    EXPECT_EQ(B::BrindexServerInfo::RemoteCmsUrl(), "https://m/{version_name}");
    EXPECT_EQ(B::BrindexServerInfo::ConservativeCsvUrl(), "https://k/2.15.3.csv");
    EXPECT_EQ(B::BrindexServerInfo::ABTestBatchCount(), 10);
    EXPECT_EQ(B::BrindexServerInfo::GetUrlByVersion("https://plain"), "https://plain");
    EXPECT_EQ(B::BrindexServerInfo::GetUrlByVersion(""), "");
    // A version with fewer than three parts is used whole.
    SetAppVersion("3.1");
    EXPECT_EQ(B::BrindexServerInfo::GetUrlByVersion("v/{version_name}"), "v/3.1");
}

TEST_F(ServerInfoTest, TestUrlSuffixIsStoredInLowerCase) {
    using Tool = B::QxRemoteConfigDebugTool;
    // No frames are run before the answers are compared, so each callback must have been called by
    // the time SetTestRemoteUrl returns.
    std::vector<bool> answers;
    Tool::SetTestRemoteUrl(Tool::TestUrlType::CmsUrl, "ABC", [&](bool ok) { answers.push_back(ok); });
    Tool::SetTestRemoteUrl(Tool::TestUrlType::ConfigUrl, "", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(QxFramework::QxPreferences::GetString(Tool::CmsUrlSuffixKey), "abc");
    // An empty suffix is refused and nothing is written, so the key stays absent instead of
    // holding an empty text.
    EXPECT_FALSE(QxFramework::QxPreferences::HasKey(Tool::ConfigUrlSuffixKey));
    // A stored suffix alone does not produce a test address: this test writes no
    // InfrastructureConfig.json, and the answer is empty.
    EXPECT_FALSE(Tool::GetTestRemoteUrl(Tool::TestUrlType::CmsUrl));
}

class NetworkReportTest : public BrindexTest {};

TEST_F(NetworkReportTest, ReportsWaitForTheFirstProcessingThenGoAtOnce) {
    // The repeated timing name shows that the first entry wins and its fraction is dropped: 812.9
    // is reported as 812, and the later 5 is ignored.
    B::HttpRequestInfo failed{"https://h/a.zip",
                              B::HttpRequestState::TimedOut,
                              "Request timeout",
                              {{"Finished in", 812.9}, {"Finished in", 5}}};
    B::HttpResponseInfo notFound{404, "Not Found"};
    B::HttpRequestInfo ok{"https://h/b.zip", B::HttpRequestState::Finished, "", {}};
    B::HttpResponseInfo fine{200, ""};
    // Without a request there is nothing to report, so four calls give three events.
    B::NetworkReportHelper::EnqueueRequestResult(nullptr, nullptr, "none", false, false);
    B::NetworkReportHelper::EnqueueRequestResult(&failed, nullptr, "a.zip", true, true);
    B::NetworkReportHelper::EnqueueRequestResult(&ok, &notFound, "n.zip", false, true);
    EXPECT_TRUE(events.empty());
    B::NetworkReportHelper::ProcessQueue();
    // Once the queue has been processed, a result is sent without another ProcessQueue call.
    B::NetworkReportHelper::EnqueueRequestResult(&ok, &fine, "b.zip", false, false);

    auto sent = EventsNamed("network_request_result");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Param("network_download_file_name"), B::BrindexEventValue(std::string("a.zip")));
    // A missing response leaves the part after "res:" empty, which accounts for the two spaces
    // before "req:".
    EXPECT_EQ(sent[0].Param("network_response_code_msg"),
              B::BrindexEventValue(std::string("res:  req:TimedOut Request timeout")));
    EXPECT_EQ(sent[0].Param("network_launch_type"), B::BrindexEventValue(std::string("first")));
    EXPECT_EQ(sent[0].Param("network_finished_time"), B::BrindexEventValue(std::int64_t{812}));
    // A timing that the request did not measure is sent as 0, not left out.
    EXPECT_EQ(sent[0].Param("network_dns_lookup_time"), B::BrindexEventValue(std::int64_t{0}));
    EXPECT_EQ(sent[1].Param("network_response_code_msg"),
              B::BrindexEventValue(std::string("res:404 Not Found req:Finished ")));
    EXPECT_EQ(sent[1].Param("network_launch_type"), B::BrindexEventValue(std::string("update")));
    EXPECT_EQ(sent[2].Param("network_download_file_result"), B::BrindexEventValue(std::string("success")));
    EXPECT_EQ(sent[2].Param("network_response_code_msg"), B::BrindexEventValue(std::string()));
    // Four parameters are fixed and one more comes from each entry of Map(), so even this request
    // without timings carries the full set.
    EXPECT_EQ(sent[2].params.size(), 4u + B::NetworkReportHelper::Map().size());
}

}  // namespace brindex_value_parse_test
