// One frame of the play screen on a 300-tile board (three layers of 100) while tiles fly into the
// tray and matches of three animate: the play scene opened as the game opens it, a tap whenever
// fewer than two replays run, headless and in a window. The taps themselves (the board model's
// pass) are left out of the timing; the frames they start are timed. Each runs twice: with the
// canvas keeping its walk of the hierarchy between changes, and beside it (FullWalk) the
// reference that walks the whole hierarchy at every canvas update. The sprites come from one
// shared page, as the packaged atlas gives them. Aims: under 0.4 ms headless and under 6 ms of
// CPU in a window.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "board/data/level_save_data.h"
#include "board/data/level_template_codec.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/hierarchy_version.h"
#include "engine/ui/draw_list_walk.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/window/window_renderer.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/loading/level_template_files.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace {

using namespace playscene;

constexpr const char* kTemplate = "bench_300";

// Sprites cut from one shared page, as the packaged tile atlas serves them, so that the window
// draws the board in a few batches as the game does (the play tests' shelf gives every sprite a
// texture of its own, one batch each).
class AtlasShelf final : public ArtCore::IArtAssetsService {
public:
    bool IsSupport(const ArtCore::ArtAssetType&, const std::string&) override { return true; }
    bool Has(const ArtCore::ArtAssetType&, const std::string&) override { return false; }
    engine::Routine Get(const ArtCore::ArtAssetType&, Context, std::string key, Progress, AssetResult result,
                        engine::GameObject*) override {
        auto& sprite = sprites_[key];
        if (!sprite) {
            const auto at = static_cast<float>(2 * (sprites_.size() % 64));
            sprite =
                engine::ui::Sprite::Create(page_, engine::ui::Rect{at, 0, 2, 2}, {0.5f, 0.5f}, 100, {}, key);
        }
        result(ArtCore::ArtAsset(sprite), nullptr);
        co_return;
    }
    engine::Routine Load(const ArtCore::ArtAssetType&, Context, std::string, Progress, LoadResult) override {
        co_return;
    }

private:
    std::shared_ptr<engine::ui::Texture2D> page_ =
        std::make_shared<engine::ui::Texture2D>(128, 2, "bench_atlas");
    std::map<std::string, std::shared_ptr<engine::ui::Sprite>> sprites_;
};

// 100 tiles a layer on a 10 x 10 grid, each layer shifted by half a tile from the one below.
void WriteBoard(const Corvane::Config::BoardModelsPtr& models) {
    Corvane::Persist::LevelSaveData record;
    record.Version = 1;
    record.TemplateId = kTemplate;
    record.LevelWidth = 21;
    record.LevelHeight = 21;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                record.LevelData.push_back(
                    std::make_shared<Corvane::Data::TileData>(2 * x + z % 2, 2 * y + z % 2, z, -10, models));
    corvane::testing::WriteFile(
        Corvane::Persist::LevelTemplateFiles::GetDiskFullPathWithTemplateId(kTemplate),
        Corvane::Persist::LevelTemplateCodec::Encode(record));
}

// Level 1's row with the 300-tile template in place of its own; none without the row.
std::shared_ptr<Corvane::Home::Level::LevelInfo> BenchLevel() {
    for (const auto& r : *Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigLevelRawMeta>()) {
        if (r->LevelId != "L1") continue;
        Corvane::Config::ConfigLevelRawMeta row = *r;
        row.LevelId = "L_bench_300";
        row.TemplateId = kTemplate;
        auto bench = std::make_shared<Corvane::Home::Level::LevelInfo>();
        bench->PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
        return bench;
    }
    return nullptr;
}

void RunFrames(benchmark::State& state, engine::Engine& engine, bool keptWalk,
               const engine::WindowRenderer* window = nullptr) {
    engine::ui::SetCachedDrawList(keptWalk);
    const corvane::testing::TempDir data{"play_frame_bench"};
    engine::AppPaths::SetDataPath(data.Path());
    PlaySceneHarness play(engine);
    struct Shelf {
        std::shared_ptr<ArtCore::IArtAssetsService> fixture = ArtCore::IArtAssetsService::Instance();
        Shelf() { ArtCore::IArtAssetsService::Instance(std::make_shared<AtlasShelf>()); }
        ~Shelf() { ArtCore::IArtAssetsService::Instance(fixture); }
    } shelf;
    WriteBoard(Corvane::Config::PackagedModelSource::LoadModels()->WithClientTiles());
    Corvane::Home::Level::GamePlayer::SetLevelInfo(BenchLevel());
    engine.Scenes().LoadScene(Corvane::Launch::GameSceneBuildName);
    for (int i = 0; i < 300 && play.entered_ == 0; ++i) engine.Tick(1.0 / 60.0);
    if (play.entered_ != 1 || play.enterError_ || play.BoardTiles().size() != 300) {
        state.SkipWithError("the 300-tile board did not open");
        return;
    }
    play.view_ = engine.Scenes().ActiveScene()->FindRoot("CoreplayView")->GetComponent<GamePlayerView>();
    for (int i = 0; i < 240; ++i) engine.Tick(1.0 / 60.0);
    std::int64_t taps = 0, changed = 0, draws = 0;
    auto version = engine::HierarchyVersion();
    for (auto _ : state) {
        if (play.view_->RunningReplays() < 2 && play.Game().GetPartStatus() == PartStatus::OnGoing) {
            state.PauseTiming();
            if (auto tile = play.NextTile(false)) {
                play.view_->OnTileClick(tile);
                ++taps;
            }
            state.ResumeTiming();
        }
        engine.Tick(1.0 / 60.0);
        if (window) draws += static_cast<std::int64_t>(window->LastDrawCount());
        if (engine::HierarchyVersion() != version) ++changed;
        version = engine::HierarchyVersion();
    }
    state.counters["taps"] = static_cast<double>(taps);
    // Frames whose hierarchy changed, so the kept walk was walked again.
    state.counters["changed_frames"] = static_cast<double>(changed);
    if (window)
        state.counters["draws_per_frame"] =
            static_cast<double>(draws) / static_cast<double>(state.iterations());
    state.counters["tiles_left"] = static_cast<double>(play.BoardTiles().size());
}

void PlayFrameHeadless(benchmark::State& state, bool keptWalk) {
    engine::ui::Screen::SetSize(720, 1280);
    engine::Engine engine;
    RunFrames(state, engine, keptWalk);
    engine::ui::Screen::Reset();
}
void BM_PlayFrameHeadless(benchmark::State& state) {
    PlayFrameHeadless(state, true);
}
void BM_PlayFrameHeadlessFullWalk(benchmark::State& state) {
    PlayFrameHeadless(state, false);
}
BENCHMARK(BM_PlayFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_PlayFrameHeadlessFullWalk)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void PlayFrameWindow(benchmark::State& state, bool keptWalk) {
    engine::Engine engine;
    std::string why;
    engine::WindowOptions options;
    options.width = 360;
    options.height = 640;
    auto window = engine::WindowRenderer::TryOpen(options, &why);
    if (!window) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    const auto* drawn = window.get();
    engine.SetRenderer(std::move(window));
    RunFrames(state, engine, keptWalk, drawn);
    engine::ui::Screen::Reset();
}
void BM_PlayFrameWindow(benchmark::State& state) {
    PlayFrameWindow(state, true);
}
void BM_PlayFrameWindowFullWalk(benchmark::State& state) {
    PlayFrameWindow(state, false);
}
// CPU time is the figure: the window's present may wait for the display.
BENCHMARK(BM_PlayFrameWindow)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_PlayFrameWindowFullWalk)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
