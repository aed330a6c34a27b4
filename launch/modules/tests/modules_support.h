#pragma once
// The launch modules in tests: a data and content folder of their own, the build settings
// written per test, the error log recorded, and a small driver that runs module routines as the
// launch does (the first waiting module whose dependencies have ended, its routine to its end,
// a frame for each wait), counting each module's finish callbacks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_preferences.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/platform/device_info.h"
#include "engine/platform/dialogs.h"
#include "engine/platform/preferences.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/framework/manager/i_launch_module.h"
#include "launch/framework/manager/sequence_scheduler.h"
#include "launch/framework/switches/ad_tracking_requester.h"
#include "launch/modules/durnel_launch_module_sync.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace modulestest {

namespace fs = std::filesystem;
using Basic::Launch::ILaunchModule;
using Basic::Launch::LaunchModulePtr;
using Basic::Launch::LaunchState;

// What "gain_assets" was run with, as "reward source"; a source "boom" makes the action throw.
inline std::vector<std::string>& Gained() {
    static std::vector<std::string> gained;
    return gained;
}

// A small action table: levels to see a load, and a recording "gain_assets".
class TestActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {
        Register("set_level", [](std::int32_t to) {
            auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
            Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", to);
        });
        Register("gain_assets", [](std::string reward, std::string source) {
            if (source == "boom") throw std::runtime_error("cannot pay " + reward);
            Gained().push_back(reward + " " + source);
        });
    }
};

inline bool Ready(const ILaunchModule& module) {
    return Basic::Launch::SequenceScheduler::IsModuleReadyToGo(module);
}

class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gained().clear();
        engine::AppPaths::SetDataPath(temp / "data");
        engine::AppPaths::SetContentPath(content);
        // The packaged tables the remote configuration starts from.
        if (const char* built = std::getenv("CORVANE_CONTENT_DIR"); built && *built) {
            fs::create_directories(content / "config");
            fs::copy_file(fs::path(built) / "config" / "RemoteCSV.zip", content / "config" / "RemoteCSV.zip");
        }
        Settings(R"({"AppsFlyerKey": "dev-key", "AppleId": "app-7"})");
        engine::Dialogs::SetService(dialogs);
        AddRecorder();
    }
    void TearDown() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);  // objects of the reset managers go at the end of a frame
        Basic::Consent::QxGdpr::ResetForTests();
        Basic::Tracking::AdTrackingRequester::SetServerLog(nullptr);
        RuvelStorage::Storage::ResetDefaultForTests();
        QxFramework::QxIDs::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        QxFramework::FileUtils::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::Dialogs::SetService(nullptr);
        engine::DeviceInfo::ClearOverrides();
        engine::Lifecycle::ResetForTests();
        engine::AppPaths::SetDataPath({});
        engine::AppPaths::SetContentPath({});
    }

    // The packaged build settings, read afresh.
    void Settings(const std::string& json) {
        settings_ = json;
        corvane::testing::WriteFile(content / "BasicModuleConfig" / "InfrastructureConfig.json", json);
        Basic::Infrastructure::InfrastructureConfigMgr::ResetForTests();
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    }
    void AddRecorder() {
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    static void Countries(const std::string& settings) {
        engine::DeviceFacts facts;
        facts.settingsCountryCode = settings;
        engine::DeviceInfo::SetOverrides(facts);
    }

    Basic::Launch::LaunchModuleFinishCallback Recorder() {
        return [this](ILaunchModule& module, Basic::Launch::LaunchDuration) { ++finishCalls[module.Uid()]; };
    }
    int Calls(const ILaunchModule& module) const {
        auto found = finishCalls.find(module.Uid());
        return found == finishCalls.end() ? 0 : found->second;
    }

    // Ongoing, then the routine to its end, a frame for each wait; a throw fails the module.
    void Run(ILaunchModule& module) {
        module.State(LaunchState::Ongoing);
        engine::Routine routine = module.DoLaunchCoroutine(Recorder());
        try {
            for (int frames = 0; routine.MoveNext(); ++frames) {
                if (frames > 600) throw std::runtime_error(module.Uid() + " never ends its routine");
                engine.RunFrames(1);
            }
        } catch (const std::exception& e) {
            module.State(LaunchState::Fail);
            failures.push_back(module.Uid() + ": " + e.what());
        }
    }
    // Runs every module as the launch does, a frame at a time while none is ready, until none
    // waits or `frames` have passed; answers the start order.
    std::vector<std::string> RunAll(const std::vector<LaunchModulePtr>& modules, int frames = 1200) {
        std::vector<std::string> started;
        for (int frame = 0; frame < frames; ++frame) {
            bool waiting = false;
            for (const auto& module : modules) waiting = waiting || module->State() == LaunchState::Waiting;
            if (!waiting) break;
            ILaunchModule* next = nullptr;
            for (const auto& module : modules)
                if (Ready(*module)) {
                    next = module.get();
                    break;
                }
            if (!next) {
                engine.RunFrames(1);
                continue;
            }
            started.push_back(next->Uid());
            Run(*next);
        }
        return started;
    }

    // The store module over the test actions, as the game makes it.
    std::shared_ptr<Basic::Launch::DurnelLaunchModule_Sync> StoreModule(
        Basic::Launch::DurnelLaunchModule_Sync::SaveConfigFunction saveConfig = nullptr) {
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        return std::make_shared<Basic::Launch::DurnelLaunchModule_Sync>(
            std::make_shared<Corvane::ServerData::Durnel>(), Corvane::ServerData::Durnel::RootAttrType(),
            [] { return std::make_unique<TestActions>(); }, nullptr, std::move(saveConfig));
    }
    // As a new process: every manager made anew, the files kept.
    void NewProcess() {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        QxFramework::QxFAppInfo::ResetForTests();
        engine::Preferences::ResetForTests();
        Settings(settings_);
        AddRecorder();
    }
    static int StoreWrites() {
        return Infrastructure::Durnel::DurnelLoopThread::Instance().Strategy()->Handler().WriteToFileCount();
    }

    // Frames until `done`, letting background threads work between them (bounded).
    bool RunUntil(const std::function<bool()>& done, int frames = 5000) {
        return engine.RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            frames);
    }

    std::vector<std::string> Fatals(const std::string& containing) const {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.fatal && line.msg.find(containing) != std::string::npos) found.push_back(line.msg);
        return found;
    }

    corvane::testing::TempDir temp{"launch-modules"};
    const fs::path content = temp / "content";
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<engine::ScriptedDialogService> dialogs =
        std::make_shared<engine::ScriptedDialogService>();
    std::vector<corvane::testing::LoggedLine> lines;
    std::map<std::string, int> finishCalls;
    std::vector<std::string> failures;
    std::string settings_;
};

}  // namespace modulestest
