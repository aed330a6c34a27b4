/*
 * Builds a row of tab buttons with separator lines and a light, and places them around the
 * selected tab. Init creates the buttons from the section data and ends by selecting one;
 * UpdateSelectedSectionButton then arranges the row and switches each button's look. A click
 * travels from the button through its click action to the bar's OnSectionBarClicked signal and
 * changes no selection itself, so the owner has to answer with UpdateSelectedSectionButton. Masks
 * and widths should be set before Init, which hands them to the new buttons.
 */
#include "ui_kit/scroll/ui_section_bar.h"

#include <cstdio>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/string_hash.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_atlas.h"
#include "launch/language/language_manager.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_scroll_mask.h"

namespace Corvane::UI {

namespace {

RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<RectTransform*>(c->GetTransform()) : nullptr;
}

}  // namespace

// Slides over half a second or jumps at once. An earlier slide is stopped before a new one starts,
// since two tweens on one rect would pull it to different targets.
void UiSectionElement::MoveToTarget(Vector2 target, bool anim) {
    auto* rect = RectOf(this);
    if (!rect) return;
    if (anim) {
        StopTweens(rect);
        MoveLocal(rect, target, 0.5f);
    } else {
        rect->SetLocalPosition(target);
    }
}

// Changes the width alone and keeps the present height, on the select sprite if there is one and
// otherwise on the light's own rect.
void UiSectionLight::SetLightWidth(float width) {
    auto* r = selectSpriteRenderer ? selectSpriteRenderer : RectOf(this);
    if (r) SetSize(r, {width, SizeOf(r).y});
}

void UiSectionButtonMark::HideAll() {
    if (selectedPoint) selectedPoint->HidePoint();
    if (unSelectPoint) unSelectPoint->HidePoint();
    if (unSelectGoldenBackground) unSelectGoldenBackground->SetActive(false);
}

void UiSectionButtonMark::ShowSelectedGreenPoint(const std::string& text) {
    if (selectedPoint) selectedPoint->ShowGreenPoint(text);
}

void UiSectionButtonMark::ShowSelectedRedPoint(const std::string& text) {
    if (selectedPoint) selectedPoint->ShowRedPoint(text);
}

void UiSectionButtonMark::ShowUnselectGreenPoint(const std::string& text) {
    if (unSelectPoint) unSelectPoint->ShowGreenPoint(text);
}

void UiSectionButtonMark::ShowUnselectRedPoint(const std::string& text) {
    if (unSelectPoint) unSelectPoint->ShowRedPoint(text);
}

void UiSectionButtonMark::ShowUnSelectGoldenBackground() {
    if (unSelectGoldenBackground) unSelectGoldenBackground->SetActive(true);
}

void UiSectionButton::Init(int index, const UiSectionViewData& meta, std::function<void(int)> clickAction) {
    viewData_ = meta;
    clickAction_ = std::move(clickAction);
    index_ = index;
    btnText_ = Basic::Language::LanguageManager::Instance().GetTextWithId(meta.LanguageKey, meta.BarText);
    if (setLabel) setLabel(btnText_);
    ShowBarIcon(meta.BarIcon);
    // A new tab starts without marks; its owner shows them after Init.
    if (buttonMark) buttonMark->HideAll();
    // The flag and the view data must be in place before the signal goes out, because listeners
    // such as UiSectionButtonUnread read both back from the button.
    initFinished_ = true;
    initFinishedChanged_(true);
}

// Both looks show the section's icon: a sprite of a loaded atlas by name, else an asset address
// ("atlas#sprite") loaded through the view's asset service. One that cannot be had leaves the
// looks as designed.
void UiSectionButton::ShowBarIcon(const std::string& icon) {
    if (icon.empty() || (!selectIcon && !unSelectIcon)) return;
    // The sprite may arrive after the button is gone, so the callback holds a Ref and checks it.
    // The same function serves the atlas and the asset service.
    auto show = [self = engine::Ref<UiSectionButton>(this)](std::shared_ptr<engine::ui::Sprite> sprite) {
        if (!self || !sprite) return;
        if (self->selectIcon) self->selectIcon->SetSprite(sprite);
        if (self->unSelectIcon) self->unSelectIcon->SetSprite(sprite);
    };
    // A sprite found here is shown before Init goes on; the asset service is asked only when there
    // is none.
    if (auto sprite = engine::ui::SpriteResources::GetSprite(icon)) {
        show(std::move(sprite));
        return;
    }
    auto service = ArtCore::IArtAssetsService::Get(GetGameObject());
    if (!service || !service->IsSupport<engine::ui::Sprite>(icon)) return;
    ArtCore::IArtAssetsService::Result<engine::ui::Sprite> loaded =
        [show](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr error) {
            // A failed load is dropped, which leaves the designed pictures in place.
            if (!error) show(std::move(sprite));
        };
    std::shared_ptr<Logic::Pb::IContext> context;
    // The load needs a context: the boot object makes one if it exists, otherwise a standalone one
    // with a fresh ID is used.
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        context = boot->NewContext("UiSectionButton.BarIcon");
    else
        context = std::make_shared<Logic::Context>("UiSectionButton.BarIcon", Logic::Context::NewID(), "");
    StartRoutine(service->Get<engine::ui::Sprite>(context, icon, std::move(loaded), GetGameObject()));
}

engine::Signal<bool>::Token UiSectionButton::SubscribeInitFinished(std::function<void(bool)> listener) {
    // Called before it is stored, so a late subscriber does not miss an Init that has already
    // happened. Before Init it hears false.
    listener(initFinished_);
    return initFinishedChanged_.Add(std::move(listener));
}

void UiSectionButton::UpdateUi(bool isSelected) {
    // An unchanged state ends here, so choosing the same tab again does not restart its animation.
    if (isSelected == isSelected_) return;
    isSelected_ = isSelected;
    if (selectedIcon) selectedIcon->SetActive(isSelected);
    if (nonSelectedIcon) nonSelectedIcon->SetActive(!isSelected);
    if (!selectedIcon) return;
    auto* animator = selectedIcon->GetComponent<engine::anim::Animator>();
    // The state is looked up first, so an animator without it is left alone.
    if (animator && animator->HasState(0, engine::anim::StringToHash(SelectAnimName)))
        animator->Play(SelectAnimName, 0, 0);
}

void UiSectionButton::SetTabWidth(float width) {
    for (auto* r : tabSpriteRenderers) {
        if (!r) continue;
        // A scaled parent would stretch the sprite, so its scale is divided out: a width of 3
        // under a parent scaled by 1.5 is set as 2 and appears as 3. A scale of 0 cannot be
        // divided by and counts as 1.
        float scale = 1;
        if (auto* parent = r->Parent(); parent && parent->localScale.x != 0) scale = parent->localScale.x;
        SetSize(r, {width / scale, SizeOf(r).y});
    }
    // Without tab sprites the button's own rect takes the width.
    if (tabSpriteRenderers.empty())
        if (auto* own = RectOf(this)) SetSize(own, {width, SizeOf(own).y});
}

void UiSectionButton::SetMasks(const std::vector<UiScrollMask*>& masks) {
    for (auto* m : masks)
        for (auto* node : beMaskTransforms)
            if (m) m->SetMaskAll(node);
}

void UiSectionButton::Release() {
    // Hidden first, so the button is out of sight even if its destruction takes effect later.
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
}

void UiSectionButton::OnClick() {
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::ButtonClick, {});
    if (clickAction_) clickAction_(index_);
}

void UiSectionButtonUnread::Start() {
    button_ = GetComponent<UiSectionButton>();
    TryInit();
    // Subscribing calls TryInit at once and again whenever the button is initialised, so Init() in
    // a subclass must bear repeated calls.
    if (button_) token_ = button_->SubscribeInitFinished([this](bool) { TryInit(); });
}

void UiSectionButtonUnread::OnDestroy() {
    // The stored listener captures this, so it has to leave the button's signal before the badge
    // is gone.
    if (button_ && token_) button_->UnsubscribeInitFinished(token_);
}

void UiSectionButtonUnread::TryInit() {
    // The tag check makes a badge wait until its button shows the right section; a button
    // initialised for another one is ignored.
    if (button_ && button_->InitFinished() && button_->GetSectionTag() == SectionTag()) Init();
}

const std::vector<UiSectionButton*>& UiSectionBar::Init(const std::vector<UiSectionViewData>& meta,
                                                        int selectIndex) {
    int n = static_cast<int>(meta.size());
    for (int i = 0; i < n; ++i) {
        UiSectionButton* button = tempSectionButton ? tempSectionButton(GetGameObject()) : nullptr;
        if (button) {
            button->GetGameObject()->SetActive(true);
            button->Init(i, meta[i], [this](int index) { OnSectionButtonClicked(index); });
            button->UpdateUi(false);
            button->SetTabWidth(smallButtonWidth);
            button->SetMasks(tabMasks_);
            sectionButtons_.push_back(button);
        }
        // Lines go only between tabs: four sections give four buttons and at most three lines.
        if (i + 1 < n && tempSectionLine)
            if (UiSectionElement* line = tempSectionLine(GetGameObject())) {
                line->GetGameObject()->SetActive(true);
                sectionLines_.push_back(line);
            }
    }
    // Without animation, so the bar first appears already arranged.
    UpdateSelectedSectionButton(selectIndex, false);
    return sectionButtons_;
}

void UiSectionBar::UpdateSelectedSectionButton(int index, bool needAnim) {
    // Ignores an index out of range, which ArrangeSectionButtons relies on when it reads edges[cur
    // + 1], and the tab already selected. selectIndex_ starts at -1, so the first choice of tab 0
    // still goes through.
    if (index < 0 || index >= static_cast<int>(sectionButtons_.size()) || index == selectIndex_) return;
    selectIndex_ = index;
    ArrangeSectionButtons(index, needAnim);
    for (int i = 0; i < static_cast<int>(sectionButtons_.size()); ++i)
        sectionButtons_[i]->UpdateUi(i == index);
}

// Lays the tabs from the left end of a bar centred on 0 and collects their boundaries. With a bar
// of 10, widths of 4 and 3, three tabs and cur 1, the edges are -5, -2, 2 and 5; the buttons go to
// -3.5, 0 and 3.5, the lines to -2 and 2, and the light to 0. The widths are not fitted to the
// bar, so a sum other than sectionBarWidth leaves the row short or too long on the right.
void UiSectionBar::ArrangeSectionButtons(int cur, bool anim) {
    float x = -sectionBarWidth / 2;
    std::vector<float> edges{x};
    char text[64];
    std::snprintf(text, sizeof text, "Ref pos x: %g", x);
    UiSectionViewUtil::Log(text);
    for (int i = 0; i < static_cast<int>(sectionButtons_.size()); ++i) {
        x += i == cur ? largeButtonWidth : smallButtonWidth;
        edges.push_back(x);
        std::snprintf(text, sizeof text, "Ref pos x: %g", x);
        UiSectionViewUtil::Log(text);
    }
    // There is one more edge than there are buttons, so i + 1 is in range.
    for (std::size_t i = 0; i < sectionButtons_.size(); ++i) {
        auto* b = sectionButtons_[i];
        b->MoveToTarget({(edges[i] + edges[i + 1]) / 2, 0}, anim);
    }
    // Line j stands on the boundary between buttons j and j + 1; the second test stops when there
    // are more lines than edges.
    for (std::size_t j = 0; j < sectionLines_.size() && j + 1 < edges.size(); ++j)
        sectionLines_[j]->MoveToTarget({edges[j + 1], 0}, anim);
    if (tempSectionLight) tempSectionLight->MoveToTarget({(edges[cur] + edges[cur + 1]) / 2, 0}, anim);
}

// The light is resized at once, but the buttons keep their places until the next Init or change of
// selection.
void UiSectionBar::SetButtonWidth(float large, float small) {
    largeButtonWidth = large;
    smallButtonWidth = small;
    if (tempSectionLight) tempSectionLight->SetLightWidth(large);
}

// The masks are kept for buttons made by a later Init; buttons that already exist do not receive
// them here.
void UiSectionBar::SetTabBarMask(std::vector<UiScrollMask*> masks) {
    tabMasks_ = std::move(masks);
    for (auto* m : tabMasks_)
        for (auto* node : beMaskTransforms)
            if (m) m->SetMaskAll(node);
}

// Switches only the masks whose front sorting layer is "Ui"; masks on other layers keep their
// state.
void UiSectionBar::ChangeUIMaskVisible(bool visible) {
    int ui = engine::ui::Canvas::SortingLayerValue("Ui");
    for (auto* m : tabMasks_)
        if (m && m->GetFrontSortingLayerID() == ui) m->GetGameObject()->SetActive(visible);
}

void UiSectionBar::Clean() {
    for (auto* b : sectionButtons_) b->Release();
    sectionButtons_.clear();
}

void UiSectionBar::OnSectionButtonClicked(int index) {
    UiSectionViewUtil::Log("Click section button: " + std::to_string(index));
    OnSectionBarClicked(index);
}

}  // namespace Corvane::UI
