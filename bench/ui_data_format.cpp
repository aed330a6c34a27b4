// The view data tree under load: one change announced to 100 bound labels, each of which
// re-evaluates its format, and one format with three converters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"

namespace {

using Logic::Object;
using Logic::Data::ContextPtr;
using Logic::Data::DataFormat;
using Logic::Data::DataObserver;
using Logic::Data::IDataObserver;
using Logic::Data::KeyPath;
using Logic::Data::OnDataObserver;

// A label bound to one field of the player: its format and the text it last showed.
struct Label {
    explicit Label(int i) : format("Level {player.field" + std::to_string(i) + ":add(1)}") {}
    DataFormat format;
    std::string text;
};

// The change of "player" reaches the 100 subscriptions below it.
void BM_ChangeToHundredLabels(benchmark::State& state) {
    auto app = std::make_shared<DataObserver>();
    DataObserver page;
    page.Parent(app);
    std::vector<std::unique_ptr<Label>> labels;
    for (int i = 0; i < 100; ++i) {
        app->Set({"player", "field" + std::to_string(i)}, i);
        auto label = std::make_unique<Label>(i);
        Label* bound = label.get();
        label->format.On(page,
                         OnDataObserver([bound](const ContextPtr&, IDataObserver& tree, const KeyPath&) {
                             Object value = bound->format.GetValue(tree);
                             bound->text = *value.As<std::string>();
                         }));
        labels.push_back(std::move(label));
    }
    const KeyPath changed{"player"};
    for (auto _ : state) {
        app->ChangeKeys(nullptr, changed);
        benchmark::DoNotOptimize(labels.back()->text.data());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ChangeToHundredLabels);

void BM_FormatWithThreeConverters(benchmark::State& state) {
    DataObserver tree;
    tree.Set({"item", "state"}, 1);
    tree.Set({"item", "name"}, "");
    DataFormat format("{item.state:add(1):label(lock,open,done):in(open,done)} {item.name:def(Guest)}");
    for (auto _ : state) {
        Object value = format.GetValue(tree);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FormatWithThreeConverters);

void BM_ParseFormat(benchmark::State& state) {
    for (auto _ : state) {
        DataFormat format("{item.state:add(1):label(lock,open,done):in(open,done)} {item.name:def(Guest)}");
        benchmark::DoNotOptimize(&format);
    }
}
BENCHMARK(BM_ParseFormat);

}  // namespace

BENCHMARK_MAIN();
