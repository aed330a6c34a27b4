// The hot paths of the base services: a singleton's Instance (locked on every access), a
// trigger of the event bus, and a fatal report fanned out to the log manager's loggers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/event_bus/event_bus.h"
#include "core/log/file_logger.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "core/pattern/singleton_registry.h"

namespace {

class Manager : public QxLib::Basic::Pattern::Singleton<Manager> {
public:
    int value = 1;
};

void BM_SingletonInstance(benchmark::State& state) {
    Manager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(Manager::Instance().value);
}
// With several threads the lock is contended, as when workers reach a manager at once.
BENCHMARK(BM_SingletonInstance)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

struct Listener {
    long calls = 0;
    void On(Basic::EventBus::EventParam*) { ++calls; }
};

void BM_EventBusTrigger(benchmark::State& state) {
    using Basic::EventBus::EventBus;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (auto& l : listeners)
        EventBus::AddListener("LevelFinish", Basic::EventBus::EventCallback(&l, &Listener::On));
    Basic::EventBus::GenericEventParam<int, bool> param(7, true);
    long long before = g_allocations.load();
    for (auto _ : state) EventBus::Trigger("LevelFinish", param);
    state.counters["allocs_per_trigger"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    EventBus::ResetForTests();
}
BENCHMARK(BM_EventBusTrigger)->Arg(1)->Arg(8)->Arg(64);

void BM_LogFatalFanOut(benchmark::State& state) {
    auto& manager = Basic::Log::LogManager::Instance();
    for (int i = 0; i < 3; ++i) manager.AddLogger(std::make_unique<Basic::Log::Implementation::FileLogger>());
    const std::string message = "EventTrigger TriggerCallback failed LevelFinish";
    long long before = g_allocations.load();
    for (auto _ : state) Basic::Log::LogManager::LogFatal(message, nullptr, "EventBus", "P1");
    state.counters["allocs_per_report"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}
BENCHMARK(BM_LogFatalFanOut);

}  // namespace

BENCHMARK_MAIN();
