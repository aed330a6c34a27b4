/*
 * Drives the strategy service frame by frame from inside a test. StrategyTest resets process-wide
 * state before and after each test; the test then calls Start, which writes a catalog, brings up
 * the service and sets source and service, so the source can be filled only after that. Exec,
 * Route and Run hand work to coroutines that get past their waits only as Pump ticks the engine.
 * Results travel from the callbacks to the test through a shared Outcome.
 */
#pragma once
// What the strategy host tests share: an engine on the manual clock, folders of the test's own,
// a shipped catalog holding the real host script and the test's scripts, the strategy service
// under a fresh bootstrap root, a data source the test fills, and runners for routines and
// routed calls.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/component/router.h"
#include "core/log/log_manager.h"
#include "core/logic/convert.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/context/zur_context.h"
#include "modules/strategy/i_strategy_data_service.h"
#include "modules/strategy/strategy_service.h"
#include "modules/strategy/strategy_text_asset.h"
#include "testing/files.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace strategytest {

namespace fs = std::filesystem;
using corvane::testing::ContentServer;

inline const std::string kHostScript = ZurStrategy::StrategyService::HostScriptName;
inline const std::string kScripts = "Packages/test.strategy/Assets/Lua/";

// Answers what the test put in it.
class TestDataService : public engine::Component, public ZurStrategy::IStrategyDataService {
public:
    // Looked up by the whole dotted key, as in data["user.data.level"]; nothing is split into a
    // path.
    std::map<std::string, Logic::Object> data;
    std::map<std::string, std::pair<Logic::Object, std::string>> tables;
    std::optional<Logic::Object> env;

    bool TryGetEnv(Logic::Object& out) override {
        if (!env) return false;
        out = *env;
        return true;
    }
    bool TryGetData(const std::string& key, Logic::Object& value) override {
        auto found = data.find(key);
        if (found == data.end()) return false;
        value = found->second;
        return true;
    }
    // Declines each write, which leaves it to the default storage, where the tests look for it.
    bool TrySetData(const std::string&, const Logic::Object&) override { return false; }
    bool TryGetConfig(const std::string& name, Logic::Object& config, std::string& primaryKey) override {
        auto found = tables.find(name);
        if (found == tables.end()) return false;
        config = found->second.first;
        primaryKey = found->second.second;
        return true;
    }
};

// What a run answered.
struct Outcome {
    // Needed beside error, since an empty error describes a run still under way as well as a
    // successful one.
    bool done = false;
    std::string error;  // empty on success
    Logic::Object result;
};

// An exception_ptr can be read only by rethrowing it. A null one gives an empty string, which the
// tests take as success; a thrown value that is not a std::exception gives "unknown".
inline std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
}

class StrategyTest : public ::testing::Test {
protected:
    // The paths, the network state and the reset come before the engine is created, so it starts
    // with all of them in place.
    void SetUp() override {
        fs::create_directories(dir_ / "shipped");
        engine::AppPaths::SetDataPath(dir_ / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&fatal_));
        ResetAll();
        engine_ = std::make_unique<engine::Engine>();
    }
    // Waits for the catalog store first, so that its work is not still running while ResetAll
    // takes the state away. The path overrides are cleared because they point into the fixture's
    // own temporary folder.
    void TearDown() override {
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        ResetAll();
        engine_.reset();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        engine::Connectivity::ClearOverride();
        engine::AppPaths::SetDataPath({});
    }
    // Covers state that outlives a fixture. SetUp calls it against leftovers of earlier tests in
    // the same process, TearDown so as to leave none.
    static void ResetAll() {
        ZurStrategy::StrategyTextAsset::ResetForTests();
        Zur::IZurActService::ResetForTests();
        Zur::IZurUpEventService::ResetForTests();
        Zur::IZurContext::ResetAppContextForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        RouterCore::Router::ResetRootForTests();
        RuvelStorage::Storage::ResetDefaultForTests();
        QxFramework::FileUtils::ResetForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        RuvelCoroutine::ResetForTests();
    }

    static std::string RealScript(const std::string& key) {
        return corvane::testing::ReadFile(engine::AppPaths::ContentPath() / "Catalog" / key);
    }

    // Ships the real host script with the test's scripts (key → text), initialises the
    // catalogs, then starts the service with the test's data source before it.
    void Start(std::map<std::string, std::string> scripts, ZurStrategy::StrategyLimits limits = {}) {
        const std::string host = RealScript(kHostScript);
        ASSERT_FALSE(host.empty()) << "no host script under " << engine::AppPaths::ContentPath();
        std::vector<ContentServer::LocalAsset> assets{
            {kHostScript, engine::catalog::AssetType::Text, host, {}}};
        for (auto& [key, text] : scripts) assets.push_back({key, engine::catalog::AssetType::Text, text, {}});
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            ContentServer::WriteLocalCatalog(dir_ / "shipped", "catalog", assets));
        // A starting text that cannot pass for success: if the callback is never called, the check
        // below sees "not called" and fails.
        std::string error = "not called";
        ASSERT_TRUE(Run(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&error](std::exception_ptr e) { error = MessageOf(e); })));
        ASSERT_EQ(error, "");
        engine::GameObject* root = Corvane::Assets::Bootstrap::RootObject();
        source = root->AddComponent<TestDataService>();
        engine::GameObject* object = engine::GameObject::Create("strategy", root);
        // Kept inactive until SetLimits is done, so that the service is activated with the test's
        // limits in place.
        object->SetActive(false);
        service = object->AddComponent<ZurStrategy::StrategyService>();
        service->SetLimits(limits);
        object->SetActive(true);
        ASSERT_TRUE(Pump([this] { return service->IsZurInit(); }));
    }

    void Frame() {
        // Game time moves by 1/60 s a frame, whatever the real time. The sleep gives other threads
        // a chance to work: 3000 frames are 50 s of game time and at least 0.6 s of real time.
        engine_->Tick(1 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asks before each frame, so a condition that already holds costs no frame, and once more
    // after the last one.
    bool Pump(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Runs the routine on the routine host to its end; false when it did not end in time.
    bool Run(engine::Routine routine, int maxFrames = 3000) {
        // Shared, because after a timeout the wrapped routine may still be alive and set the flag
        // when Run has already returned.
        auto ended = std::make_shared<bool>(false);
        RuvelCoroutine::StartCoroutine(Ended(std::move(routine), ended));
        return Pump([ended] { return *ended; }, maxFrames);
    }

    // Starts the script's run; the outcome fills in as it ends.
    std::shared_ptr<Outcome> Exec(const std::string& name, Logic::Object input = {},
                                  std::shared_ptr<Zur::IZurContext> ctx = nullptr) {
        // Shared with the callback, which can fire many frames after Exec has returned; pump until
        // done before reading the rest.
        auto outcome = std::make_shared<Outcome>();
        RuvelCoroutine::StartCoroutine(service->Exec(
            [outcome](std::exception_ptr error, Logic::Object result) {
                outcome->done = true;
                outcome->error = MessageOf(error);
                outcome->result = std::move(result);
            },
            ctx ? ctx : std::make_shared<Zur::ZurContext>(), name, std::move(input)));
        return outcome;
    }
    // Runs the script to its end (frames pass while it waits).
    Outcome ExecToEnd(const std::string& name, Logic::Object input = {}) {
        auto outcome = Exec(name, std::move(input));
        // EXPECT and not ASSERT, as the function returns a value. After a timeout the returned
        // copy has done false and an empty error.
        EXPECT_TRUE(Pump([outcome] { return outcome->done; })) << name << " did not end";
        return *outcome;
    }
    // A routed call on the root component router, run to its end.
    Outcome Route(const std::string& uri, Logic::Object data,
                  std::shared_ptr<RouterCore::IRouterContext> ctx = nullptr) {
        auto outcome = std::make_shared<Outcome>();
        engine::Routine request = RouterCore::Router::Root().Send(
            ctx ? ctx : std::make_shared<Zur::ZurContext>(), uri, std::move(data),
            [outcome](const Logic::Object& result, std::exception_ptr error) {
                outcome->done = true;
                outcome->error = MessageOf(error);
                outcome->result = result;
            });
        // The request can end without an answer, as it does for a uri that no route takes; done
        // then stays false.
        EXPECT_TRUE(Run(std::move(request)));
        return *outcome;
    }

    static std::string Text(const Logic::Object& value) {
        // "<null>" marks a value without a string form, distinct from the "nil" that scripts
        // produce with tostring.
        return RuvelConvert::Convert::StringValue(value).value_or("<null>");
    }
    static Logic::Object Member(const Logic::Object& value, std::string_view key) {
        return RuvelConvert::Convert::Get(value, key);
    }

    // Adds up two sources, so a line that is in both counts twice.
    int Logged(std::string_view part) const {
        int n = 0;
        for (const auto& entry : log_.Entries()) n += entry.message.find(part) != std::string::npos;
        for (const auto& line : fatal_) n += line.msg.find(part) != std::string::npos;
        return n;
    }

    corvane::testing::LogCapture log_;
    std::vector<corvane::testing::LoggedLine> fatal_;
    // Must stay above dir_, which refers to its path: members are initialised in the order of
    // declaration.
    corvane::testing::TempDir temp_{"strategy"};
    const fs::path& dir_ = temp_.Path();
    std::unique_ptr<engine::Engine> engine_;
    // Not owned: service and source point at components under the Bootstrap root and are null
    // until Start sets them.
    ZurStrategy::StrategyService* service = nullptr;
    TestDataService* source = nullptr;

private:
    // Takes its arguments by value, as the coroutine outlives the call that creates it. The flag
    // is set only after the inner routine has run to its end.
    static engine::Routine Ended(engine::Routine routine, std::shared_ptr<bool> ended) {
        co_yield std::move(routine);
        *ended = true;
    }
};

}  // namespace strategytest
