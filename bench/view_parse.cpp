// Reading the two largest views the launch reads (the shop page and the home scene) into view
// assets, beside the reference of the same bytes parsed into a JSON document alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/ui/view/view_asset.h"
#include "testing/child_process.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins whenever it is set, even to an empty value.
fs::path Content() {
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR")) return dir;
    return corvane::testing::BesideThisProgram("../content");
}

// A file that cannot be opened gives an empty string, which Run reports as a missing view. Binary
// mode keeps the byte count equal to the file's size for the throughput figure.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The benchmarks' Arg values index this list, so its order and their arguments change together.
const char* const kViews[] = {
    "Catalog/Packages/art.addressable.image/Assets/Prefab/IAP/TeamIAPShopPage.view",
    "Catalog/Packages/art.team/Assets/UI/Addressable/Prefab/TeamHomeScene.scene",
};

// The file is read once, before timing starts. The parsed result is a temporary that dies within
// each iteration, so its destruction is timed along with the parse.
template <class Parse>
void Run(benchmark::State& state, Parse parse) {
    const std::string text = Read(Content() / kViews[state.range(0)]);
    if (text.empty()) {
        state.SkipWithError("the view is not in the content folder");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(fs::path(kViews[state.range(0)]).filename().string());
}

void BM_ParseViewAsset(benchmark::State& state) {
    Run(state, [](const std::string& text) { return engine::view::ViewAsset::Parse(text, "bench"); });
}
BENCHMARK(BM_ParseViewAsset)->Arg(0)->Arg(1);

// Takes the same path through Run, so the gap to BM_ParseViewAsset is the cost beyond plain JSON
// parsing.
void BM_ParseViewJsonReference(benchmark::State& state) {
    Run(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(BM_ParseViewJsonReference)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
