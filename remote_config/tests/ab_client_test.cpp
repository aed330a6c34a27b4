/*
 * Runs the AB client and the conservative file client against a local HTTP server and checks what
 * they report, store and send. A typical test writes feature files, serves a prepared answer, runs
 * Init until a status comes back, then looks at records, files, preferences and the requests
 * received. New features go from the answer to the UnApplied file and, once SaveUpdateData
 * confirms them, to the Applied file; a restart in between or afterwards shows what outlives the
 * process. The last test takes the same path through the facade, with both clients changing one
 * table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_session_mgr.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "remote_config/ab/ab_test_utils.h"
#include "remote_config/ab/conservative_mgr.h"
#include "remote_config/ab/qx_ab_test_manager.h"
#include "remote_config/analytics/ids.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/tests/brindex_support.h"
#include "remote_config/tests/drosk_support.h"

namespace ab_client_test {

using namespace brindextest;
using B::InitStatus;
using Infrastructure::Brindex::ArchCode::ABTest::AbActionKit;
using Infrastructure::Brindex::ArchCode::ABTest::AbStatusHelper;
using Infrastructure::Brindex::ArchCode::ABTest::AbTestUtils;
using Infrastructure::Brindex::ArchCode::ABTest::IAbActionRecorder;
using Infrastructure::Brindex::ArchCode::ABTest::Json;
using Infrastructure::Brindex::ArchCode::ABTest::QxABTestManager;
using Infrastructure::Brindex::ArchCode::Conservative::ConservativeMgr;
using QxFramework::QxPreferences;

constexpr const char* kSecret = "s3cret-from-settings";
constexpr const char* kAbPath = "/ab/config";
constexpr const char* kConservativePath = "/conservative/2.15.3/file.json";

// One feature as JSON, of which the tests expect a single record, the first value of x_rule. The
// second value "later" and both "no" entries must not turn up: X_other differs in the case of its
// first letter, x_num in its type. The arguments are put in unescaped, so a quote in one would
// break the JSON.
std::string Feature(const std::string& id, const std::string& comb, const std::string& record) {
    return "{\"FeatureId\":\"" + id + "\",\"CombId\":\"" + comb + "\",\"FeatureName\":\"name " + id +
           "\",\"FeatureType\":\"t\",\"Supports\":{\"x_rule\":{\"values\":[\"" + record +
           "\",\"later\"],\"type\":\"string\"},\"X_other\":{\"values\":[\"no\"],\"type\":\"string\"},"
           "\"x_num\":{\"values\":[\"no\"],\"type\":\"int\"}}}";
}

// The code goes into the answer's own Meta.Code, apart from the HTTP status given to ServeAb, so a
// test can spoil one and leave the other at 200.
std::string Answer(const std::vector<std::string>& features, int code = 200, std::int64_t serverTime = 0) {
    std::string list;
    for (const auto& f : features) list += (list.empty() ? "" : ",") + f;
    return "{\"Data\":{\"Blob\":{\"ServerTimestamp\":" + std::to_string(serverTime) + "},\"Features\":[" +
           list + "]},\"Meta\":{\"Code\":" + std::to_string(code) + "}}";
}

// The form fields of a request body, decoded as a form is.
struct SignedBody {
    std::string object, title, index;
};
// Unless the body has exactly object, title and title_index in this order, the parts stay empty.
// The caller then fails on its comparisons or in Json::parse, not on an index out of range.
SignedBody Split(const std::string& body) {
    const auto fields = drosk_test::FormFields(body);
    SignedBody parts;
    if (fields.size() != 3 || fields[0].first != "object" || fields[1].first != "title" ||
        fields[2].first != "title_index")
        return parts;
    return {fields[0].second, fields[1].second, fields[2].second};
}

corvane::testing::CannedReply Reply(int status, const std::string& body) {
    corvane::testing::CannedReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

// Keeps kits and records in memory and sends nothing. Each upload call notes how many records had
// arrived by then, so uploadsAfter equal to {2} means one upload, asked for right after the second
// record.
class Recorder : public IAbActionRecorder {
public:
    void AddKit(std::shared_ptr<AbActionKit> kit) override { kits.push_back(std::move(kit)); }
    void AddRecordMsg(const std::string& kitId, Json record) override {
        EXPECT_EQ(kitId, "AbTestKit");
        records.push_back(std::move(record));
    }
    void UploadImmediately(const std::string&) override { uploadsAfter.push_back(records.size()); }
    std::vector<std::shared_ptr<AbActionKit>> kits;
    std::vector<Json> records;
    std::vector<std::size_t> uploadsAfter;
};

class AbClientTest : public BrindexTest {
protected:
    void SetUp() override {
        BrindexTest::SetUp();
        server = std::make_unique<corvane::testing::LocalHttpServer>();
        // The {version_name} part is left for the client to fill in; the conservative tests serve
        // the file at kConservativePath, with 2.15.3 in its place.
        Settings(server->Url(kAbPath), server->Url("/conservative/{version_name}/file.json"));
        recorder = std::make_shared<Recorder>();
        AbActionKit::SetRecorder(recorder);
    }
    // Clears what is held outside the fixture, which would otherwise reach the next test in the
    // same process. The base part goes last, in reverse of SetUp.
    void TearDown() override {
        AbActionKit::SetRecorder(nullptr);
        AbTestUtils::ResetForTests();
        QxFramework::QxIDs::ResetForTests();
        BrindexTest::TearDown();
    }
    // Acts as a new launch of the app. Files written earlier are still there afterwards, and the
    // server keeps its request counts, so the numbers that tests compare run on across restarts.
    void Restart() {
        NewProcess();
        AbTestUtils::ResetForTests();
    }

    // Rewrites the whole configuration file, so a call replaces both addresses and the timeout
    // together. An empty address leaves that service with nothing to ask.
    void Settings(const std::string& abUrl, const std::string& conservativeUrl, int timeoutMs = 10000) {
        WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json",
                  "{\"ABRequestUrl\": \"" + abUrl + "\", \"ABSecret\": \"" + kSecret +
                      "\", \"ConservativeCsvUrl\": \"" + conservativeUrl +
                      "\", \"BrindexTimeoutMs\": " + std::to_string(timeoutMs) + "}");
    }
    // The AbconfigId contains &, =, + and %, which have a meaning in a form body. If the client
    // sent them unescaped, the decoded object would no longer match the text the first-install
    // test expects.
    void Packaged(const std::vector<std::string>& features) {
        std::string list;
        for (const auto& f : features) list += (list.empty() ? "" : ",") + f;
        WriteFile(content / "ABTest" / "ABTestConfig.json",
                  "{\"AbtestCode\": 42, \"AbconfigId\": \"cfg-7&x=1+2%\", \"Features\": [" + list + "]}");
    }
    void ServeAb(const std::string& body, int status = 200) { server->Serve(kAbPath, Reply(status, body)); }
    // Init of the client as the facade makes it; the status once reported.
    InitStatus InitClient(bool first, bool upgrade) {
        std::optional<InitStatus> reported;
        QxFramework::QxFSessionMgr::Instance()->StartSession();
        // The callback writes to a local through a reference, so the wait below must see the
        // report before this method returns.
        QxABTestManager::Instance().Init(first, upgrade, false, [&reported](InitStatus s) { reported = s; });
        EXPECT_TRUE(RunUntil([&] { return reported.has_value(); }));
        // With no report in time the check above has already failed, and Unknown equals none of
        // the statuses the tests expect.
        return reported.value_or(InitStatus::Unknown);
    }
    // A missing file reads as an empty text, which lets tests compare with "" to say that nothing
    // has been stored.
    std::string File(bool applied) const {
        const fs::path path = InFiles(std::string("AbTestConfig/") + (applied ? "Applied" : "UnApplied") +
                                      "/AbTestConfig.json");
        return fs::exists(path) ? ReadFile(path) : "";
    }
    std::vector<std::string> RecordTexts(const std::optional<std::vector<B::AbRecordInfo>>& records) const {
        std::vector<std::string> texts;
        if (!records) return {"<none>"};
        for (const auto& r : *records)
            for (const auto& t : r.Records)
                texts.push_back(r.FeatureId + "/" + r.CombId + "/" + r.FeatureName + "=" + t);
        return texts;
    }

    std::shared_ptr<Recorder> recorder;
};

TEST(AbTestRules, SignatureRoundingAndScreenUnits) {
    // RFC 4231, test case 2.
    EXPECT_EQ(AbTestUtils::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Times go to the nearest 500 with halves going up, and stop at 20000: 1260 / 500 = 2.52 gives
    // 3 * 500 = 1500, 250 is exactly half and gives 500, and 30000 is cut to 20000.
    for (auto [ms, rounded] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 0}, {249, 0}, {250, 500}, {1260, 1500}, {19749, 19500}, {19750, 20000}, {30000, 20000}})
        EXPECT_EQ(AbTestUtils::RoundRequestTime(ms), rounded) << ms;
    // Pixels are divided by density / 160, here 440 / 160 = 2.75: 1080 / 2.75 = 392.7 gives 393,
    // and 2340 / 2.75 = 850.9 gives 851.
    EXPECT_EQ(AbTestUtils::DensityIndependent(1080, 1080, 2340, 440), 393);
    EXPECT_EQ(AbTestUtils::DensityIndependent(2340, 1080, 2340, 440), 851);
    EXPECT_EQ(AbTestUtils::DensityIndependent(4, 4, 4, 320), 2);  // 2.0 exactly
    EXPECT_EQ(AbTestUtils::DensityIndependent(5, 5, 5, 320), 2);  // 2.5: ties to even
    // A zero density, or a zero second argument, gives no value instead of a number.
    EXPECT_FALSE(AbTestUtils::DensityIndependent(1080, 1080, 2340, 0).has_value());
    EXPECT_FALSE(AbTestUtils::DensityIndependent(1080, 0, 2340, 440).has_value());
}

// A first install asks with the packaged features, signed with the secret of the settings; the
// answer waits in the UnApplied file, and the confirm moves what applied into the Applied file.
TEST_F(AbClientTest, FirstInstallRequestsSignedAndConfirmsTheApply) {
    // The feature f3 has an empty comb and must be missing from the AbtestData of the request,
    // where the other two are listed as id and comb.
    Packaged({Feature("f1", "comb_a", "rec1"), Feature("f2", "b_2", "rec2"), Feature("f3", "", "never")});
    ServeAb(Answer({Feature("f1", "comb_a", "rec1"), Feature("f2", "b_2", "rec2")}, 200, 0));

    EXPECT_EQ(InitClient(true, false), InitStatus::SuccessUpdated);
    ASSERT_EQ(server->RequestCount(kAbPath), 1);
    const auto request = server->Requests(kAbPath)[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    SignedBody body = Split(request.body);
    EXPECT_EQ(body.index, "6");
    EXPECT_EQ(body.title, AbTestUtils::HmacSha256Hex(kSecret, body.object));
    EXPECT_EQ(body.title.size(), 64u);
    Json sent = Json::parse(body.object);
    // Member order is part of the check. It is not alphabetical, so it holds only while Json keeps
    // members in the order they were added.
    std::vector<std::string> members;
    for (const auto& [key, value] : sent.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"AbtestProperty", "DeviceProperty", "AppProperty",
                                                 "UserProperty", "Armour", "AbtestData"}));
    EXPECT_EQ(sent["AbtestProperty"].dump(),
              R"({"AbtestCode":42,"AbconfigId":"cfg-7&x=1+2%","XabVersion":"3.0.0.qx"})");
    EXPECT_EQ(sent["AbtestData"].dump(), R"({"f1":"comb_a","f2":"b_2"})");
    EXPECT_EQ(sent["Armour"].dump(), R"({"device_hardware":"high"})");
    EXPECT_FALSE(sent["UserProperty"]["UpgradeUserDropData"].get<bool>());
    // A number from 0 to 99. It is compared again with the request of the second launch below, so
    // it has to be kept between launches and not drawn anew.
    const int segment = sent["UserProperty"]["UserSegment"].get<int>();
    EXPECT_TRUE(segment >= 0 && segment < 100);
    // Holds for compact JSON as long as none of the values sent contains a space.
    EXPECT_EQ(body.object.find(' '), std::string::npos);

    auto& client = QxABTestManager::Instance();
    auto records = client.GetAbConfig();
    EXPECT_EQ(RecordTexts(records),
              (std::vector<std::string>{"f1/comb_a/name f1=rec1", "f2/b_2/name f2=rec2"}));
    // The records above come from the waiting answer; until the confirm there is no Applied file.
    EXPECT_EQ(File(true), "");
    client.SaveUpdateData(true, *records, {});
    // The confirm turns the stored status from SuccessUpdated into SuccessNotUpdate, which is what
    // makes the next launch read the Applied file.
    EXPECT_EQ(AbStatusHelper::GetAbUpdateStatus(), InitStatus::SuccessNotUpdate);
    EXPECT_EQ(client.Logic()->UpdatedFeatureIdList(), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(File(true), File(false));
    // Both features were applied, yet b_2 is not listed, as its id does not begin with "comb". The
    // ids other_b and x_1 in later tests are left out in the same way.
    EXPECT_EQ(client.GetAbAppliedCombList(), std::vector<std::string>{"comb_a"});

    auto event = EventsNamed("brindex_request");
    ASSERT_EQ(event.size(), 1u);
    EXPECT_EQ(std::get<std::string>(event[0].Param("brindex_request_type")), "ab");
    EXPECT_EQ(std::get<std::string>(event[0].Param("brindex_start_type")), "first");

    // The next start is a returning player: the Applied records at once, the request for later.
    Restart();
    EXPECT_EQ(InitClient(false, false), InitStatus::SuccessNotUpdate);
    // Still the request of the first launch. Init has reported without asking, and the postponed
    // request goes out after XmInitFinished, as the second one.
    EXPECT_EQ(server->RequestCount(kAbPath), 1);
    EXPECT_EQ(RecordTexts(QxABTestManager::Instance().GetAbConfig()),
              (std::vector<std::string>{"f1/comb_a/name f1=rec1", "f2/b_2/name f2=rec2"}));
    QxABTestManager::Instance().XmInitFinished();
    EXPECT_TRUE(RunUntil([&] { return server->RequestCount(kAbPath) == 2; }));
    Json again = Json::parse(Split(server->Requests(kAbPath)[1].body).object);
    EXPECT_EQ(again["UserProperty"]["UserSegment"].get<int>(), segment);
}

// The remote configuration is asked before the consent dialog: the advertising and attribution
// ids go only once an answer stands, in a later launch's request.
TEST_F(AbClientTest, DeviceIdsWaitForAStoredConsentAnswer) {
    const std::string gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    WriteFile(data / engine::DeviceInfo::kAdvertisingIdFile, gaid);
    QxFramework::QxIDs::SetComponent(ids::IDs::Shared());
    QxFramework::QxIDs::Init();
    // Makes sure that the id is available before the client starts, so its absence from the
    // request below comes from the consent state and not from an id that was never loaded.
    ASSERT_EQ(QxFramework::QxIDs::GetGAID(), gaid);
    Packaged({Feature("f1", "comb_a", "rec1")});
    ServeAb(Answer({Feature("f1", "comb_a", "rec1")}, 200, 0));

    EXPECT_EQ(InitClient(true, false), InitStatus::SuccessUpdated);
    ASSERT_EQ(server->RequestCount(kAbPath), 1);
    Json before = Json::parse(Split(server->Requests(kAbPath)[0].body).object)["DeviceProperty"];
    EXPECT_FALSE(before.contains("AdvertisingId"));
    EXPECT_FALSE(before.contains("Idfv"));
    EXPECT_EQ(before["appsflyer_id"], "");
    // Without a consent answer, AFId carries the same value as UF.
    EXPECT_EQ(before["AFId"], before["UF"]);
    // The id consists of digits, letters and hyphens, which form encoding leaves unchanged, so the
    // raw body can be searched for it whatever member it might sit in.
    EXPECT_EQ(server->Requests(kAbPath)[0].body.find(gaid), std::string::npos);

    auto& store = engine::Preferences::EngineStore();
    store.SetInt(Basic::Consent::QxGdpr::GdprUserStateKey, 1);
    store.SetInt(Basic::Consent::QxGdpr::GrantedStateKey, 1);
    store.Save();
    // Built directly, with no restart or new Init: the consent state is looked up when the
    // properties are put together, so the stored answer takes effect here.
    Json after = AbTestUtils::GetDevicePropertyToRequest();
    EXPECT_EQ(after["AdvertisingId"], gaid);
    EXPECT_EQ(after["AFId"], gaid);
    EXPECT_EQ(after["AFId"], gaid);
}

struct BadAnswer {
    // Becomes the suffix of the test name, so it must be unique and made of characters that
    // GoogleTest accepts there.
    std::string name;
    int status;
    std::string body;
};

class AbBadAnswerTest : public AbClientTest, public ::testing::WithParamInterface<BadAnswer> {};

// Whatever comes back, the stored features stay as they were and the status says Fail.
TEST_P(AbBadAnswerTest, StoredFeaturesSurvive) {
    Packaged({Feature("f1", "comb_a", "rec1")});
    // The first launch leaves comb_b in the UnApplied file and does not confirm it. That waiting
    // file is what the bad answer must not touch.
    ServeAb(Answer({Feature("f1", "comb_b", "new")}));
    ASSERT_EQ(InitClient(true, false), InitStatus::SuccessUpdated);
    const std::string waiting = File(false);
    ASSERT_NE(waiting, "");

    Restart();
    ServeAb(GetParam().body, GetParam().status);
    // The upgrade flag makes the client ask during Init. With both flags false it would report
    // without a request, as a returning player does, and the bad answer would never be read.
    EXPECT_EQ(InitClient(false, true), InitStatus::Fail);
    EXPECT_EQ(AbStatusHelper::GetAbUpdateStatus(), InitStatus::Fail);
    EXPECT_EQ(File(false), waiting);
    // Not waiting any more: the Applied file (none) is what applies, and nothing is confirmed.
    EXPECT_EQ(RecordTexts(QxABTestManager::Instance().GetAbConfig()), std::vector<std::string>{});
}

// The failure sits in a different place each time. MetaCodeNot200 arrives with HTTP status 200,
// while HttpError has a good body under status 503. The 12000 brackets of NestedTooDeep match, so
// that text is well formed and it is its depth that must end in Fail. The cases with a wrong kind
// keep Meta.Code at 200, so only the features can be the reason.
INSTANTIATE_TEST_SUITE_P(
    Answers, AbBadAnswerTest,
    ::testing::Values(
        BadAnswer{"MetaCodeNot200", 200, Answer({Feature("f1", "comb_c", "x")}, 500)},
        BadAnswer{"NotJson", 200, "<html>busy</html>"},
        BadAnswer{"NestedTooDeep", 200,
                  R"({"data":{"Features":[{"FeatureId":"f1","CombId":"c","Supports":{"p":{"values":)" +
                      std::string(12000, '[') + std::string(12000, ']') + R"(}}}]},"meta":{"code":200}})"},
        BadAnswer{"FeaturesOfTheWrongKind", 200, R"({"data":{"Features":"all"},"meta":{"code":200}})"},
        BadAnswer{"FeatureIdNotAText", 200,
                  R"({"data":{"Features":[{"FeatureId":5,"CombId":"c"}]},"meta":{"code":200}})"},
        BadAnswer{"NoFeatures", 200, R"({"data":{},"meta":{"code":200}})"},
        BadAnswer{"HttpError", 503, Answer({Feature("f1", "comb_c", "x")})}),
    [](const auto& info) { return info.param.name; });

TEST_F(AbClientTest, AnswersWithoutChangesAndNothingToAsk) {
    // Nothing packaged and nothing applied: no request, Fail, the status untouched.
    QxPreferences::SetInt(AbStatusHelper::UpdateStatusCode, 1);
    EXPECT_EQ(InitClient(true, false), InitStatus::Fail);
    EXPECT_EQ(server->RequestCount(kAbPath), 0);
    EXPECT_EQ(AbStatusHelper::GetAbUpdateStatus(), InitStatus::SuccessNotUpdate);

    // Applied features that the answer repeats, a blank id and a blank comb: nothing new; the
    // server clock is kept.
    WriteFile(InFiles("AbTestConfig/Applied/AbTestConfig.json"),
              "{\"f1\":" + Feature("f1", "comb_a", "rec1") + "}");
    Restart();
    const std::int64_t ahead = QxFramework::DateTimeUtils::GetUtcTimestamp() + 5000000;
    // The feature f1 returns with the same comb but another record text. That counts as no change,
    // because features are compared by comb id and not by content.
    ServeAb(Answer({Feature("f1", "comb_a", "other"), Feature("", "comb_x", "x"), Feature("f9", "", "x")},
                   200, ahead));
    EXPECT_EQ(InitClient(false, true), InitStatus::SuccessNotUpdate);
    EXPECT_EQ(File(false), "");
    EXPECT_EQ(Json::parse(Split(server->Requests(kAbPath)[0].body).object)["AbtestData"].dump(),
              R"({"f1":"comb_a"})");
    Restart();
    // The answer put the server clock 5000000 ahead, and the offset must outlive the restart.
    // Asking for more than 4000000 leaves a margin for the time the test itself takes.
    EXPECT_GT(AbTestUtils::GetFixedTimestamp(), QxFramework::DateTimeUtils::GetUtcTimestamp() + 4000000);

    // A comb id differing only in letter case is a change.
    ServeAb(Answer({Feature("f1", "COMB_A", "upper")}));
    EXPECT_EQ(InitClient(false, true), InitStatus::SuccessUpdated);
    // The name is empty although the answer has one, so it is not taken from the answer. In the
    // first-install test, where the feature is also packaged, the record does have its name.
    EXPECT_EQ(RecordTexts(QxABTestManager::Instance().GetAbConfig()),
              std::vector<std::string>{"f1/COMB_A/=upper"});
}

// Action events: the fields of app and feature actions, the counter, the upload at app open.
TEST_F(AbClientTest, ActionEventsCarryTheAppliedCombinations) {
    WriteFile(InFiles("AbTestConfig/Applied/AbTestConfig.json"),
              "{\"f1\":" + Feature("f1", "comb_a", "r") + ",\"f2\":" + Feature("f2", "other_b", "r") + "}");
    QxPreferences::SetInt(AbStatusHelper::UpdateStatusCode, 1);
    // The counter goes on from the stored number, so the first action that is recorded gets 3 + 1
    // = 4.
    QxPreferences::SetInt("QxAbTestPrefActionCount", 3);
    EXPECT_EQ(InitClient(false, false), InitStatus::SuccessNotUpdate);
    auto& client = QxABTestManager::Instance();
    const std::string session = QxFramework::QxFSessionMgr::Instance()->GetSessionId();

    client.LogAppAction("level_begin", std::int32_t{4});  // before the apply: dropped, "active" spent
    EXPECT_TRUE(recorder->records.empty());
    // A confirm with no records is enough to open the way: actions logged from here on are
    // recorded with the combs of the Applied file.
    client.SaveUpdateData(true, {}, {});
    ASSERT_EQ(recorder->kits.size(), 1u);
    // CombineBatch takes stored items as text and puts the content of each into Actions. Nothing
    // is packaged in this test, so AbtestCode is 0 and AbconfigId is left out.
    EXPECT_EQ(recorder->kits[0]->CombineBatch(
                  {Infrastructure::Drosk::ArchCode::Kits::DKRecordItem{"t", R"({"a":1})"}.ToJson()}),
              R"({"AbtestProperty":{"AbtestCode":0,"XabVersion":"3.0.0.qx"},"DeviceProperty":{"UF":")" +
                  QxFramework::QxFAppInfo::GetUUid() + R"("},"AbeventMeta":{},"Actions":[{"a":1}]})");
    EXPECT_EQ(client.GetAbAppliedCombList(), std::vector<std::string>{"comb_a"});

    client.LogAppAction("iap_succeed", 1.5f);
    client.XmInitFinished();
    client.SessionEnd(61999);
    // These are iap_succeed, main_app_open from XmInitFinished and main_app_close from SessionEnd.
    // An "active" record would come first had it not been used up by the dropped call above.
    ASSERT_EQ(recorder->records.size(), 3u);
    Json app = recorder->records[0];
    std::vector<std::string> members;
    for (const auto& [key, value] : app.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"ActionId", "Timestamp", "ActionCount", "ActionType",
                                                 "SessionId", "ActionName", "ActionValue", "Combs"}));
    EXPECT_EQ(app["ActionId"].get<std::string>().size(), 36u);
    EXPECT_EQ(app["ActionCount"], 4);  // the dropped actions counted nothing
    EXPECT_EQ(recorder->records[1]["ActionCount"], 5);
    EXPECT_EQ(app["ActionType"], "App");
    EXPECT_EQ(app["SessionId"], session);
    EXPECT_EQ(app["ActionValue"].get<float>(), 1.5f);
    // Unlike GetAbAppliedCombList, the action names other_b too.
    EXPECT_EQ(app["Combs"].dump(), R"(["comb_a","other_b"])");
    EXPECT_EQ(recorder->records[1]["ActionName"], "main_app_open");
    EXPECT_EQ(recorder->uploadsAfter, std::vector<std::size_t>{2});
    EXPECT_EQ(recorder->records[2]["ActionName"], "main_app_close");
    // SessionEnd was given 61999; dividing by 1000 drops the fraction, so the value is 61 and not
    // 62.
    EXPECT_EQ(recorder->records[2]["ActionValue"], 61);
    // The close action came after the fifth and is not in the stored number.
    EXPECT_EQ(QxPreferences::GetInt("QxAbTestPrefActionCount"), 5);  // stored at the fifth
}

TEST_F(AbClientTest, FeatureActionsOnlyForAppliedFeatures) {
    // The feature f1 is already applied with x_1, and the answer repeats it. Only f2 is new, so
    // the updated list and the "test" action must name f2 alone.
    WriteFile(InFiles("AbTestConfig/Applied/AbTestConfig.json"),
              "{\"f1\":" + Feature("f1", "x_1", "r") + "}");
    Packaged({Feature("f1", "x_1", "r"), Feature("f2", "comb_2", "s")});
    ServeAb(Answer({Feature("f1", "x_1", "r"), Feature("f2", "comb_2", "s")}));
    EXPECT_EQ(InitClient(false, true), InitStatus::SuccessUpdated);
    auto& client = QxABTestManager::Instance();
    auto records = client.GetAbConfig();
    ASSERT_TRUE(records);
    client.SaveUpdateData(true, *records, {});
    EXPECT_EQ(client.Logic()->UpdatedFeatureIdList(), std::vector<std::string>{"f2"});
    EXPECT_EQ(client.GetAbAppliedCombList(), std::vector<std::string>{"comb_2"});
    client.XmInitFinished();
    // "active", "main_app_open" and the "test" action of the feature applied anew.
    ASSERT_EQ(recorder->records.size(), 3u);
    Json feature = recorder->records[2];
    EXPECT_EQ(feature["ActionType"], "Feature");
    EXPECT_EQ(feature["ActionName"], "test");
    EXPECT_EQ(feature["FeatureId"], "f2");
    // The feature was built with the type "t", so this text does not come from its FeatureType
    // member.
    EXPECT_EQ(feature["FeatureType"], "permanent");
    EXPECT_EQ(feature["CombId"], "comb_2");
    // A feature action names its own comb in CombId, in place of the list that app actions carry.
    EXPECT_FALSE(feature.contains("Combs"));
}

// The conservative file: downloaded over the one in use only when it reads.
TEST_F(AbClientTest, ConservativeDownloadReplacesOnlyWithAReadableFile) {
    // Every run uses a new manager, so nothing it knows comes from the memory of an earlier one.
    // The wait must end before the manager and the local status go out of scope, as the callback
    // refers to the latter.
    auto run = [this] {
        std::optional<InitStatus> reported;
        ConservativeMgr mgr;
        mgr.Init(false, false, false, [&reported](InitStatus s) { reported = s; });
        EXPECT_TRUE(RunUntil([&] { return reported.has_value(); }));
        return reported.value_or(InitStatus::Unknown);
    };
    // The member names differ in letter case from the HasInfo and Info used further down, and both
    // spellings have to be read.
    server->Serve(kConservativePath, Reply(200, R"({"hasinfo": true, "INFO": "csvname:t@Id:1@@A:2"})"));
    EXPECT_EQ(run(), InitStatus::SuccessUpdated);
    EXPECT_EQ(EventsNamed("brindex_request").size(), 1u);
    {
        // No Init is called on this manager: the information comes from the file stored by the run
        // before.
        ConservativeMgr mgr;
        EXPECT_TRUE(mgr.IsConservativeInfoValid());
        EXPECT_EQ(mgr.GetConservativeInfo(), "csvname:t@Id:1@@A:2");
    }
    // Three ways of not being readable: a HasInfo of the wrong type, a text that is not JSON, and
    // an array where an object is expected. After each, the information from the first download
    // must still stand.
    for (const std::string bad : {"{\"HasInfo\": \"yes\"}", "not json", "[1]"}) {
        server->Serve(kConservativePath, Reply(200, bad));
        EXPECT_EQ(run(), InitStatus::Fail) << bad;
        ConservativeMgr mgr;
        EXPECT_EQ(mgr.GetConservativeInfo(), "csvname:t@Id:1@@A:2") << bad;
    }
    server->Serve(kConservativePath, Reply(404, "gone"));
    EXPECT_EQ(run(), InitStatus::Fail);
    // A readable file that says false counts as an update. It replaces the earlier one and makes
    // the information invalid, even though Info has a text.
    server->Serve(kConservativePath, Reply(200, R"({"HasInfo": false, "Info": "x"})"));
    EXPECT_EQ(run(), InitStatus::SuccessUpdated);
    ConservativeMgr mgr;
    EXPECT_FALSE(mgr.IsConservativeInfoValid());

    Settings(server->Url(kAbPath), "");
    Restart();
    // Forgets the events of the runs above, so the empty list below speaks for the run without an
    // address.
    events.clear();
    EXPECT_EQ(run(), InitStatus::Fail);
    EXPECT_TRUE(EventsNamed("brindex_request").empty());
}

// A row of the config_items table, found by Id; the facade test reads Name to see which change
// came last.
struct ItemRow : Corvane::Config::RawMeta<ItemRow> {
    std::int32_t Id = 0;
    std::string Name;
};
RAW_META_COLUMNS(ItemRow, RawMetaKey("Id", &Row::Id), {"Name", &Row::Name});
LOGIC_REGISTER(ItemRow);

// The game's start with both services answering: the AB records and then the conservative one
// change the rows, and neither sub-module reports Fail.
TEST_F(AbClientTest, FacadeStartAppliesAbThenConservative) {
    // Column names, their types and a line of dashes come before the data, so the table starts
    // with rows 7 and 8.
    const std::string items = "Id,Name\nint,string\n-,-\n7,seven\n8,eight\n";
    WritePackage(1, {{"config_items.csv", items}});
    // The record text reads as table, row and new value: in config_items, the row with Id 7 gets
    // the Name ab7. The feature f2 is not packaged and comes with the answer alone.
    Packaged({Feature("f1", "comb_a", "csvname:config_items@Id:7@@Name:ab7")});
    ServeAb(Answer({Feature("f1", "comb_a", "csvname:config_items@Id:7@@Name:ab7"),
                    Feature("f2", "comb_b", "csvname:config_items@Id:8@@Name:ab8")}));
    // Row 8 is the target of both services. AB sets ab8 first and the conservative file sets safe
    // afterwards, so a reversed order would leave ab8.
    server->Serve(kConservativePath,
                  Reply(200, R"({"HasInfo": true, "Info": "csvname:config_items@Id:8@@Name:safe"})"));
    // InitClient does this in the other tests; here the facade makes the client's Init, so the
    // session has to be started beforehand.
    QxFramework::QxFSessionMgr::Instance()->StartSession();

    B::QxBrindex::Initialize({{"config_items", &Corvane::Config::RawMetaTypeOf<ItemRow>()}}, {}, [] {});
    ASSERT_TRUE(RunUntil([] { return B::QxBrindex::IsInitializeFinished(); }));
    const auto& facade = B::QxBrindex::Instance();
    EXPECT_EQ(facade.AbInitStatus(), InitStatus::SuccessUpdated);
    EXPECT_EQ(facade.ConservativeInitStatus(), InitStatus::SuccessUpdated);
    EXPECT_EQ(facade.AbApplyStatus(), B::ApplyStatus::Success);
    EXPECT_EQ(facade.ConservativeApplyStatus(), B::ApplyStatus::Success);
    auto name = [](std::int32_t id) {
        auto row = std::dynamic_pointer_cast<const ItemRow>(B::QxBrindex::GetRawMetaNoneGeneric(
            Corvane::Config::RawMetaTypeOf<ItemRow>(), "config_items", id));
        return row ? row->Name : "<none>";
    };
    EXPECT_EQ(name(7), "ab7");
    EXPECT_EQ(name(8), "safe");
    // The test never calls SaveUpdateData. The status and the Applied file show that the facade
    // has confirmed the apply itself.
    EXPECT_EQ(AbStatusHelper::GetAbUpdateStatus(), InitStatus::SuccessNotUpdate);
    EXPECT_NE(File(true).find("comb_b"), std::string::npos);
    EXPECT_EQ(B::QxBrindex::GetAbAppliedCombList(), (std::vector<std::string>{"comb_a", "comb_b"}));
}

}  // namespace ab_client_test
