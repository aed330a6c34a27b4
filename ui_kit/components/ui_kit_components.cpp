/*
 * Connects the UI components to the view loader: each registration pairs a type name with a
 * function that copies named fields from view data into a component of that type. The functions
 * only assign members and leave lookups and subscriptions to the components' own Awake, Start or
 * Init. RegisterUiKitComponents also installs two shared services, the default icon sheet for
 * texts and the click mask for tables.
 */
#include "ui_kit/components/ui_kit_components.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/components/animator_callback.h"
#include "ui_kit/components/circle_progress.h"
#include "ui_kit/components/particle_callback.h"
#include "ui_kit/components/progress_bar.h"
#include "ui_kit/components/sprite_renderer_group.h"
#include "ui_kit/components/text_icons.h"
#include "ui_kit/components/ui_button.h"
#include "ui_kit/components/ui_canvas_layer_helper.h"
#include "ui_kit/components/ui_input_field.h"
#include "ui_kit/components/ui_label_point.h"
#include "ui_kit/components/ui_vibration.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/empty4_raycast.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/ui_table_view.h"

namespace Infrastructure::Component {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::TransformOf;

void ApplyUiButton(engine::Component& c, const ComponentFields& f) {
    // The cast is unchecked, here and in the functions below; it holds because
    // RegisterUiKitComponents registers each function with the very type it casts to.
    auto& b = static_cast<UiButton&>(c);
    b.needDefaultAnimation = f.Bool("needDefaultAnimation", true);
    b.needButtonClickSound = f.Bool("needButtonClickSound", true);
    // A null result is a valid setting: the button then scales its own transform.
    b.aniTransform = TransformOf(f, "aniTransform");
    // The fallback repeats the member's initial value in the header, so a change of default has to
    // be made in both places.
    b.onClickReducedScale = static_cast<float>(f.Number("onClickReducedScale", 0.95));
}

void ApplyCircleProgress(engine::Component& c, const ComponentFields& f) {
    auto& p = static_cast<CircleProgress&>(c);
    p.progress = f.RefAs<engine::ui::Image>("progress");
    p.lightTransform = TransformOf(f, "lightTransform");
    // This fallback, too, mirrors the header's initial value, 44.
    p.progressFrame = static_cast<float>(f.Number("progressFrame", 44));
}

void ApplySpriteRendererGroup(engine::Component& c, const ComponentFields& f) {
    auto& g = static_cast<SpriteRendererGroup&>(c);
    for (engine::Component* r : f.Refs("spriteRenderers"))
        if (auto* image = dynamic_cast<engine::ui::Image*>(r)) g.spriteRenderers.emplace_back(image);
    for (engine::Component* r : f.Refs("textMeshes"))
        if (auto* text = dynamic_cast<engine::ui::Text*>(r)) g.textMeshes.emplace_back(text);
}

void ApplyUiLabelPoint(engine::Component& c, const ComponentFields& f) {
    auto& p = static_cast<UiLabelPoint&>(c);
    p.greenText = f.RefAs<engine::ui::Text>("greenText");
    p.redText = f.RefAs<engine::ui::Text>("redText");
    p.greenGo = f.RefObject("greenGo");
    p.redGo = f.RefObject("redGo");
}

void ApplyParticleCallback(engine::Component& c, const ComponentFields& f) {
    // May leave ps null, in which case Awake takes the particle system on the component's own
    // object.
    static_cast<Particles::ParticleCallback&>(c).ps = f.RefAs<engine::fx::ParticleSystem>("ps");
}

void ApplyParticleView(engine::Component& c, const ComponentFields& f) {
    // Without a reference the view's Play calls back at once instead of waiting for a stop.
    static_cast<Particles::ParticleView&>(c).particleCallback =
        f.RefAs<Particles::ParticleCallback>("particleCallback");
}

void ApplyStateParticleView(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<Particles::StateParticleView&>(c);
    // A reference of the wrong type is kept as a null entry, because the position in the list is
    // the state number. If entry 1 of three were dropped, state 2 would play nothing and state 1
    // the wrong effect; StateParticleView::Play checks for the null instead.
    for (engine::Component* r : f.Refs("particleCallback"))
        v.particleCallback.push_back(dynamic_cast<Particles::ParticleCallback*>(r));
}

void ApplyParticleControl(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<Particles::ParticleControl&>(c);
    // Here the position carries no meaning, as all systems start together, so unusable entries can
    // be left out.
    for (engine::Component* r : f.Refs("particleSystems"))
        if (auto* ps = dynamic_cast<engine::fx::ParticleSystem*>(r)) v.particleSystems.push_back(ps);
}

void ApplyProgressBar(engine::Component& c, const ComponentFields& f) {
    auto& b = static_cast<Progress::ProgressBar&>(c);
    // The bar needs a RectTransform to be sized; a plain transform gives null, and SetBarProgress
    // then leaves the width alone and still updates the label.
    b.bg = dynamic_cast<engine::ui::RectTransform*>(TransformOf(f, "bg"));
    b.fg = dynamic_cast<engine::ui::RectTransform*>(TransformOf(f, "fg"));
    b.progressText = f.RefAs<engine::ui::Text>("progressText");
}

void ApplyUiInputField(engine::Component& c, const ComponentFields& f) {
    auto& i = static_cast<InputField::UiInputField&>(c);
    i.inputField = f.RefAs<engine::ui::InputField>("inputField");
    i.placeholderText = f.RefAs<engine::ui::Text>("placeholderText");
    // Limit and validator are only stored here and take effect when the owner calls Init on the
    // field.
    i.maxCharCount = f.Int("maxCharCount");
    // Any text other than "Name", an empty one included, selects no validator.
    i.validatorEnum = f.String("validatorEnum") == "Name" ? InputField::InputValidatorEnum::Name
                                                          : InputField::InputValidatorEnum::None;
}

void ApplyAutoLayout(engine::Component& c, const ComponentFields& f) {
    auto& a = static_cast<Layout::AutoLayout&>(c);
    // Both a missing aspect and an unknown one end as Center: the first through this default, the
    // second through the last branch below.
    const std::string aspect = f.String("aspectType", "Center");
    a.aspectType = aspect == "AspectFit"    ? Layout::ViewAspectType::AspectFit
                   : aspect == "AspectFill" ? Layout::ViewAspectType::AspectFill
                                            : Layout::ViewAspectType::Center;
    a.isFixedTop = f.Bool("isFixedTop");
    a.isFixedBottom = f.Bool("isFixedBottom");
    a.isFixedCenter = f.Bool("isFixedCenter");
    // Falls back to 1, as parentScale does below, where the other numbers name no default of their
    // own.
    a.safeAreaTopOffset = static_cast<float>(f.Number("safeAreaTopOffset", 1));
    a.openSafeOffset = f.Bool("openSafeOffset");
    a.BottomOffsetEnable = f.Bool("BottomOffsetEnable");
    a.BottonOffset = static_cast<float>(f.Number("BottonOffset"));
    a.EnableFreeMode = f.Bool("EnableFreeMode");
    a.enableMinScreenRatio = f.Bool("enableMinScreenRatio");
    // The ratio is taken only as a complete pair; with one number or three the component keeps the
    // value it was constructed with.
    if (auto ratio = f.Numbers("minScreenRatio"); ratio.size() == 2)
        a.minScreenRatio = {static_cast<float>(ratio[0]), static_cast<float>(ratio[1])};
    a.parentScale = static_cast<float>(f.Number("parentScale", 1));
    a.enableAutoChild = f.Bool("enableAutoChild");
    a.isAwakeTrigger = f.Bool("isAwakeTrigger");
}

void ApplyLayoutControl(engine::Component& c, const ComponentFields& f) {
    static_cast<Layout::LayoutControl&>(c).viewport = static_cast<float>(f.Number("viewport"));
}

// For types registered without any field to read; the registration still takes a function.
void ApplyNothing(engine::Component&, const ComponentFields&) {}

void ApplyUiCanvasLayerHelper(engine::Component& c, const ComponentFields& f) {
    // Assigned only when a canvas is named, so that otherwise the helper's OnEnable finds the one
    // on its own object.
    if (auto* canvas = f.RefAs<engine::ui::Canvas>("canvas"))
        static_cast<UiCanvasLayerHelper&>(c).canvas = engine::Ref<engine::ui::Canvas>(canvas);
}

void ApplyUiVibrationWithDelay(engine::Component& c, const ComponentFields& f) {
    auto& v = static_cast<UiVibrationWithDelay&>(c);
    // The preset is kept as a plain number and not checked against a range here.
    v.presetType = f.Int("presetType");
    v.delay = static_cast<float>(f.Number("delay"));
}

void ApplyUiVibrationParticle(engine::Component& c, const ComponentFields& f) {
    static_cast<UiVibrationParticle&>(c).vibrationType = f.Int("vibrationType");
}

// A table's deleted rows block input through the one counted full-screen mask.
class FullScreenTableClickMask final : public Corvane::UI::ITableClickMask {
public:
    void Show() override {
        // The instance is looked up on each call instead of being stored, and when there is none
        // the call does nothing. Hide looks it up in the same way.
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Show();
    }
    void Hide() override {
        if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Hide();
    }
};

}  // namespace

void RegisterUiKitComponents() {
    // The texts' inline icons ("<sprite index=5>", the coin) are drawn from the game's sheet.
    TextIcons::Install();
    // Static because the table code is given only a pointer to it, which has to stay valid after
    // this function returns.
    static FullScreenTableClickMask tableClickMask;
    Corvane::UI::SetTableClickMask(&tableClickMask);
    // The string is the name the type is registered under and is independent of the C++ name, so
    // renaming a class must not change it while view data still uses it.
    ComponentRegistry::Register<UiButton>("UiButton", ApplyUiButton);
    ComponentRegistry::Register<CircleProgress>("CircleProgress", ApplyCircleProgress);
    ComponentRegistry::Register<SpriteRendererGroup>("SpriteRendererGroup", ApplySpriteRendererGroup);
    // AnimatorCallback, UiVibration and Empty4Raycast read no fields, so they share ApplyNothing.
    ComponentRegistry::Register<AnimatorCallback>("AnimatorCallback", ApplyNothing);
    ComponentRegistry::Register<UiLabelPoint>("UiLabelPoint", ApplyUiLabelPoint);
    ComponentRegistry::Register<UiCanvasLayerHelper>("UiCanvasLayerHelper", ApplyUiCanvasLayerHelper);
    ComponentRegistry::Register<UiVibration>("UiVibration", ApplyNothing);
    ComponentRegistry::Register<UiVibrationWithDelay>("UiVibrationWithDelay", ApplyUiVibrationWithDelay);
    ComponentRegistry::Register<UiVibrationParticle>("UiVibrationParticle", ApplyUiVibrationParticle);
    // The namespace is not part of the registered name, so names have to be unique across
    // Particles, Progress, InputField and Layout.
    ComponentRegistry::Register<Particles::ParticleCallback>("ParticleCallback", ApplyParticleCallback);
    ComponentRegistry::Register<Particles::ParticleView>("ParticleView", ApplyParticleView);
    ComponentRegistry::Register<Particles::StateParticleView>("StateParticleView", ApplyStateParticleView);
    ComponentRegistry::Register<Particles::ParticleControl>("ParticleControl", ApplyParticleControl);
    ComponentRegistry::Register<Progress::ProgressBar>("ProgressBar", ApplyProgressBar);
    ComponentRegistry::Register<InputField::UiInputField>("UiInputField", ApplyUiInputField);
    ComponentRegistry::Register<Layout::AutoLayout>("AutoLayout", ApplyAutoLayout);
    ComponentRegistry::Register<Layout::LayoutControl>("LayoutControl", ApplyLayoutControl);
    ComponentRegistry::Register<Layout::Empty4Raycast>("Empty4Raycast", ApplyNothing);
}

}  // namespace Infrastructure::Component
