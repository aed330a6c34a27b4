/*
 * Blocks pointer input with an invisible child object on its own high-sorted canvas, active while
 * count_ is above zero. The object is built once, inactive, and then switched on and off.
 * ShowAutoHideMask pairs one Show with one Hide, done by the caller or by a timer, whichever comes
 * first.
 */
#include "ui_kit/layout/full_screen_click_mask.h"

#include <algorithm>
#include <memory>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"
#include "ui_kit/layout/empty4_raycast.h"

namespace Infrastructure::Layout {

namespace {

engine::Routine HideAfter(float seconds, std::function<void()> hide) {
    co_yield engine::WaitSeconds(seconds);
    hide();
}

}  // namespace

void FullScreenClickMask::OnCreate() {
    EnsureMask();
}

void FullScreenClickMask::EnsureMask() {
    if (mask_) return;
    auto* rect = engine::ui::RectTransform::Create("ClickMask", GetGameObject());
    auto* go = rect->GetGameObject();
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(MaskSortingOrder);
    go->AddComponent<engine::ui::GraphicRaycaster>();
    // Anchors in opposite corners with a zero size delta stretch the rectangle over its whole
    // parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<Empty4Raycast>();
    go->SetActive(false);
    mask_ = go;
}

bool FullScreenClickMask::IsShown() const {
    return mask_ && mask_->ActiveSelf();
}

void FullScreenClickMask::Show() {
    EnsureMask();
    ++count_;
    mask_->SetActive(true);
}

void FullScreenClickMask::Hide() {
    // Clamped so that a surplus Hide cannot cancel out a later Show.
    count_ = std::max(0, count_ - 1);
    if (count_ == 0 && mask_) mask_->SetActive(false);
}

std::function<void()> FullScreenClickMask::ShowAutoHideMask(float maxSeconds) {
    Show();
    // Shared by the returned action and the timer's copy. Without it both would lower the count,
    // and the second could end another user's block.
    auto done = std::make_shared<bool>(false);
    // The timer may fire after the mask component has gone; the Ref then yields null and nothing
    // happens.
    engine::Ref<FullScreenClickMask> self(this);
    std::function<void()> hide = [done, self] {
        if (*done) return;
        *done = true;
        if (auto* mask = self.Get()) mask->Hide();
    };
    QxFramework::CoroutineUtil::StartCoroutine(HideAfter(maxSeconds, hide));
    return hide;
}

}  // namespace Infrastructure::Layout
