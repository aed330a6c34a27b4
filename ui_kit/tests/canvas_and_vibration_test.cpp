// A canvas sorted by the sorting groups above it, and the vibration triggers of animation
// events and particle systems, as view assets carry them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/platform/haptics.h"
#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "testing/log_capture.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/components/ui_canvas_layer_helper.h"
#include "ui_kit/components/ui_kit_components.h"
#include "ui_kit/components/ui_vibration.h"

namespace {

using engine::GameObject;
using Infrastructure::Component::UiCanvasLayerHelper;
using Infrastructure::Vibration::VibrationManager;
using Infrastructure::Vibration::VibrationUtil;

TEST(UiCanvasLayerHelperTest, TheHighestSortingGroupGivesTheLayerAndEachEnableAddsItsOrder) {
    corvane::testing::LogCapture log;
    engine::Engine engine;
    // The layer names have to be known before the view below is built, because its canvases refer
    // to them by name.
    engine::ui::Canvas::SetSortingLayers({"Default", "Ui", "Top"});
    // Registered before parsing, so that the view's "UiCanvasLayerHelper" type can be turned into
    // a component.
    Infrastructure::Component::RegisterUiKitComponents();
    // Four nested objects: Screen (Ui, 10), Popup with its own sorting (Top, 5), Plain with a
    // canvas that does not override, and Effect with order 3, whose helper points at its own
    // canvas by id.
    GameObject* root = engine::view::ViewAsset::Parse(R"({"format": 1, "root": {"name": "Screen", "rect": {},
        "components": [{"type": "Canvas", "fields": {"sortingLayerName": "Ui", "sortingOrder": 10}}],
        "children": [{"name": "Popup", "rect": {}, "components": [
            {"type": "Canvas", "fields": {"overrideSorting": true, "sortingLayerName": "Top", "sortingOrder": 5}}],
          "children": [{"name": "Plain", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Effect", "rect": {}, "components": [
              {"type": "Canvas", "id": "effect", "fields": {"overrideSorting": true, "sortingOrder": 3}},
              {"type": "UiCanvasLayerHelper", "fields": {"canvas": {"ref": "effect"}}}]}]}]}]}})",
                                                      "Screen.view")
                           ->Instantiate(nullptr);
    GameObject* effect = root->FindChild("Popup")->FindChild("Plain")->FindChild("Effect");
    auto* canvas = effect->GetComponent<engine::ui::Canvas>();
    // Popup is the nearer group and would give "Top" and 3 + 5 = 8. The outermost one, Screen, is
    // used instead, which gives "Ui" and 3 + 10 = 13.
    EXPECT_EQ(canvas->SortingLayerName(), "Ui") << "the group highest up decides";
    EXPECT_EQ(canvas->SortingOrder(), 13) << "its own order plus the deciding group's";

    effect->SetActive(false);
    effect->SetActive(true);
    // The sum is written back to the canvas, so each enable adds again: 13 + 10 = 23.
    EXPECT_EQ(canvas->SortingOrder(), 23) << "a new enable starts from the order set before";
    engine::view::ComponentRegistry::ResetForTests();
}

// Both kinds of trigger are checked by what reaches a recording haptics service. The manager is
// set up with presets 4 and 7, and 7 is the strong one that the tests expect.
class VibrationTriggers : public ::testing::Test {
protected:
    VibrationTriggers() {
        QxFramework::CoroutineUtil::ResetForTests();
        VibrationManager::ResetForTests();
        // The recorder goes in before the manager is initialised, so that nothing reaches another
        // service.
        engine::Haptics::SetService(haptics);
        VibrationManager::Instance().Init(true, "setting_vibration_init_status", 4, 7);
        Infrastructure::Component::RegisterUiKitComponents();
    }
    ~VibrationTriggers() override {
        engine::view::ComponentRegistry::ResetForTests();
        VibrationManager::ResetForTests();
        // The default presets belong to VibrationUtil and not to the manager, so they are put back
        // separately.
        VibrationUtil::SetDefaultPresetType(-1, -1);
        QxFramework::CoroutineUtil::ResetForTests();
        engine::Haptics::SetService(nullptr);
    }

    // An animator whose one clip fires `event` 0.1 s in.
    static void Shake(GameObject* object, const char* event) {
        using namespace engine::anim;
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "shake";
        clip->length = 0.5f;
        clip->events.push_back({0.1f, event, ""});
        AnimatorState state;
        state.name = "shake";
        state.nameHash = StringToHash("shake");
        // The full path is the layer's name, a dot and the state's name. It must agree with the
        // layer name set below.
        state.fullPathHash = StringToHash("Base Layer.shake");
        state.clip = clip;
        AnimatorLayer layer;
        layer.name = "Base Layer";
        layer.nameHash = StringToHash(layer.name);
        layer.states.push_back(state);
        auto controller = std::make_shared<AnimatorController>();
        controller->layers.push_back(std::move(layer));
        // The object must already have an Animator; the pointer is used without a check.
        object->GetComponent<Animator>()->SetController(controller);
    }
    // Takes the inside of a JSON array, one or more component objects separated by commas. Their
    // types must be registered, which the constructor does.
    GameObject* Make(const std::string& components) {
        return engine::view::ViewAsset::Parse(
                   R"({"format": 1, "root": {"name": "Fx", "components": [)" + components + "]}}", "Fx.view")
            ->Instantiate(nullptr);
    }
    std::size_t Played() const { return haptics->Played().size(); }
    // Valid only after something has played, since the last element of an empty list is read
    // otherwise. The tests therefore assert the count first.
    int LastPreset() const { return haptics->Played().back().preset; }

    // The log capture comes before the engine, so it is still there while the engine is torn down.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<engine::ScriptedHapticsService> haptics =
        std::make_shared<engine::ScriptedHapticsService>();
};

TEST_F(VibrationTriggers, AnAnimationEventPlaysTheStrongPresetAtOnceOrAfterTheDelay) {
    GameObject* now = Make(R"({"type": "Animator"}, {"type": "UiVibration"})");
    Shake(now, "CallHaptic");
    // Enough frames to pass the event at 0.1 s.
    engine.RunFrames(12);
    ASSERT_EQ(Played(), 1u);
    EXPECT_EQ(LastPreset(), 7) << "the strong preset, whatever the event says";

    GameObject* later =
        Make(R"({"type": "Animator"}, {"type": "UiVibrationWithDelay", "fields": {"delay": 0.5}})");
    // The event comes at 0.1 s and the delay adds 0.5 s, so the feedback is due about 0.6 s in:
    // after the first 12 frames but within the 30 that follow. The total of 2 also shows that the
    // first object did not fire again.
    Shake(later, "CallHapticWithDelay");
    engine.RunFrames(12);
    EXPECT_EQ(Played(), 1u) << "not yet";
    engine.RunFrames(30);
    ASSERT_EQ(Played(), 2u);
    EXPECT_EQ(LastPreset(), 7);
}

TEST_F(VibrationTriggers, AParticleSystemThatStopsPlaysTheStrongPresetUnlessVibrationIsOff) {
    GameObject* fx = GameObject::Create("Fx");
    auto* ps = fx->AddComponent<engine::fx::ParticleSystem>();
    // Particles are emitted for 0.1 s and live exactly 0.2 s, so the system is finished after at
    // most 0.3 s.
    ps->Main().duration = 0.1f;
    ps->Main().loop = false;
    ps->Main().playOnAwake = false;
    ps->Main().startLifetime = {0.2f, 0.2f};
    fx->AddComponent<Infrastructure::Component::UiVibrationParticle>();
    // One frame runs before Play, so the vibration component is already active when the system
    // starts. Play on awake is off for the same reason.
    engine.RunFrames(1);
    ps->Play();
    engine.RunFrames(5);
    EXPECT_EQ(Played(), 0u) << "still playing";
    engine.RunFrames(30);
    // Many frames pass after the stop, so a trigger that fired on every stopped frame would give a
    // higher count.
    ASSERT_EQ(Played(), 1u) << "once, when it stopped";
    EXPECT_EQ(LastPreset(), 7);

    // Only the first argument differs from the constructor's call. The second run below would
    // bring the count to 2 if vibration were still on.
    VibrationManager::Instance().Init(false, "setting_vibration_init_status", 4, 7);
    ps->Play();
    engine.RunFrames(40);
    EXPECT_EQ(Played(), 1u) << "switched off, nothing vibrates";
}

}  // namespace
