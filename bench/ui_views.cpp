// A view of 50 bound labels: opening it under a logic (instantiate, wake-step bindings, opening
// data) and closing it (destruction at the end of a frame), and one data change that updates all
// 50 bindings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/app.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/art_prefab.h"

namespace {

constexpr int kLabels = 50;

// Binds every label to "{data.value}", as a generated view binds its targets in its wake step.
class BenchView : public ArtCore::ArtPrefab {
public:
    // Filled from the asset's "labels" field by the reader that World registers; Awake walks it,
    // so it has to be filled by then.
    std::vector<engine::Ref<engine::ui::Text>> valueSetText;

protected:
    // Each label gets a binding of its own with a single target, which gives 50 bindings to update
    // instead of one binding with 50 targets.
    void Awake() override {
        for (auto& label : valueSetText)
            UseStateSetText("{data.value}", {label},
                            [](const ArtCore::ContextPtr&, const std::string&) { return true; }, {});
        ArtPrefab::Awake();
    }
};

// Builds the view as JSON text. Each id, "l0" to "l49", is written twice: on its Text component
// and in the "labels" references of BenchView, and the two must match for the reference to
// resolve. The comma goes before every entry but the first.
std::string BenchAsset() {
    std::string children, refs;
    for (int i = 0; i < kLabels; ++i) {
        const std::string id = "l" + std::to_string(i);
        children += std::string(i ? "," : "") + R"({"name": ")" + id +
                    R"(", "rect": {}, "components": [{"type": "Text", "id": ")" + id + R"("}]})";
        refs += std::string(i ? "," : "") + R"({"ref": ")" + id + R"("})";
    }
    return R"({"format": 1, "root": {"name": "Bench", "rect": {}, "components": [{"type": "UiLogic"},
      {"type": "BenchView", "fields": {"labels": [)" +
           refs + R"(]}}], "children": [)" + children + "]}}";
}

// The engine is a member, so it exists before the constructor body runs and is destroyed only
// after the destructor body, which keeps it alive through all the resets.
struct World {
    World() {
        Logic::Boot::OnInit();
        Logic::Ui::RegisterUiLogicComponents();
        engine::view::ComponentRegistry::Register<BenchView>(
            "BenchView", [](engine::Component& component, const engine::view::ComponentFields& fields) {
                // A component of the wrong type throws here, while a reference that is not a Text
                // becomes a null entry in the list.
                auto& view = dynamic_cast<BenchView&>(component);
                for (auto* c : fields.Refs("labels"))
                    view.valueSetText.emplace_back(dynamic_cast<engine::ui::Text*>(c));
            });
        auto* root = engine::GameObject::Create("root");
        opener = root->AddComponent<Logic::Ui::UiLogic>();
        opener->prefab.push_back({"Bench", engine::view::ViewAsset::Parse(BenchAsset(), "Bench.view")});
        engine.RunFrames(2);
        ctx = ArtCore::ArtOpenContext::Make(Logic::Pb::IBoot::GetInstance()->NewContext("bench"));
    }
    ~World() {
        // The context came from the boot singleton, so it is released before that is reset.
        ctx.reset();
        engine::view::ComponentRegistry::ResetForTests();
        Logic::Ui::UiLogic::ResetForTests();
        Logic::Boot::ResetForTests();
    }
    // Creates the object first and then opens it with its data. The dictionary ends up under
    // "data", so a value of 7 is what "{data.value}" reads. The caller destroys the view's object.
    BenchView* OpenView(int value) {
        engine::GameObject* object = opener->CreatePrefab("Bench");
        opener->OpenPrefab(ctx, *object, Logic::Object(Logic::Dictionary{{"value", Logic::Object(value)}}));
        return object->GetComponent<BenchView>();
    }

    engine::Engine engine;
    Logic::Ui::UiLogic* opener = nullptr;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
};

void BM_OpenAndCloseViewOf50Bindings(benchmark::State& state) {
    World world;
    int value = 0;
    for (auto _ : state) {
        BenchView* view = world.OpenView(++value);
        engine::Object::Destroy(view->GetGameObject());
        // The tick carries out the destruction; without it closed views would pile up from one
        // iteration to the next and closing would go unmeasured.
        world.engine.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_OpenAndCloseViewOf50Bindings);

void BM_OneChangeUpdates50Bindings(benchmark::State& state) {
    World world;
    BenchView* view = world.OpenView(0);
    // Keeps work left over from the opening out of the timed loop.
    world.engine.RunFrames(2);
    auto data = view->Data();
    auto ctx = world.ctx;
    int value = 0;
    for (auto _ : state) data->SetAndChange(ctx, {"data", "value"}, Logic::Object(++value));
    // No frame runs between the last write and this check, so the labels must be updated within
    // SetAndChange itself. After 1,000 iterations the first label has to read "1000".
    if (view->valueSetText.front()->GetText() != std::to_string(value))
        state.SkipWithError("labels not updated");
}
BENCHMARK(BM_OneChangeUpdates50Bindings);

}  // namespace

BENCHMARK_MAIN();
