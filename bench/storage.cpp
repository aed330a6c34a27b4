// The storage service: a "storage://" set on the main thread, a set followed by its journal
// row, and a snapshot of a 2 MB tree (whole, and its parts: serialising, encrypting, writing).
// The sweep of sets by field count and the snapshot each run beside a plain reference: the
// same value built in a plain hashed map, the same tree dumped as plain JSON.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "alloc_counter.h"
#include "core/logic/aes_string_crypto.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/key_path_tree.h"
#include "core/logic/storage/snapshot_file.h"
#include "core/logic/storage/storage_service.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Logic::Dictionary;
using Logic::List;
using Logic::Object;

// A fresh data folder, an engine, the boot and a loaded service; removed again at the end.
class Bench {
public:
    explicit Bench(std::int64_t rowsPerSave = 20) {
        engine::Debug::SetConsoleOutput(false);
        Logic::Boot::OnInit();
        boot_ = Logic::Pb::IBoot::GetInstance();
        service_ = std::make_shared<Logic::Storage::StorageService>((dir_ / "logic-storage").string());
        service_->AutoSaveRowCount() = rowsPerSave;
        ctx_ = service_->NewContext("bench");
        while (!service_->IsReady()) engine_.Tick(1 / 60.0);
    }
    ~Bench() {
        Flush();
        service_.reset();
        boot_.reset();
        Logic::Boot::ResetForTests();
    }

    void Set(const std::string& path, Object value) {
        boot_->Post(service_->Send(ctx_, "/set/" + path, std::move(value), Logic::Pb::IRouter::Done));
    }
    // Until every job queued so far has run.
    void Flush() {
        bool done = false;
        boot_->Post(service_->Send(ctx_, "/table/exec",
                                   Object(Dictionary{{"sql", "SELECT 1"}, {"args", List{}}}),
                                   [&done](const Object&, std::exception_ptr) { done = true; }));
        while (!done) engine_.Tick(1 / 60.0);
    }
    const fs::path& Dir() const { return dir_.Path(); }

private:
    engine::Engine engine_;
    corvane::testing::TempDir dir_{"storage-bench"};
    std::shared_ptr<Logic::Pb::IBoot> boot_;
    std::shared_ptr<Logic::Storage::StorageService> service_;
    std::shared_ptr<Logic::Pb::IRouteContext> ctx_;
};

Object SmallValue(std::int64_t i) {
    return Object(Dictionary{{"level", i}, {"stars", 3}, {"passed", true}});
}

// About 2 MB of JSON: 2,000 records of about 1 KB.
Object TwoMegabyteRoot() {
    Dictionary levels;
    const std::string text(960, 'x');
    for (int i = 0; i < 2000; ++i)
        levels.Set("l" + std::to_string(i),
                   Object(Dictionary{{"id", i}, {"score", i * 1.5}, {"note", text}}));
    return Object(std::move(levels));
}

// A record of `fields` members, as a feature's settings or a level's record would be.
Object FieldsValue(std::int64_t fields) {
    Dictionary value;
    for (std::int64_t f = 0; f < fields; ++f) value.Set("field" + std::to_string(f), f);
    return Object(std::move(value));
}

// The main thread's share of a set of a value of range(0) fields: time and allocations should
// grow with the field count, not with its square.
void BM_SetFields(benchmark::State& state) {
    Bench bench(1 << 30);
    const Object value = FieldsValue(state.range(0));
    long long before = g_allocations.load();
    for (auto _ : state) bench.Set("feature.settings", value);
    state.counters["allocs_per_set"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_field"] =
        state.counters["allocs_per_set"] / static_cast<double>(state.range(0));
}
// Each set queues a journal row, which the fixture drains at the end: few iterations.
BENCHMARK(BM_SetFields)->Arg(1)->Arg(10)->Arg(100)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetFields)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The reference: the same fields copied into a plain hashed map.
void BM_SetFieldsPlainMap(benchmark::State& state) {
    const Object value = FieldsValue(state.range(0));
    const Dictionary& fields = *value.As<Dictionary>();
    long long before = g_allocations.load();
    for (auto _ : state) {
        std::unordered_map<std::string, Object> map;
        for (const auto& entry : fields) map.emplace(entry.key, entry.value);
        benchmark::DoNotOptimize(map);
    }
    state.counters["allocs_per_set"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SetFieldsPlainMap)->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMicrosecond);

// The main thread's share of a set: routing, JSON, copy, tree write, event, queueing. The
// journal rows run behind it on the queue, which the fixture drains at the end.
void BM_SetOnMainThread(benchmark::State& state) {
    Bench bench(1 << 30);
    const std::string paths[] = {"progress.level", "progress.coins", "ui.tab", "ui.popup.seen"};
    std::int64_t i = 0;
    long long before = g_allocations.load();
    for (auto _ : state) {
        bench.Set(paths[i % 4], SmallValue(i));
        ++i;
    }
    state.counters["allocs_per_set"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SetOnMainThread)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A set and then its journal row on the disk (the row's transaction is flushed to the disk).
void BM_SetThenJournal(benchmark::State& state) {
    Bench bench(1 << 30);
    std::int64_t i = 0;
    for (auto _ : state) {
        bench.Set("progress.level", SmallValue(i++));
        bench.Flush();
    }
}
BENCHMARK(BM_SetThenJournal)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One row that triggers a snapshot of a 2 MB tree: the whole save on the queue.
void BM_SnapshotOf2MBTree(benchmark::State& state) {
    Bench bench(1);
    bench.Set("levels", TwoMegabyteRoot());
    bench.Flush();
    std::int64_t i = 0;
    for (auto _ : state) {
        bench.Set("progress.level", SmallValue(i++));
        bench.Flush();
    }
    state.counters["snapshot_bytes"] = static_cast<double>(fs::file_size(bench.Dir() / "logic-storage.json"));
}
BENCHMARK(BM_SnapshotOf2MBTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the same tree as a plain JSON document, dumped.
void BM_PlainJsonDump2MB(benchmark::State& state) {
    nlohmann::json levels = nlohmann::json::object();
    const std::string text(960, 'x');
    for (int i = 0; i < 2000; ++i)
        levels["l" + std::to_string(i)] = {{"id", i}, {"score", i * 1.5}, {"note", text}};
    const nlohmann::json document = {{"id", 1}, {"root", {{"levels", std::move(levels)}}}};
    std::size_t bytes = 0;
    for (auto _ : state) bytes = document.dump().size();
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PlainJsonDump2MB)->Unit(benchmark::kMillisecond);

// The same save's parts, one by one.
void BM_SnapshotJson2MB(benchmark::State& state) {
    Logic::Storage::KeyPathTree tree;
    tree.AddValue(std::vector<std::string>{"levels"}, TwoMegabyteRoot());
    std::size_t bytes = 0;
    for (auto _ : state) bytes = tree.SnapshotJson(1).size();
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_SnapshotJson2MB)->Unit(benchmark::kMillisecond);

// What a save holds the tree lock for (a copy of the tree), and what a get of the whole tree costs.
void BM_CopyOf2MBTree(benchmark::State& state) {
    Logic::Storage::KeyPathTree tree;
    tree.AddValue(std::vector<std::string>{"levels"}, TwoMegabyteRoot());
    for (auto _ : state) benchmark::DoNotOptimize(tree.Get({}));
}
BENCHMARK(BM_CopyOf2MBTree)->Unit(benchmark::kMillisecond);

void BM_Encrypt2MB(benchmark::State& state) {
    Logic::Storage::KeyPathTree tree;
    tree.AddValue(std::vector<std::string>{"levels"}, TwoMegabyteRoot());
    const std::string json = tree.SnapshotJson(1);
    auto codec = Logic::AesStringCrypto::Default();
    for (auto _ : state) benchmark::DoNotOptimize(codec->Encrypt(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(json.size()) * state.iterations());
}
BENCHMARK(BM_Encrypt2MB)->Unit(benchmark::kMillisecond);

void BM_WriteSnapshotFile2MB(benchmark::State& state) {
    const corvane::testing::TempDir dir{"storage-bench"};
    Logic::Storage::KeyPathTree tree;
    tree.AddValue(std::vector<std::string>{"levels"}, TwoMegabyteRoot());
    const std::string text = Logic::AesStringCrypto::Default()->Encrypt(tree.SnapshotJson(1));
    for (auto _ : state) Logic::Storage::WriteSnapshotFile(dir / "logic-storage.json", text);
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_WriteSnapshotFile2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
