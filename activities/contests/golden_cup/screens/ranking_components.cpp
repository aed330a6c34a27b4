/*
 * Copies the named fields of a view asset into the members of the ranking icon, cell, index,
 * scroll and popup components. Plain objects go through ObjectRef, components through Typed, and
 * buttons that only need a press handler through OnClick. The icon and the cell also get their
 * event here, as an activity type or as a pointer to the traits row. The popup function is a
 * template whose body stays in this file, so it is instantiated at the end for the two parameter
 * types in use.
 */
#include "activities/contests/golden_cup/screens/ranking_components.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/bubbles/team_name.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::Activity::Systems::Contests {

namespace {

using engine::view::ComponentFields;

using engine::view::ObjectRef;
// The reference may end up empty when the asset gives no such component, so users of these members
// test them first, as the icon view does.
template <class T>
engine::Ref<T> Typed(const ComponentFields& f, const char* name) {
    return engine::Ref<T>(f.RefAs<T>(name));
}

// Hooks a button's press to a member function; a missing button is skipped. Each call adds one
// more listener and removes none, so applying the same fields twice to one button would run the
// handler twice per press.
template <class T>
void OnClick(const ComponentFields& f, const char* name, T* target, void (T::*handler)()) {
    auto* button = f.RefAs<engine::ui::Button>(name);
    if (!button) return;
    // The listener holds a Ref rather than the raw pointer and tests it at press time, so a press
    // that comes after the target is gone is dropped.
    engine::Ref<T> self(target);
    button->onClick.Add([self, handler] {
        if (self) (self.Get()->*handler)();
    });
}

}  // namespace

void ApplyIconFields(RankingIconView& icon, const ComponentFields& f) {
    // Derived from the traits, not read from the asset; RankingIconView::Init sets the same value
    // again.
    icon.activityType = static_cast<std::int32_t>(icon.Traits().Type);
    icon.exclamationLeft = ObjectRef(f, "exclamationLeft");
    icon.exclamationRight = ObjectRef(f, "exclamationRight");
    icon.rankTextBg = ObjectRef(f, "rankTextBg");
    icon.rankText = Typed<engine::ui::Text>(f, "rankText");
    icon.finishText = Typed<engine::ui::Text>(f, "finishText");
    icon.finishShadowText = Typed<engine::ui::Text>(f, "finishShadowText");
    icon.timerView = Typed<Entrance::Ui::ActivityTimerView>(f, "timerView");
    icon.onCollectAni = Typed<engine::anim::Animator>(f, "onCollectAni");
    icon.idleAni = Typed<AnimationScript::Base::AnimationScriptBase>(f, "idleAni");
    OnClick(f, "button", &icon, &RankingIconView::IconPressed);
}

void ApplyCellFields(RankingCellView& cell, const ComponentFields& f, const RankingScreenTraits& traits) {
    // Only the address is kept, so the row must outlive the cell. A function-local static row such
    // as the golden cup's does.
    cell.traits = &traits;
    // The asset names a component, while the cell wants its rect transform. The cast gives null
    // for any other kind of transform, and without a "bg" field the member keeps its earlier
    // value.
    if (auto* bg = f.RefAs<engine::Component>("bg"))
        cell.bg = dynamic_cast<engine::ui::RectTransform*>(bg->GetTransform());
    cell.boxButton = Typed<engine::ui::Button>(f, "boxButton");
    cell.indexView = Typed<RankingIndexView>(f, "indexView");
    cell.nameText = Typed<engine::ui::Text>(f, "nameText");
    cell.countText = Typed<engine::ui::Text>(f, "countText");
    cell._teamNameView = Typed<ArtTile::Team::TeamNameView>(f, "teamNameView");
    cell.artCurrencyView = Typed<ArtCurrency::View::ArtCurrencyView>(f, "artCurrencyView");
}

void ApplyIndexFields(RankingIndexView& index, const ComponentFields& f) {
    index.firstImage = ObjectRef(f, "firstImage");
    index.secondImage = ObjectRef(f, "secondImage");
    index.thirdImage = ObjectRef(f, "thirdImage");
    index.indexText = Typed<engine::ui::Text>(f, "indexText");
}

void ApplyScrollFields(RankingScrollView& scroll, const ComponentFields& f) {
    scroll.scrollView = Typed<UI::UiScrollView>(f, "scrollView");
    scroll.mask = Typed<UI::UiScrollMask>(f, "mask");
    // Emptied first, so a second application replaces the samples instead of appending duplicates.
    // Each entry pairs a cell type with its template, in the asset's order.
    scroll.sampleCells.clear();
    for (const auto& item : f.Items("sampleCells"))
        scroll.sampleCells.push_back(
            {item.Int("cellType"), ArtCore::ObjectTemplate::FromField(item, "cell")});
}

template <class Param>
void ApplyPopupFields(RankingPopup<Param>& popup, const ComponentFields& f) {
    popup.ApplyTemplateFields(f);
    popup.scrollView = Typed<RankingScrollView>(f, "scrollView");
    popup.activityInprogressBg = ObjectRef(f, "activityInprogressBg");
    popup.activityFinishedBg = ObjectRef(f, "activityFinishedBg");
    popup.activityFinishedButton = ObjectRef(f, "activityFinishedButton");
    popup.finishRewardNone = ObjectRef(f, "finishRewardNone");
    popup.closeBtn = ObjectRef(f, "closeBtn");
    popup.finishRewardBox = ObjectRef(f, "finishRewardBox");
    popup.curPlayerCellView = Typed<RankingCellView>(f, "curPlayerCellView");
    popup.curPlayerRankText = Typed<engine::ui::Text>(f, "curPlayerRankText");
    popup.claimBtnText = Typed<engine::ui::Text>(f, "claimBtnText");
    popup.titleText = Typed<engine::ui::Text>(f, "titleText");
    popup.rankText = Typed<engine::ui::Text>(f, "rankText");
    popup.rewardText = Typed<engine::ui::Text>(f, "rewardText");
    popup.finishText = Typed<engine::ui::Text>(f, "finishText");
    popup.timerView = Typed<Entrance::Ui::ActivityTimerView>(f, "timerView");
    popup.uiScrollView = ObjectRef(f, "uiScrollView");
    popup.uiScrollMask = ObjectRef(f, "uiScrollMask");
    // "closeButton" and the "closeBtn" object above are separate fields. An asset that fills only
    // "closeBtn" gets the reference but no press handler.
    OnClick(f, "closeButton", &popup, &RankingPopup<Param>::CloseButtonPressed);
    // The in-progress play button and the finished claim button press the same main button.
    OnClick(f, "playButton", &popup, &RankingPopup<Param>::PlayButtonPressed);
    OnClick(f, "claimButton", &popup, &RankingPopup<Param>::PlayButtonPressed);
}

// The header only declares the template, so a popup with another parameter type needs its own line
// here or its registration fails to link.
template void ApplyPopupFields<GoldenCupParam>(RankingPopup<GoldenCupParam>&, const ComponentFields&);
template void ApplyPopupFields<FlowerFestivalPopupParam>(RankingPopup<FlowerFestivalPopupParam>&,
                                                         const ComponentFields&);

}  // namespace Corvane::Activity::Systems::Contests
