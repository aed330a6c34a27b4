// AB action records on the log-record loop thread: stored in the "AbTestKit" file, uploaded as
// one signed batch at app open.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "remote_config/ab/ab_event.h"
#include "remote_config/tests/drosk_support.h"
#include "testing/files.h"

namespace {

using Infrastructure::Brindex::ArchCode::ABTest::AbActionKit;
using Infrastructure::Brindex::ArchCode::ABTest::FeatureMap;
using Infrastructure::Brindex::ArchCode::ABTest::FeatureModel;
using Infrastructure::Brindex::ArchCode::ABTest::LoopThreadAbActionRecorder;
using Infrastructure::Brindex::ArchCode::ABTest::Core::AbEvent;
using Infrastructure::Drosk::ArchCode::DKLoopThread;
using Infrastructure::Drosk::ArchCode::DKUtils;

FeatureModel MakeFeature(const std::string& id, const std::string& comb) {
    FeatureModel feature;
    feature.FeatureId = id;
    feature.CombId = comb;
    return feature;
}

// Points the app content at a temporary folder whose configuration sends AB actions to the local
// server. The address and the secret are written before the loop thread starts and before the test
// creates its kit.
class AbActionUploadTest : public drosk_test::DroskTest {
protected:
    void SetUp() override {
        DroskTest::SetUp();
        engine::AppPaths::SetContentPath(content.Path());
        corvane::testing::WriteFile(
            content.Path() / "BasicModuleConfig" / "InfrastructureConfig.json",
            R"({"ABSendActionUrl": ")" + server.Url("/ab") + R"(", "ABSecret": "ab-secret"})");
        server.Serve("/ab", drosk_test::Reply(200, "ok"));
        DKLoopThread::Instance().Init(settings);
        AbActionKit::SetRecorder(std::make_shared<LoopThreadAbActionRecorder>());
    }
    void TearDown() override {
        // The recorder is set through a static call and would outlive the test, so it is taken out
        // before the base fixture tears down.
        AbActionKit::SetRecorder(nullptr);
        DroskTest::TearDown();
        engine::AppPaths::SetContentPath({});
    }

    corvane::testing::TempDir content{"ab_upload_content"};
};

TEST_F(AbActionUploadTest, ActionsAreStoredInTheKitFileAndSentSignedAtAppOpen) {
    auto kit = std::make_shared<AbActionKit>();
    kit->Init();
    AbActionKit::Register(kit);
    ASSERT_EQ(DKLoopThread::Instance().FindKit("AbTestKit"), kit);

    AbEvent events("session-1", false);
    FeatureMap applied;
    applied.Put("f1", MakeFeature("f1", "comb_a"));
    // Gives the events their applied comb, the one that the record must show under Combs.
    events.UpdateAppliedFeatures({"comb_a"}, applied);
    events.AddAppAction("level_begin", std::int32_t{4});

    // The record is stored on the loop thread, so the count is polled and not read once.
    ASSERT_TRUE(corvane::testing::Eventually([&] { return kit->Recorder()->RecordCount() == 1; }));
    // This fetch has to leave the record in the store: the batch sent below still contains
    // level_begin.
    const auto stored = kit->Recorder()->FetchRecord(1, false);
    ASSERT_TRUE(stored && stored->size() == 1u);
    // The stored item is JSON whose content member is itself JSON text, hence two parses.
    const auto item = drosk_test::Json::parse(stored->front());
    const auto record = drosk_test::Json::parse(item["content"].get<std::string>());
    EXPECT_EQ(record["ActionName"], "level_begin");
    EXPECT_EQ(record["ActionValue"], 4);
    EXPECT_EQ(record["Combs"], drosk_test::Json::array({"comb_a"}));
    EXPECT_EQ(server.RequestCount("/ab"), 0) << "one record is below the batch size";

    // Two records are still few, so it is the app open that sends them, both in a single request.
    events.AddAppAction("main_app_open", std::int32_t{1});
    ASSERT_TRUE(corvane::testing::Eventually([&] { return server.RequestCount("/ab") == 1; }));
    // Checked without waiting, so the records must have left the store by the time the server has
    // counted the request.
    EXPECT_EQ(kit->Recorder()->RecordCount(), 0);
    const std::string body = server.Requests("/ab").front().body;
    const auto fields = drosk_test::FormFields(body);
    ASSERT_EQ(fields.size(), 3u) << body;
    ASSERT_EQ(fields[0].first, "object") << body;
    // The signature covers this exact decoded text. The test signs the string as received, because
    // dumping the parsed batch again could change its spacing or member order and so the hash.
    const std::string& content = fields[0].second;
    const drosk_test::Json batch = drosk_test::Json::parse(content);
    EXPECT_EQ(batch["AbeventMeta"], drosk_test::Json::object());
    ASSERT_EQ(batch["Actions"].size(), 2u);
    EXPECT_EQ(batch["Actions"][0]["ActionName"], "main_app_open") << "newest first";
    EXPECT_EQ(batch["Actions"][1]["ActionName"], "level_begin");
    EXPECT_EQ(fields[1],
              std::make_pair(std::string("title"), DKUtils::GetEncryptHsa256String("ab-secret", content)));
    EXPECT_EQ(fields[2], std::make_pair(std::string("title_index"), std::string("6")));
}

}  // namespace
