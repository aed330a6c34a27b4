/*
 * Gives each test a fresh engine and a booted router, and turns asynchronous routes into calls a
 * test can check at once. Sending posts a routine, runs frames until the callback marks a shared
 * answer done, and returns a copy of it. Teardown clears the static state that would otherwise
 * carry over to the next test, and a helper writes a one-scene catalog to disk for tests that load
 * by address.
 */
#pragma once
// A booted engine with the app service on the root router, three build scenes and a way to send
// routes and wait for their answers.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/logic_exception.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/content/catalog_format.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "launch/framework/assets/snap_addressable.h"
#include "testing/files.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "ui_binding/app.h"
#include "ui_binding/app_service.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/ui_page.h"

namespace ui_binding_testing {

using Logic::Dictionary;
using Logic::LogicException;
using Logic::Object;
using Logic::Ui::App;
using Logic::Ui::AppService;
using Logic::Ui::IUiPage;
using Logic::Ui::UiLogic;
using Logic::Ui::UiPage;

// What a route callback delivered. done stays false when no callback came within the frames run,
// so tests check it, or the error, before reading the result.
struct Answer {
    bool done = false;
    Object result;
    std::exception_ptr error;

    // The "id" of the answer, 0 when it has none.
    int PageId() const {
        // Anything but a dictionary, such as the null result of a failed route, reads as page id
        // 0.
        const Dictionary* answer = result.As<Dictionary>();
        return answer ? Logic::Value::IntValue(answer->Get("id")) : 0;
    }
    std::string Json() const { return Logic::Value::ToJson(result); }
    int Errno() const { return LogicException::GetErrno(error, 0); }
};

// A booted engine with the app service on the root router and three build scenes.
class AppPages : public ::testing::Test {
public:
    void SetUp() override {
        // The order matters: old boot state is cleared first, the instance is fetched once OnInit
        // has run, and Mount follows because it throws without a boot.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        boot = Logic::Pb::IBoot::GetInstance();
        AppService::Mount();
        auto& scenes = engine.Scenes();
        scenes.Register("Home", [](engine::Scene&) { engine::GameObject::Create("home-root"); });
        scenes.Register("Game", [](engine::Scene&) {
            engine::GameObject::Create("Main Camera");
            engine::GameObject::Create("board");
        });
        scenes.Register("Sync", [](engine::Scene&) { engine::GameObject::Create("sync-root"); });
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the engine still exists while the
        // static state is cleared.
        UiLogic::ResetForTests();
        UiPage::ResetForTests();
        App::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        Logic::Boot::ResetForTests();
    }

    std::shared_ptr<Logic::Pb::IContext> Context(const std::string& name = "test") {
        return boot->NewContext(name);
    }

    // Posts the routine and runs frames until `answer` is done (a few frames at most).
    void RunUntilAnswered(engine::Routine routine, const std::shared_ptr<Answer>& answer) {
        boot->Post(std::move(routine));
        engine.RunUntil([&] { return answer->done; }, 30);
    }
    Answer Send(const std::string& uri, Object data = {}) {
        // The callback shares ownership of the answer, so one arriving after the frame limit still
        // writes to live memory; the copy already returned does not change.
        auto answer = std::make_shared<Answer>();
        RunUntilAnswered(boot->Send(Context(), uri, std::move(data),
                                    [answer](const Object& r, std::exception_ptr e) {
                                        answer->done = true;
                                        answer->result = r;
                                        answer->error = e;
                                    }),
                         answer);
        return *answer;
    }
    // Closes the page and runs frames until its scene has gone.
    void Close(const std::shared_ptr<IUiPage>& page) {
        boot->Post(page->Close(Context("close")));
        engine.RunFrames(3);
    }

    void InitializeCatalogs() {
        auto initialised = std::make_shared<Answer>();
        RunUntilAnswered(
            Corvane::Assets::SnapAddressable::InitializeAsync([initialised](std::exception_ptr e) {
                initialised->done = true;
                initialised->error = e;
            }),
            initialised);
        // A failed ASSERT leaves only this function; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(initialised->done);
        ASSERT_FALSE(initialised->error);
    }

    engine::SceneManager& Scenes() { return engine.Scenes(); }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Scenes().SceneCount(); ++i)
            names.push_back(Scenes().GetSceneAt(i)->Name());
        return names;
    }

    // Declared before the engine, so the capture is built first and destroyed after it, covering
    // the engine's whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Logic::Pb::IBoot> boot;
};

// Writes a catalog of one scene with the given root objects and makes it the shipped catalog.
inline void ShipOneSceneCatalog(AppPages& test, const std::filesystem::path& dir, const std::string& key,
                                const std::string& roots) {
    // roots is the text of a JSON array and goes in unquoted. The file lands at dir / key, so the
    // slashes in a key become folders below dir.
    corvane::testing::WriteFile(dir / key, R"({"format": 1, "roots": )" + roots + "}");
    engine::catalog::CatalogFile catalog;
    engine::catalog::CatalogEntry entry;
    entry.key = key;
    entry.type = engine::catalog::AssetType::Scene;
    // The same relative path the scene file was written under, counted from the folder that holds
    // catalog.json.
    entry.path = key;
    catalog.entries.push_back(entry);
    corvane::testing::WriteFile(dir / "catalog.json", engine::catalog::WriteCatalog(catalog));
    engine::catalog::ContentCatalogs::SetShippedCatalogPath(dir / "catalog.json");
    test.InitializeCatalogs();
}

}  // namespace ui_binding_testing
