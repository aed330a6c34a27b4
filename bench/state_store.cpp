// The attribute store: an action that changes one leaf with two observers on it, and the save of
// a realistic tree (every section filled, 200 entries in the largest maps): what the main thread
// pays for a step's save, beside a plain serialisation of the tree and the synced write of its
// bytes, the writer's own work, and a save that waits for its write; then the main thread's part
// over trees of 10 to 200,000 map entries, each beside its plain serialisation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "state/store/attr_setters.h"
#include "state/store/attr_tree.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace Attr = Infrastructure::Durnel::Attr;
using Corvane::ServerData::Durnel;

class BenchActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {
        Register("set_life", [](std::int32_t to) {
            Attr::SetLeaf(*Durnel::RootAttr()->mutable_life(), "current_life", to);
        });
    }
};

// A started store in a fresh data folder; removed again at the end.
class Bench {
public:
    Bench() {
        engine::Debug::SetConsoleOutput(false);
        Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (dir_ / Durnel::KSaveFileName).string();
        config.RootAttrType = Durnel::RootAttrType();
        config.ActionCollectionType = [] { return std::make_unique<BenchActions>(); };
        store_.Init(config, nullptr);
    }
    ~Bench() { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Every section filled; 200 entries in the level maps and the asset counts.
    static void FillRealistic() {
        auto& root = *Durnel::RootAttr();
        auto& level = *root.mutable_level();
        level.set_current_level(201);
        for (int l = 1; l <= 200; ++l) {
            (*level.mutable_per_level_cost())[l] = l * 3;
            (*level.mutable_per_level_revive())[l] = l % 3;
            (*level.mutable_per_level_prop_use())[l] = l % 5;
            (*level.mutable_per_level_life_cost_times())[l] = l % 7;
        }
        auto& life = *root.mutable_life();
        life.set_current_life(5);
        life.set_recover_start_timestamp(1773144000);
        root.mutable_currency()->set_current_coin(1200);
        root.mutable_prop()->set_undo_count(3);
        auto& iap = *root.mutable_iap();
        iap.set_iap_ltv(19.97f);
        for (int p = 0; p < 10; ++p) {
            (*iap.mutable_products_count())["product_" + std::to_string(p)] = p;
            auto* times = iap.add_products_buy_times();
            times->set_key("product_" + std::to_string(p));
            times->add_value("2026/03/10-12-00-00");
            auto* record = iap.add_iap_buy_records();
            record->set_productid("product_" + std::to_string(p));
            record->set_price(1.99f);
            record->set_datetimestring("2026/03/10-12-00-00");
            record->set_groupid("group");
        }
        root.mutable_guide()->set_tile_strong_count(2);
        auto& asset = *root.mutable_asset();
        for (int id = 100; id < 300; ++id) (*asset.mutable_current_assets())[id] = id;
        for (int id = 700; id < 720; ++id) (*asset.mutable_end_timestamps())[id] = 1773144000 + id;
        asset.set_boosters("501,502,503");
        for (int type = 1; type <= 20; ++type)
            (*root.mutable_activity()->mutable_activity_records())[type].mutable_looprecord()->set_loopinfo(
                "loop");
        root.mutable_usergroup()->set_tag(2);
        root.mutable_story()->set_progressv2(std::string(2000, 'A'));
        auto& kv = *root.mutable_kvpairs();
        for (int m = 0; m < 20; ++m) {
            (*kv.mutable_ints())["int_" + std::to_string(m)] = m;
            (*kv.mutable_strings())["text_" + std::to_string(m)] = "value";
            (*kv.mutable_bytes())["module_" + std::to_string(m)] = std::string(500, 'b');
        }
    }

    fs::path Path() const { return dir_.Path() / Durnel::KSaveFileName; }

private:
    engine::Engine engine_;
    corvane::testing::TempDir dir_{"durnel-bench"};
    Durnel store_;
};

void BM_DoActionSmallChangeTwoObservers(benchmark::State& state) {
    Bench bench;
    int calls = 0;
    auto observer =
        Attr::KeyPathValueChangedCallback([&](const std::string&, const std::string&, const Attr::AttrValue&,
                                              const Attr::AttrValue&) { ++calls; });
    Durnel::AddObserver("life.current_life", observer);
    Durnel::AddObserver("life.current_life", observer);
    Logic::List args{Logic::Object(1)};
    std::int32_t life = 0;
    for (auto _ : state) {
        args[0] = Logic::Object(++life % 5);
        Durnel::DoAction("set_life", args);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DoActionSmallChangeTwoObservers);

// A step's save as the main thread sees it: the tree marked dirty, its snapshot handed over.
void SaveOnMainThread(benchmark::State& state) {
    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    for (auto _ : state) {
        loop.SaveSync("bench", false);
        loop.Strategy()->ConditionalSave("bench");
    }
    loop.Strategy()->Handler().WaitIdle();
}

void BM_SaveRealisticTreeMainThread(benchmark::State& state) {
    Bench bench;
    Bench::FillRealistic();
    SaveOnMainThread(state);
    state.counters["bytes"] =
        static_cast<double>(Attr::SerializeRootAttr(*Infrastructure::Durnel::Durnel::RootAttr()).size());
}
BENCHMARK(BM_SaveRealisticTreeMainThread)->Unit(benchmark::kMicrosecond);

// Reference: the plain protobuf serialisation of the same tree.
void BM_PlainSerialiseRealisticTree(benchmark::State& state) {
    Bench bench;
    Bench::FillRealistic();
    const auto& root = *Infrastructure::Durnel::Durnel::RootAttr();
    for (auto _ : state) {
        std::string bytes;
        root.SerializeToString(&bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PlainSerialiseRealisticTree)->Unit(benchmark::kMicrosecond);

// Reference: the synced write of the same bytes (file and folder fsync), once the main thread's.
void BM_FsyncRealisticTreeBytes(benchmark::State& state) {
    Bench bench;
    Bench::FillRealistic();
    const std::string bytes = Attr::SerializeRootAttr(*Infrastructure::Durnel::Durnel::RootAttr());
    const fs::path file = bench.Path().string() + ".reference";
    for (auto _ : state) engine::WriteFileAtomically(file, bytes, engine::Durability::Synced);
}
BENCHMARK(BM_FsyncRealisticTreeBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The writer's work on a snapshot before its write: the file's ordered bytes.
void BM_WriterOrdersRealisticSnapshot(benchmark::State& state) {
    Bench bench;
    Bench::FillRealistic();
    const std::string snapshot = Attr::SnapshotRootAttr(*Infrastructure::Durnel::Durnel::RootAttr());
    for (auto _ : state) benchmark::DoNotOptimize(Attr::SaveBytesOfSnapshot(snapshot));
}
BENCHMARK(BM_WriterOrdersRealisticSnapshot)->Unit(benchmark::kMicrosecond);

// A forced save, which waits for its write.
void BM_ForcedSaveRealisticTree(benchmark::State& state) {
    Bench bench;
    Bench::FillRealistic();
    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    for (auto _ : state) loop.SaveSync("bench", true);
}
BENCHMARK(BM_ForcedSaveRealisticTree)->Unit(benchmark::kMicrosecond)->UseRealTime();

// `entries` map entries over four maps (two keyed by number, one by text, the asset counts).
void FillEntries(int entries) {
    auto& root = *Durnel::RootAttr();
    auto& level = *root.mutable_level();
    auto& asset = *root.mutable_asset();
    auto& kv = *root.mutable_kvpairs();
    for (int i = 0; i < entries; ++i) {
        switch (i % 4) {
            case 0:
                (*level.mutable_per_level_cost())[i] = i * 3;
                break;
            case 1:
                (*level.mutable_per_level_revive())[i] = i % 3;
                break;
            case 2:
                (*asset.mutable_current_assets())[i] = i;
                break;
            default:
                (*kv.mutable_ints())["module_" + std::to_string(i)] = i;
                break;
        }
    }
}

void BM_SaveMainThreadByEntries(benchmark::State& state) {
    Bench bench;
    FillEntries(static_cast<int>(state.range(0)));
    const auto& root = *Infrastructure::Durnel::Durnel::RootAttr();
    // The reference, timed in the same run: a plain serialisation of the same tree.
    using Clock = std::chrono::steady_clock;
    int rounds = 0;
    const auto start = Clock::now();
    for (; rounds < 3 || Clock::now() - start < std::chrono::milliseconds(50); ++rounds) {
        std::string bytes;
        root.SerializeToString(&bytes);
        benchmark::DoNotOptimize(bytes);
    }
    const double plainUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    SaveOnMainThread(state);
    state.counters["plain_serialise_us"] = plainUs;
    state.counters["bytes"] = static_cast<double>(root.ByteSizeLong());
}
BENCHMARK(BM_SaveMainThreadByEntries)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
