/*
 * Sizes the two fills of a progress bar, scales the home to the screen, keeps one tip view for the
 * process and forwards log lines to the engine's log. ProgressView remembers the left fill's first
 * size and derives later widths from it and from the two background pieces. The kept tip view
 * lives in two file-level variables: Start claims the place, OnDestroy clears only the pointer.
 */
#include "home/popups/small_home_views.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Home::CommonView {

namespace {

float Width(const engine::Ref<engine::ui::Image>& image) {
    auto* rect = image ? image->GetRectTransform() : nullptr;
    return rect ? rect->Size().x : 0.0f;
}

void SetSize(const engine::Ref<engine::ui::Image>& image, engine::ui::Vector2 size) {
    auto* rect = image ? image->GetRectTransform() : nullptr;
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (image) image->GetGameObject()->SetActive(shown);
}

AssetsTipView* tipInstance = nullptr;
bool isFirstInit = false;

}  // namespace

void ProgressView::SetProgress(int cur, int max) {
    // Captured once, before any resizing below, so repeated calls work from the same size.
    if (!_leftOriginalSize && Left) {
        auto* rect = Left->GetRectTransform();
        if (rect) _leftOriginalSize = rect->Size();
    }
    if (Text) Text->SetText(std::to_string(cur) + "/" + std::to_string(max));
    const float a = Width(BgLeft);
    const float c = Width(BgRight);
    const float p = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
    if (p < 0.00001f) {
        SetShown(Left, false);
        SetShown(Right, false);
        return;
    }
    const engine::ui::Vector2 leftSize = _leftOriginalSize.value_or(engine::ui::Vector2{});
    SetShown(Left, true);
    if (_leftOriginalSize) SetSize(Left, leftSize);
    SetShown(Right, true);
    // With pieces of 20 and 80 the limit is 40 / 100 = 0.4. At 0.3 the right fill keeps the left's
    // size; at 0.7 it becomes 0.7 * 100 - 20 = 50 wide. At 0.4 the formula gives 20, the left
    // piece's width. The sum is tested first to avoid dividing by zero.
    if (a + c <= 0 || p < 2 * a / (a + c)) {
        SetSize(Right, leftSize);
        return;
    }
    auto* right = Right ? Right->GetRectTransform() : nullptr;
    // The cap stops 12 of 10 at the right piece's full width, though the label still reads
    // "12/10".
    if (right)
        right->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                         std::min(p, 1.0f) * (a + c) - a);
}

void HomeLayoutHelper::Start() {
    auto* rect = Bg ? Bg->GetRectTransform() : nullptr;
    if (!rect) return;
    const engine::ui::Vector2 bg = rect->Size();
    if (bg.x <= 0 || bg.y <= 0) return;
    const engine::ui::Vector2 screen = Infrastructure::Layout::LayoutControl::GetScreenSize();
    // The smaller ratio wins so that neither side overflows: a 1000 x 2000 background on a 500 x
    // 1600 screen gives 0.5 and 0.8, so 0.5 is used.
    const float s = std::min(screen.x / bg.x, screen.y / bg.y);
    GetGameObject()->GetTransform()->localScale = {s, s, 1};
}

AssetsTipView* AssetsTipView::TryGetAssetsTip() {
    return tipInstance;
}

bool AssetsTipView::TryShowAssets(const std::any& param) {
    // The reference only decides whether tips are available; the popup shown is pushed by type
    // through the manager.
    if (!assetsPopup) return false;
    return Popup::PopupManager::Instance().Push<Popup::Assets::AssetsPopup>(param) != nullptr;
}

void AssetsTipView::Start() {
    // The flag turns true with the first Start and stays so after that view is destroyed, so a
    // later view does not take its place until ResetForTests.
    if (isFirstInit) return;
    isFirstInit = true;
    GetGameObject()->DontDestroyOnLoad();
    tipInstance = this;
}

void AssetsTipView::OnDestroy() {
    // Another view being destroyed must not clear the pointer to the kept one.
    if (tipInstance == this) tipInstance = nullptr;
}

void AssetsTipView::ResetForTests() {
    tipInstance = nullptr;
    isFirstInit = false;
}

void GSLogger::Log(const std::string& tag, const std::string& log) {
    engine::Debug::Log(tag + " -- " + log);
}

void GSLogger::LogError(const std::string& tag, const std::string& log) {
    engine::Debug::LogError(tag + " -- " + log);
}

}  // namespace Corvane::Home::CommonView
