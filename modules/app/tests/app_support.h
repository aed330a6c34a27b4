#pragma once
// What the module framework tests share: an engine on the manual clock with a fresh bootstrap
// root, shared router and data folder per test, and a runner for module routines.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "core/component/router.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace apptest {

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        engine::AppPaths::SetDataPath(temp.Path());
        QxFramework::FileUtils::ResetForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        RouterCore::Router::ResetRootForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
    }
    ~AppTest() override {
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }

    // Runs the routine on the routine host, frame by frame, until it has ended; false when it
    // failed or had not ended within 20 seconds (the store loads and saves on its own thread).
    bool Run(engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        RuvelCoroutine::StartCoroutine(Ended(std::move(routine), done));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!*done && std::chrono::steady_clock::now() < limit) {
            e.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        return *done;
    }

    engine::GameObject* Root() { return Corvane::Assets::Bootstrap::RootObject(); }

    corvane::testing::TempDir temp{"modules-app"};
    corvane::testing::LogCapture log;
    engine::Engine e;

private:
    static engine::Routine Ended(engine::Routine routine, std::shared_ptr<bool> done) {
        co_yield std::move(routine);
        *done = true;
    }
};

}  // namespace apptest
