#pragma once
// A local log collector for the tests of the record upload: settings that point at it, a fresh
// data folder, and the bodies it received, decrypted.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "engine/testing/local_http_server.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/dk_utils.h"
#include "remote_config/drosk/i_drosk_config_provider.h"
#include "remote_config/drosk/mock_app_info.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"

namespace drosk_test {

using Json = nlohmann::ordered_json;

inline constexpr const char* kSecret = "0123456789abcdef";

inline corvane::testing::CannedReply Reply(int status, std::string body) {
    corvane::testing::CannedReply reply;
    reply.status = status;
    reply.contentType = "text/plain";
    reply.body = std::move(body);
    return reply;
}

// The fields of a form body in order, decoded as a collector decodes them ("+" a blank, "%XX"
// a byte).
inline std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body) {
    const auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size() &&
                       std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                       std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string field = body.substr(start, end - start);
        const std::size_t equals = field.find('=');
        fields.emplace_back(decode(field.substr(0, equals)),
                            equals == std::string::npos ? std::string() : decode(field.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

class TestSettings final : public Infrastructure::Drosk::Interface::IDroskConfigProvider {
public:
    std::string url;
    std::string secret = kSecret;
    std::int32_t batchCount = 20;

    std::string GetEsUrl() override { return url; }
    std::string GetEsSecret() override { return secret; }
    std::int32_t GetEsBatchCount() override { return batchCount; }
    std::string GetFlurryKey() override { return {}; }
};

class DroskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::AppPaths::SetDataPath(dir.Path());
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        settings->url = server.Url("/collect");
        server.Serve("/collect", Reply(200, "ok"));
    }

    void TearDown() override {
        // No request may still run against the folder and server that go now.
        auto& loop = Infrastructure::Drosk::ArchCode::DKLoopThread::Instance();
        if (loop.Uploader()) {
            EXPECT_TRUE(corvane::testing::Eventually([&] { return !loop.Uploader()->IsUploading(); }));
        }
        Reset();
        engine::AppPaths::SetDataPath({});
    }

    static void Reset() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::Platforms::EsAppCommonFields::ResetForTests();
        Infrastructure::Drosk::TmpMock::MockAppInfo::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        engine::Preferences::ResetForTests();
    }

    // Waits until the collector has `count` requests on `path`; their bodies decrypted and parsed.
    std::vector<Json> Batches(std::size_t count, const std::string& path = "/collect") {
        EXPECT_TRUE(corvane::testing::Eventually(
            [&] { return static_cast<std::size_t>(server.RequestCount(path)) >= count; }));
        std::vector<Json> batches;
        for (const auto& request : server.Requests(path))
            batches.push_back(Json::parse(
                Infrastructure::Drosk::ArchCode::DKUtils::GetAESDecryptString(request.body, kSecret)));
        return batches;
    }

    corvane::testing::TempDir dir{"drosk"};
    corvane::testing::LocalHttpServer server;
    std::shared_ptr<TestSettings> settings = std::make_shared<TestSettings>();
    std::vector<corvane::testing::LoggedLine> lines;
};

}  // namespace drosk_test
