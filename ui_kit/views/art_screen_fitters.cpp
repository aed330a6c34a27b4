/*
 * Adjusts objects to the proportions of the screen, once per component as it wakes or starts.
 * IsPadScreen divides the work: the safe scale leaves pads alone, while the position offset and
 * the pad scale act on nothing else. The launch loading view ignores that test and uses the layout
 * metrics alone. Results go straight into the transform or the drawn size, and no original value
 * is kept to return to.
 */
#include "ui_kit/views/art_screen_fitters.h"

#include "engine/game_object.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtCore {

using Infrastructure::Layout::LayoutControl;

bool IsPadScreen(const engine::GameObject* object) {
    if (auto* screen = ArtScreen::GetScreen(object ? object->GetScene() : nullptr)) return screen->IsPad();
    return LayoutControl::IsPad();
}

void ArtAutoSafeScale::Awake() {
    if (isAwakeTrigger) SetSafeScale();
}

void ArtAutoSafeScale::Start() {
    if (!isAwakeTrigger) SetSafeScale();
}

// The factor is the actual height-to-width ratio over the designed one. With baseSize 100 x 200
// and a screen of 100 x 150, designed is 2, actual is 1.5 and a local scale of 1 becomes 0.75.
// Each call starts from the current scale or size, so repeated calls compound.
void ArtAutoSafeScale::SetSafeScale() {
    if (IsPadScreen(GetGameObject())) return;
    const auto screen = LayoutControl::GetScreenSize();
    // Without proportions to compare there is nothing to fit.
    if (baseSize.x == 0 || baseSize.y == 0 || screen.x == 0) return;
    const float designed = baseSize.y / baseSize.x;
    const float actual = screen.y / screen.x;
    const float factor = actual / designed;
    const auto scale = GetTransform()->localScale;
    const engine::Vector3 scaled{scale.x * factor, scale.y * factor, scale.z * factor};
    if (designed > actual) {
        // The minimum replaces the result only when both x and y fall below it; one axis alone may
        // go under.
        if (enableMinScale && scaled.x < minScale.x && scaled.y < minScale.y)
            Apply(minScale);
        else
            Apply(scaled);
    } else if (designed < actual && enableMagnify) {
        Apply(scaled);
    }
}

void ArtAutoSafeScale::Apply(engine::Vector3 s) {
    auto* transform = GetTransform();
    if (!isChangeSize) {
        transform->localScale = s;
        return;
    }
    auto* sprite = GetComponent<engine::ui::Image>();
    const auto scale = transform->localScale;
    if (!sprite || scale.x == 0 || scale.y == 0) return;
    // s is an absolute scale, so dividing by the current one leaves the relative change: scale 2,
    // s 1.5 and width 100 give a width of 75.
    const auto size = ArtViewExtend::GetSize(sprite->GetTransform());
    ArtViewExtend::SetSize(sprite->GetTransform(), {s.x / scale.x * size.x, s.y / scale.y * size.y});
}

void ArtAutoPositionOffset::Awake() {
    ArtView::Awake();
    if (!IsPadScreen(GetGameObject())) return;
    // Centring overwrites the position, so it has to come before the offset is added.
    if (isAutoCenterX) CenterBetweenRenderers();
    auto* transform = GetTransform();
    const auto at = ArtViewExtend::GetLocalXY(transform);
    ArtViewExtend::SetLocalXY(transform, {at.x + offset.x, at.y + offset.y});
    transform->localPosition.z += offset.z;
}

void ArtAutoPositionOffset::CenterBetweenRenderers() {
    auto* own = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    auto* minRect = minPosRenderer ? minPosRenderer->GetRectTransform() : nullptr;
    auto* maxRect = maxPosRenderer ? maxPosRenderer->GetRectTransform() : nullptr;
    // World positions are those of UI rects.
    if (!own || !minRect || !maxRect) return;
    // Centres at 0 and 10 with widths 2 and 4, both width flags set, give a = 1, b = 8 and a
    // middle of 4.5.
    float a = minRect->TransformPoint({}).x;
    if (isCalculateMinWidth) a += minRect->WorldRect().width / 2;
    float b = maxRect->TransformPoint({}).x;
    if (isCalculateMaxWidth) b -= maxRect->WorldRect().width / 2;
    auto world = own->TransformPoint({});
    world.x = a + (b - a) * 0.5f;
    auto* parent = own->ParentRect();
    own->SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void ArtPadScale::Awake() {
    ArtView::Awake();
    if (IsPadScreen(GetGameObject())) GetTransform()->localScale = padScale;
}

void LaunchLoading::Start() {
    auto* transform = GetTransform();
    const auto at = ArtViewExtend::GetLocalXY(transform);
    ArtViewExtend::SetLocalXY(transform, {at.x, LayoutControl::GetLayoutY(at.y)});
    if (LayoutControl::IsShortScreen()) transform->localScale = {0.8f, 0.8f, 1};
}

}  // namespace ArtCore
