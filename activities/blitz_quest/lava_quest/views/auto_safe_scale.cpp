/*
 * Scales an object, or resizes its rect, by how the screen's height-to-width ratio compares with
 * that of baseSize. The registered reader fills the settings from the view asset's fields, then
 * either Awake or Start runs the fit, as isAwakeTrigger picks. Compute only works out the result,
 * and SetSafeScale writes it to the transform.
 */
#include "activities/blitz_quest/lava_quest/views/auto_safe_scale.h"

#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_screen_fitters.h"

namespace ArtViziReruv::View {

AutoSafeScale::Fit AutoSafeScale::Compute(bool isPad, engine::ui::Vector2 screen, engine::Vector3 scale,
                                          engine::ui::Vector2 size) const {
    Fit fit{scale, std::nullopt};
    if (isPad || baseSize.x <= 0 || screen.x <= 0) return fit;
    const float base = baseSize.y / baseSize.x;
    const float now = screen.y / screen.x;
    // With a 1000x2000 base and a 1000x1500 screen, base is 2, now is 1.5 and r is 0.75, so a
    // scale of 1 becomes 0.75.
    const float r = now / base;
    const bool shrink = now < base;
    if (!shrink && !(now > base && enableMagnify)) return fit;
    engine::Vector3 s{scale.x * r, scale.y * r, scale.z * r};
    // The floor applies only when both x and y fall below it, and then replaces z as well.
    if (shrink && enableMinScale && s.x < minScale.x && s.y < minScale.y) s = minScale;
    if (isChangeSize) {
        // The size takes the ratio after the floor, while fit.scale keeps its old value; a zero
        // scale axis leaves its size alone instead of dividing by zero.
        const float wx = scale.x != 0 ? s.x / scale.x : 1;
        const float wy = scale.y != 0 ? s.y / scale.y : 1;
        fit.size = engine::ui::Vector2{wx * size.x, wy * size.y};
    } else {
        fit.scale = s;
    }
    return fit;
}

// Works from the current localScale and size, so a second call would compound the first.
void AutoSafeScale::SetSafeScale() {
    auto* transform = GetGameObject()->GetTransform();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
    const engine::ui::Vector2 size = rect ? rect->SizeDelta() : engine::ui::Vector2{0, 0};
    const Fit fit =
        Compute(ArtCore::IsPadScreen(GetGameObject()), Infrastructure::Layout::LayoutControl::GetScreenSize(),
                transform->localScale, size);
    transform->localScale = fit.scale;
    if (fit.size && rect) rect->SetSizeDelta(*fit.size);
}

void AutoSafeScale::Awake() {
    if (isAwakeTrigger) SetSafeScale();
}

void AutoSafeScale::Start() {
    if (!isAwakeTrigger) SetSafeScale();
}

void RegisterAutoSafeScale() {
    engine::view::ComponentRegistry::Register<AutoSafeScale>(
        "AutoSafeScale", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& fit = static_cast<AutoSafeScale&>(c);
            const auto base = f.Numbers("baseSize");
            // A list of any other length leaves the member's default in place.
            if (base.size() == 2) fit.baseSize = {static_cast<float>(base[0]), static_cast<float>(base[1])};
            const auto min = f.Numbers("minScale");
            if (min.size() == 3)
                fit.minScale = {static_cast<float>(min[0]), static_cast<float>(min[1]),
                                static_cast<float>(min[2])};
            fit.isChangeSize = f.Bool("isChangeSize", false);
            fit.enableMinScale = f.Bool("enableMinScale", false);
            fit.isAwakeTrigger = f.Bool("isAwakeTrigger", false);
            fit.enableMagnify = f.Bool("enableMagnify", false);
        });
}

}  // namespace ArtViziReruv::View
