// The home flow's build (the items of "home_page_show" asked whether they show) with the endless
// riches event running and its flow item registered: the item's check holds the event's own
// wait for its loop inside its 0.3 s wait. With the module's data ready the loop is known and
// the check answers at once; with the data not ready the check waits its 0.3 s and answers no.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/zur_data.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/zur_reward_service.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "state/config/csv_table_source.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace {

using Corvane::FlowChance::FlowChanceManager;

// The module's data over the default store, loaded (ready at once) or not yet (never ready).
class ModuleData final : public engine::Component, public Zur::IZurDataService {
public:
    // With() copies this when it makes a data object, so it has to be set before the first such
    // call; changing it later does not touch data already handed out.
    bool ready = true;

    // Finishes on its first step when loaded is true. When it is false the loop has no way out,
    // because the flag is the coroutine's own copy, so whoever waits on it must bring a time
    // limit.
    static engine::Routine WaitLoaded(bool loaded) {
        while (!loaded) co_yield engine::NextFrame;
    }

    // Builds new raw data and a new wrapper over the default store on each call, with nothing
    // cached, so two callers with the same keys get separate objects.
    std::shared_ptr<Zur::IZurData> With(RuvelData::KeyPath keys) override {
        auto& store = RuvelStorage::Storage::Default();
        auto raw = std::make_shared<Zur::ZurDataService::ZurRawData>(store.Data(), std::move(keys));
        // A local copy lets the lambda capture the value and not this component, so the data
        // object can start its wait without reaching back here.
        const bool loaded = ready;
        auto data = std::make_shared<Zur::ZurDataService::ZurData>(store.Data(), raw,
                                                                   [loaded] { return WaitLoaded(loaded); });
        data->Attach();
        return data;
    }
};

// Puts each component on its own object under the bootstrap root, which Run destroys in one go at
// the end.
template <class T>
T* Make() {
    return engine::GameObject::Create("config", Corvane::Assets::Bootstrap::RootObject())->AddComponent<T>();
}

// Sets up the world, times the flow build and takes everything down again. Both benchmarks run in
// one process and share its singletons, clock and store, hence the resets at either end.
void Run(benchmark::State& state, bool ready) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    {
        engine::Engine engine;
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        auto tables = Corvane::Config::CsvTableSource::Install();
        // The tables are loaded before the config components and the loop service are made.
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        // Tuesday 2026-03-10 noon local, three hours off UTC: loop 513 runs.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(3));
        // The first number is noon of that day read as UTC. Taking off 3 * 3600 * 1000 =
        // 10,800,000 ms gives 09:00 UTC, which the three-hour offset turns back into 12:00 local.
        QxFramework::DateTimeUtils::SetUtcNowForTests(1773144000000 - 3 * 3600 * 1000);
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        using Infrastructure::Durnel::DurnelInner;
        // A fresh root replaces the store's old one, so the level written next lands in it and not
        // in data from an earlier run.
        DurnelInner::Instance().SetRootAttr(
            DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType()),
            Corvane::ServerData::Durnel::RootAttrType());
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(20);
        // Set at once, before the components that may ask for data exist.
        Make<ModuleData>()->ready = ready;
        Make<Corvane::AppBootstrap::ZurRewardService>();
        Make<Corvane::AppBootstrap::TileZurActivityLoopInterfaceConfig>();
        Make<Corvane::AppBootstrap::TileZurActivityEndlessRichesInterfaceConfig>();
        Make<ZurActivityLoop::ActivityLoopService>();
        auto* plugin = Make<ZurActivityEndlessRiches::ArtTileFlowChancePlugin>();
        // The item's action only calls done, so no popup opens; its check is the real CanShow. The
        // lambda keeps a raw pointer to the plugin, so the root that holds it must outlast the
        // last flow build.
        FlowChanceManager::Instance().RegisterFlowItem(
            plugin->FlowName(), [](std::function<void()> done) { done(); },
            [plugin] { return plugin->CanShow(); }, true);
        std::size_t shown = 0;
        for (auto _ : state) {
            // The steps are collected and counted but not run, so the time is that of asking the
            // items.
            auto steps = FlowChanceManager::Instance().GetFlowActionsByChance("home_page_show");
            shown = steps.size();
            benchmark::DoNotOptimize(steps);
        }
        state.counters["items"] = static_cast<double>(shown);
        // Zero items is the expected result when the data is not ready, so only the ready run
        // treats it as an error. A missing config is reported as not enabled.
        if (ready && shown == 0) {
            auto* config = ZurActivityEndlessRiches::EndlessConfig();
            const std::string why = std::string("the endless riches item did not show: enabled ") +
                                    (config && config->Enabled() ? "yes" : "no") + ", shows " +
                                    (plugin->CanShow() ? "yes" : "no");
            state.SkipWithError(why.c_str());
        }
        // The root goes while the engine is still alive, and one frame runs before the bootstrap
        // and coroutine state are reset.
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        engine.RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
    }
    // Reached after the engine's block has closed, so the engine is destroyed under the test clock
    // and with its singletons still in place.
    QxFramework::DateTimeUtils::ResetClockForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

void BM_HomeFlowWithEndlessRichesDataReady(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_HomeFlowWithEndlessRichesDataReady)->Unit(benchmark::kMicrosecond);

void BM_HomeFlowWithEndlessRichesDataNotReady(benchmark::State& state) {
    Run(state, false);
}
// At 0.3 s a build, five iterations take about 1.5 s. Real time is used because CPU time would
// leave out any part of the wait spent sleeping.
BENCHMARK(BM_HomeFlowWithEndlessRichesDataNotReady)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
