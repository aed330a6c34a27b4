// Push and pop of a pooled popup: the pool hands back the finished popup, which runs its whole
// lifecycle again (init, show with its content pop and cover fade started, draw order, input
// layers, listeners) and is closed and pooled again. A popup with a content panel, a cover and
// three inner canvases, as a small dialog has.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/pattern/type_name.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"

namespace {

using Corvane::Home::Popup::PopupManager;

class BenchPopup final : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {};

class Provider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info&) override { return "BenchPopup.view"; }
    bool IsAddressable(const std::type_info&) override { return true; }
};

engine::GameObject* MakePopup(const std::string&, bool, engine::GameObject* parent) {
    auto* root = engine::ui::RectTransform::Create("BenchPopup", parent)->GetGameObject();
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* popup = root->AddComponent<BenchPopup>();
    auto* cover = engine::ui::RectTransform::Create("Cover", root)->GetGameObject();
    popup->cover = cover->AddComponent<engine::ui::Image>();
    auto* content = engine::ui::RectTransform::Create("Content", root)->GetGameObject();
    content->AddComponent<engine::ui::Image>();
    popup->contentTransform = content->GetTransform();
    for (int i = 0; i < 3; ++i)
        engine::ui::RectTransform::Create("Part" + std::to_string(i), content)
            ->GetGameObject()
            ->AddComponent<engine::ui::Canvas>();
    return root;
}

void BM_PushAndPopPooledPopup(benchmark::State& state) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    {
        engine::Engine engine;
        auto& popups = PopupManager::Instance();
        popups.Init({std::make_shared<Provider>()});
        popups.SetTemplateLoader(&MakePopup);
        popups.PreloadPopup<BenchPopup>();
        for (auto _ : state) {
            auto* popup = popups.Push<BenchPopup>();
            benchmark::DoNotOptimize(popup);
            popups.Pop<BenchPopup>();
            // The show's tweens would otherwise pile up between frames.
            engine::tween::Tweens::Clear();
        }
        state.counters["pool"] = static_cast<double>(popups.PoolCount());
        engine::tween::Tweens::Clear();
    }
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}
BENCHMARK(BM_PushAndPopPooledPopup);

}  // namespace

BENCHMARK_MAIN();
