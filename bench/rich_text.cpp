// The rich-text markup of labels, whose texts come from downloaded tables: a text of 20,000
// "<b>" tags that are never closed followed by 80,000 characters, which must parse in time linear
// in its length. Bytes per second are the marked-up text.
#include "engine/ui/rich_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void BM_ParseUnclosedTags(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<b>";
    text += std::string(80000, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::ParseRichText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseUnclosedTags)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
