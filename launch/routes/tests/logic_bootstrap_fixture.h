/*
 * Gives each test the state of a newly started process and takes it away again. SetUp redirects
 * the folders, writes the settings, resets static state and creates a boot; Launch then runs Init
 * and the bootstrap routine on the engine's frames. Send posts a request through the boot, and
 * Call runs frames until its answer is in, so tests can use the asynchronous services step by
 * step. The launched flag tells FlushStorage whether there is a store to wait for; a test that
 * launches without Launch has to set it itself.
 */
#pragma once
// A launch of the route set-up over a fresh boot, temp data and content folders, build settings
// of its own and a user service the test drives.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/routes/logic_bootstrap.h"
#include "net/gs/gs.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log.h"
#include "teams/i_user_service.h"
#include "teams/ui_module.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_binding/app.h"
#include "ui_binding/logic/ui_logic.h"

namespace routestest {

namespace fs = std::filesystem;

// Keeps the subscribers, so a test can count a launch's subscriptions as well as send a response
// through them.
class FakeUserService final : public Teams::IUserService {
public:
    std::shared_ptr<const Teams::IMyUserBasicInfo> GetUserBasicInfo() override { return basic; }
    void Subscribe(BasicInfoCallback callback) override { subscribers.push_back(callback); }
    void Publish(const Teams::Response<Teams::IMyUserBasicInfo>& response) {
        for (const auto& s : subscribers) s(response);
    }

    // Null until a test sets it, which stands for a user whose info is not there yet.
    std::shared_ptr<const Teams::IMyUserBasicInfo> basic;
    std::vector<BasicInfoCallback> subscribers;
};

class LogicBootstrapTest : public ::testing::Test {
protected:
    // Answers are counted, not just flagged, so that Call can notice a doubled one.
    struct Answer {
        int calls = 0;
        Logic::Object value;
        std::exception_ptr error;
    };

    static constexpr const char* kSettings =
        R"({"GameServerUrl": "wss://gs.test/ws", "GameServerMagic": "0x1a2b",
                                                 "GameServerAppId": "app-77"})";

    void SetUp() override {
        fs::create_directories(temp.Path() / "data");
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::AppPaths::SetContentPath(temp.Path() / "content");
        corvane::testing::WriteFile(
            temp.Path() / "content" / "BasicModuleConfig" / "InfrastructureConfig.json", kSettings);
        engine::DeviceFacts facts;
        // A recognisable id: a test expects it as "uuid" in the common data and in no log entry.
        facts.deviceUniqueIdentifier = "device-secret-42";
        engine::DeviceInfo::SetOverrides(facts);
        // Resets the singletons as well, so whatever is set up on them has to come after it.
        Forget();
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
        Teams::UiModule::Initialize([this](std::type_index type) -> std::shared_ptr<void> {
            // Only the user service can be resolved. The cast to the interface comes before the
            // conversion to void, because a void pointer may only be cast back to the type it was
            // made from.
            if (type == typeid(Teams::IUserService))
                return std::static_pointer_cast<Teams::IUserService>(users);
            return nullptr;
        });
        NewBoot();
    }
    void TearDown() override {
        // Sends through the boot, so it has to run before the boot is released.
        FlushStorage();
        boot.reset();
        Forget();
        Teams::UiModule::Initialize(nullptr);
        engine::DeviceInfo::ClearOverrides();
        engine::AppPaths::SetContentPath({});
        engine::AppPaths::SetDataPath({});
    }

    // What a new process starts from.
    static void Forget() {
        Logic::Boot::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Gs::Gs::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::Platforms::EsAppCommonFields::ResetForTests();
        Corvane::Launch::LogicBootstrap::LogicServerLog::Context(nullptr);
        Logic::Ui::App::ResetForTests();
        Logic::Ui::UiLogic::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        engine::Preferences::ResetForTests();
    }
    void NewBoot() {
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
    }
    // The route set-up of one launch, its routine run to its end.
    void Launch() {
        Corvane::Launch::LogicBootstrap::Init();
        launched = true;
        bool ended = false;
        RuvelCoroutine::StartCoroutine(RuvelCoroutine::Wait(Ended(&ended)));
        EXPECT_TRUE(RunUntil([&] { return ended; }));
    }
    // Another launch of the same install: the services of the first are gone.
    void Relaunch() {
        // Less is reset here than in Forget: singletons, preferences and the files on disk stay.
        FlushStorage();
        // The fixture's own reference goes first, or it would keep the old boot alive past the
        // reset.
        boot.reset();
        Logic::Boot::ResetForTests();
        RuvelCoroutine::ResetForTests();
        Logic::Gs::Gs::ResetForTests();
        NewBoot();
        Launch();
    }
    // Until the store has run every job queued so far, so that no write outlives the launch.
    void FlushStorage() {
        if (!launched) return;
        // Cleared before the call, so that a second flush without a new launch does nothing.
        launched = false;
        // A query without effect, queued behind the earlier jobs: its answer shows that they have
        // run.
        Call("storage:///table/exec",
             Logic::Object(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}}));
    }
    // Gives Launch a flag to poll; the flag has to outlive the routine.
    static engine::Routine Ended(bool* ended) {
        co_yield Corvane::Launch::LogicBootstrap::OnBootstrap();
        *ended = true;
    }

    bool RunUntil(const std::function<bool()>& done) {
        return engine.RunUntil(
            [&] {
                // A failed check sleeps a millisecond, which gives work on other threads time
                // between frames.
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000);
    }

    std::shared_ptr<Answer> Send(const std::string& uri, Logic::Object data = {}) {
        // Shared with the callback, so a late answer still has a place to go after the caller has
        // returned.
        auto answer = std::make_shared<Answer>();
        boot->Post(
            boot->NewContext("LogicBootstrapTest")
                ->Send(uri, std::move(data), [answer](const Logic::Object& value, std::exception_ptr ex) {
                    ++answer->calls;
                    answer->value = value;
                    answer->error = std::move(ex);
                }));
        return answer;
    }
    Answer Call(const std::string& uri, Logic::Object data = {}) {
        auto answer = Send(uri, std::move(data));
        // After a timeout the checks fail but the test goes on, with an Answer whose error is
        // null.
        EXPECT_TRUE(RunUntil([&] { return answer->calls > 0; })) << uri;
        EXPECT_EQ(answer->calls, 1) << uri;
        return *answer;
    }

    corvane::testing::LogCapture log;
    corvane::testing::TempDir temp{"logic-bootstrap"};
    engine::Engine engine;
    std::shared_ptr<FakeUserService> users = std::make_shared<FakeUserService>();
    std::shared_ptr<Logic::Pb::IBoot> boot;
    bool launched = false;
};

}  // namespace routestest
