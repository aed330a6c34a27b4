// A feature module's record saved by its AutoSaver into the player state's key-value bytes, with
// the store's save that follows: the main thread's part (the record serialised and written into
// the tree, the tree's snapshot handed to the writer), and a save that waits for its write. For
// records of 1 KB and 100 KB, in a realistic tree of 20 other module records of 500 bytes.
#include <benchmark/benchmark.h>
#include <google/protobuf/wrappers.pb.h>

#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "modules/host/auto_saver.h"
#include "modules/host/tile_durnel.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::ServerData::Durnel;

class NoActions : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {}
};

class BlobRecord : public ZurTile::DataSave::ProtoRecord<google::protobuf::BytesValue> {
public:
    void Init() override {}
};

class BlobSaver : public ZurTile::DataSave::AutoSaver<BlobRecord> {
public:
    std::string SaveKey() const override { return "ZurKey_Bench"; }
};

class Bench {
public:
    explicit Bench(std::size_t recordBytes) {
        engine::Debug::SetConsoleOutput(false);
        Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (dir_.Path() / Durnel::KSaveFileName).string();
        config.RootAttrType = Durnel::RootAttrType();
        config.ActionCollectionType = [] { return std::make_unique<NoActions>(); };
        store_.Init(config, nullptr);
        auto& kv = *Durnel::RootAttr()->mutable_kvpairs();
        for (int m = 0; m < 20; ++m)
            (*kv.mutable_bytes())["module_" + std::to_string(m)] = std::string(500, 'b');
        durnel_ = std::make_unique<Corvane::Launch::Modules::TileDurnel>();
        saver_ = engine::GameObject::Create("saver")->AddComponent<BlobSaver>();
        saver_->Init(
            [this](const std::string& key) { return durnel_->LoadBytes(key); },
            [this](const std::string& key, const std::string& bytes) { durnel_->SaveBytes(key, bytes); });
        saver_->Record().Data.set_value(std::string(recordBytes, 'r'));
    }
    ~Bench() {
        durnel_.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    // The record changed and marked, then the frame's save check.
    void WriteRecord(int round) {
        (*saver_->Record().Data.mutable_value())[0] = static_cast<char>('a' + round % 26);
        saver_->Record().MarkDirty();
        saver_->LateUpdate();
    }

private:
    engine::Engine engine_;
    corvane::testing::TempDir dir_{"autosave-bench"};
    Durnel store_;
    std::unique_ptr<Corvane::Launch::Modules::TileDurnel> durnel_;
    BlobSaver* saver_ = nullptr;
};

void BM_AutoSaverWriteAndStepSaveMainThread(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)));
    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    int round = 0;
    for (auto _ : state) {
        bench.WriteRecord(++round);
        loop.Strategy()->ConditionalSave("bench");
    }
    loop.Strategy()->Handler().WaitIdle();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AutoSaverWriteAndStepSaveMainThread)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

void BM_AutoSaverWriteAndSaveToDisk(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)));
    auto& loop = Infrastructure::Durnel::DurnelLoopThread::Instance();
    int round = 0;
    for (auto _ : state) {
        bench.WriteRecord(++round);
        loop.SaveSync("bench", true);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AutoSaverWriteAndSaveToDisk)
    ->Arg(1024)
    ->Arg(100 * 1024)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The record's own part: serialised and written into the tree, no save.
void BM_AutoSaverWriteOnly(benchmark::State& state) {
    Bench bench(static_cast<std::size_t>(state.range(0)));
    int round = 0;
    for (auto _ : state) bench.WriteRecord(++round);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AutoSaverWriteOnly)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
