#pragma once
// The route mounted on a fresh boot over a temp data folder, with a loopback server to talk to.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/logic/boot.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/file_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/testing/local_http_server.h"
#include "net/http/http_service.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace httptest {

namespace fs = std::filesystem;
using corvane::testing::ReadFile;
using corvane::testing::WriteFile;

// Bytes that differ from one offset to the next, so a misplaced range shows.
inline std::string Body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 31 + i / 251) % 256);
    return body;
}

inline std::string Describe(const std::exception_ptr& ex) {
    return engine::Debug::Describe(ex);
}

class HttpRouteTest : public ::testing::Test {
protected:
    struct Answer {
        int calls = 0;
        Logic::Object value;
        std::exception_ptr error;
    };

    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        QxFramework::FileUtils::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        ASSERT_NE(boot, nullptr);
        service = Logic::Http::HttpService::Mount();
    }
    void TearDown() override {
        Logic::Boot::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
    }

    // Routes from the main thread; the answer fills in as frames run.
    std::shared_ptr<Answer> Send(const std::string& uri, Logic::Object data = {},
                                 std::shared_ptr<Logic::Pb::IRouteContext> ctx = nullptr) {
        auto answer = std::make_shared<Answer>();
        if (!ctx) ctx = boot->NewContext("HttpRouteTest");
        boot->Post(
            ctx->Send(uri, std::move(data), [answer](const Logic::Object& value, std::exception_ptr ex) {
                ++answer->calls;
                answer->value = value;
                answer->error = std::move(ex);
            }));
        return answer;
    }

    // Frames until `done`; a short sleep per frame lets the network threads work.
    bool RunUntil(const std::function<bool()>& done) {
        return engine.RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000);
    }

    Answer Call(const std::string& uri, Logic::Object data = {},
                std::shared_ptr<Logic::Pb::IRouteContext> ctx = nullptr) {
        auto answer = Send(uri, std::move(data), std::move(ctx));
        EXPECT_TRUE(RunUntil([&] { return answer->calls > 0; })) << uri;
        engine.RunFrames(2);
        EXPECT_EQ(answer->calls, 1) << uri;
        return *answer;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"http-route"};
    corvane::testing::LocalHttpServer server;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
    std::shared_ptr<Logic::Http::HttpService> service;
};

}  // namespace httptest
