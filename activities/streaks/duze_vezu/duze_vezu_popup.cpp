/*
 * Shows a pass's task progress, reward list and purchase state by first drawing the state last
 * seen and then replaying the change to the current one. On each appearance the new data is
 * fetched and the old is read from the saved history, or rewound to the first task when the two
 * belong to different time loops. The bar plays its steps first, the list's scroll animation
 * follows, and the mask stays on until both are done. Leaving, or a successful purchase, stops a
 * running replay and makes the current data the old one, so the next comparison starts from there.
 * The registration at the end binds template fields and button clicks to the popup.
 */
#include "activities/streaks/duze_vezu/duze_vezu_popup.h"

#include <algorithm>
#include <memory>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/rules/request.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/components/progress_bar.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
using Infrastructure::Layout::LayoutControl;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;

// Callers check the result for null before they use it.
std::shared_ptr<IDuzeVezuSystem> Pass() {
    return ServerData::Requests::Request::GetSystem<IDuzeVezuSystem>(Rules::ActivityType::DuzeVezu);
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Template references may be unbound, so this helper and SetActive turn a missing target into a
// no-op and the drawing code can call them unchecked.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- bar

void DuzeVezuPopupProgressBar::SetProgressText(const DuzeVezuPopupData& data) {
    Show(static_cast<float>(data.NowTaskProgress), data.MaxTaskProgress);
}

// Takes a float so the bar can move between whole counts while the text drops the fraction: 2.7 of
// 5 fills 0.54 of the width and reads "2/5". Only the fill is clamped, so 7 of 5 gives a full bar
// but reads "7/5". A max of zero or less gives an empty bar.
void DuzeVezuPopupProgressBar::Show(float now, std::int32_t max) {
    const float share = max > 0 ? std::clamp(now / static_cast<float>(max), 0.f, 1.f) : 0.f;
    if (progressText)
        progressText->SetText(std::to_string(static_cast<std::int32_t>(now)) + "/" + std::to_string(max));
    if (fill) {
        Infrastructure::Component::Progress::SetBarWidth(fill.Get(), share * ProcessBgMaxWidth);
        Infrastructure::Component::Progress::SetBarHeight(fill.Get(), ProcessBgMaxHeight);
    }
}

// Runs the steps in order, one per task the bar passes through. They are taken by value because
// the coroutine outlives the call that created it, and a reference could dangle after the first
// yield.
engine::Routine DuzeVezuPopupProgressBar::Play(std::vector<ProgressStep> steps) {
    for (const auto& step : steps) {
        ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::DuzeVezuClickProgress, Logic::Object{});
        // Time is proportional to the share of the bar covered: with a duration of 1, a step from
        // 2 to 5 of 10 takes 0.3 seconds. A step that goes nowhere or backwards gives zero or
        // less, skips the loop and jumps to its end.
        const float seconds =
            step.max > 0 ? duration * static_cast<float>(step.end - step.start) / static_cast<float>(step.max)
                         : 0.f;
        float passed = 0;
        while (passed < seconds) {
            Show(
                static_cast<float>(step.start) + static_cast<float>(step.end - step.start) * passed / seconds,
                step.max);
            co_yield engine::NextFrame;
            passed += static_cast<float>(engine::Time::DeltaTime());
        }
        // The loop leaves before drawing the final value, so this lands the bar exactly on the
        // step's end whatever the frame length was.
        Show(static_cast<float>(step.end), step.max);
        // Only a step that fills the bar moves the index on; a partial last step keeps the current
        // number. The "full" act is also held back while the bar is inactive in the hierarchy,
        // whereas the "end" act is sent regardless.
        if (step.end == step.max) {
            ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::DuzeVezuClickProgressEnd,
                                           Logic::Object{});
            if (GetGameObject()->ActiveInHierarchy())
                ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::DuzeVezuClickProgressFull,
                                               Logic::Object{});
            if (indexText) indexText->SetText(std::to_string(step.nextIndex));
        }
    }
}

// ---- popup

void DuzeVezuPopup::OnInit() {
    PopupBaseV2::OnInit();
    IconView::DuzeVezuIconHelper::SetShouldShowOpen(false);
    Shop::IIAPHelper::Instance().SetPurchaseSource(UiSource, IapMedia);
    auto product =
        Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(DuzeVezuArtHelper::ProductGroup);
    // Without a product for the group the show is still logged, with an empty id.
    Shop::IIAPHelper::Instance().LogIapShow(product ? product->ProductId() : std::string(), "", "");
    if (auto pass = Pass()) pass->ListPopupRecordAutoShow(Param() ? Param()->Rule : std::string());
    FitScrollArea();
}

// Shrinks the scroll area to the height left on screen beside the mask collider. It never grows
// the area beyond its present height, and leaves it alone when either height is zero or less,
// since the conversion divides by the world height.
void DuzeVezuPopup::FitScrollArea() {
    if (!scrollAreaSprite || !maskColliderSprite) return;
    const auto size = scrollAreaSprite->SizeDelta();
    const float world = scrollAreaSprite->WorldRect().height;
    if (size.y <= 0 || world <= 0) return;
    // The canvas's space is screen pixels; the area's own units scale by its world height.
    const auto screen = LayoutControl::GetScreenSize();
    // Converting the top and bottom edges and subtracting them gives the screen's height in the
    // same space as WorldRect, and any offset in the conversion cancels out.
    const float screenHeight = LayoutControl::LayoutToScreen({0, screen.y / 2, 0}).y -
                               LayoutControl::LayoutToScreen({0, -screen.y / 2, 0}).y;
    const float room = screenHeight - maskColliderSprite->WorldRect().height;
    // The factor size.y / world turns world height into the area's own units. With a size of 1000
    // that measures 10 in world space, a room of 9 becomes 900, and a room of 12 is clamped to
    // 1000.
    const float height = std::clamp(room * size.y / world, 0.0f, size.y);
    scrollAreaSprite->SetSizeDelta({size.x, height});
}

void DuzeVezuPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    // A reused popup reads what was seen again: the view package's main screen saves there too.
    _oldData.reset();
    Appear();
}

// Shared by a normal appearance, where the old data was just reset and is read from history, and
// by the refresh after a purchase, where Leave has already set it.
void DuzeVezuPopup::Appear() {
    _newData = DuzeVezuPopupData::GetData();
    ReadHistoryData();
    // Progress seen in another time loop can't be compared with this one, so the old state becomes
    // a copy of the new data rewound to the first task with zero progress, and the replay starts
    // from the beginning.
    if (_oldData->TimeLoopInfo != _newData.TimeLoopInfo) {
        auto fresh = _newData;
        fresh.RefreshHistory(fresh.FirstTaskId(), 0, false);
        _oldData = fresh;
    }
    InitViews(*_oldData);
    UpdateViews();
    // Saved as soon as the replay starts, not only when it ends, so progress counts as seen even
    // if the replay is cut short.
    SaveHistoryData(_newData);
}

// Keeps old data that is already set. Afterwards _oldData holds a value, which Appear relies on
// when it dereferences it.
void DuzeVezuPopup::ReadHistoryData() {
    if (_oldData) return;
    _oldData = DuzeVezuPopupData::ReadHistoryData(_newData);
}

// Draws the state the replay starts from, so Appear passes the old data here. It runs again on the
// same popup after a purchase, which is why the list's cells are cleaned before Init.
void DuzeVezuPopup::InitViews(const DuzeVezuPopupData& data) {
    engine::Ref<DuzeVezuPopup> self(this);
    if (timerView)
        timerView->Init(static_cast<std::int32_t>(Rules::ActivityType::DuzeVezu), [self] {
            if (self) self->UpdateForTimer();
        });
    if (listView) {
        listView->popup = self;
        listView->CleanCell();
        listView->Init(data.CellMetaList);
    }
    if (progressBar) {
        SetText(progressBar->indexText, std::to_string(data.FirstUndoIndex));
        progressBar->SetProgressText(data);
    }
    SetText(titleText, Text(151107, "Duze Vezu"));
    SetText(payButtonText, Text(151108, "Activate"));
    SetText(badgeText, Text(151109, "Activated"));
}

// Reads only _newData, so the timer can call it without touching the bar or the list. A single
// unclaimed reward is enough to switch the state text, and the pay button and the badge are never
// both shown.
void DuzeVezuPopup::DrawState() {
    SetText(stateText, _newData.UnClaimedCount < 1 ? Text(151102, "Completed") : Text(151103, "Finished"));
    SetActive(payButton, !_newData.IsPurchased);
    SetActive(activatedBadge, _newData.IsPurchased);
}

void DuzeVezuPopup::UpdateViews() {
    DrawState();
    auto steps = GetProgressSteps(*_oldData, _newData);
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> scroll(
        listView ? listView->GetScrollAsg(&*_oldData, &_newData) : nullptr);
    // With nothing to animate the list takes the new data at once, and neither the mask nor the
    // finished flag is touched.
    if (steps.empty() && !scroll) {
        if (listView) listView->UpdateData(_newData.CellMetaList);
        return;
    }
    // The flag, the mask and the scroll reference are set before the routine starts because Replay
    // resets all three at its end; setting them later could overwrite that reset.
    _asgFinished = false;
    SetActive(mask, true);
    _scrollAsg = scroll;
    _asg = StartRoutine(Replay(std::move(steps), scroll));
}

// Plays the bar to its end before the list starts scrolling, then puts both on the exact new data.
// Its closing steps, from clearing the scroll reference on, have a counterpart in StopReplay and
// Leave for a replay that is interrupted.
engine::Routine DuzeVezuPopup::Replay(std::vector<ProgressStep> steps,
                                      engine::Ref<AnimationScript::Base::AnimationScriptGroup> scroll) {
    if (progressBar && !steps.empty()) {
        auto play = progressBar->Play(std::move(steps));
        co_yield std::move(play);
    }
    if (progressBar) progressBar->SetProgressText(_newData);
    if (scroll) {
        // The flag is shared with the callback so that it stays valid if this routine is stopped
        // while the scroll group still holds OnEnd.
        auto ended = std::make_shared<bool>(false);
        scroll->OnEnd = [ended] { *ended = true; };
        auto play = scroll->Play();
        co_yield std::move(play);
        // The group removes itself once it completed.
        while (scroll && !*ended) co_yield engine::NextFrame;
    }
    _scrollAsg = nullptr;
    if (listView) listView->UpdateData(_newData.CellMetaList);
    SetActive(mask, false);
    _asgFinished = true;
    _oldData = _newData;
    SaveHistoryData(_newData);
}

// Does nothing when no replay is running. The routine is stopped before the scroll group is
// killed, so Replay can't wake up on the group's end and run its closing steps as well.
void DuzeVezuPopup::StopReplay() {
    if (_asgFinished) return;
    StopRoutine(_asg);
    if (auto* scroll = _scrollAsg.Get()) scroll->Kill();
    _scrollAsg = nullptr;
    _asgFinished = true;
    SetActive(mask, false);
}

// Stopping comes first because a running replay still drives the bar and the list. Setting the old
// data to the new makes a following Appear replay only what changed since.
void DuzeVezuPopup::Leave() {
    StopReplay();
    if (listView) listView->CleanCell();
    if (timerView) timerView->Release();
    _oldData = _newData;
    SaveHistoryData(_newData);
}

void DuzeVezuPopup::WillDisappear() {
    Leave();
    PopupBaseV2::WillDisappear();
}

// Refreshes the data but redraws only the state text, pay button and badge; the bar and the list
// keep what they show.
void DuzeVezuPopup::UpdateForTimer() {
    _oldData = _newData;
    _newData = DuzeVezuPopupData::GetData();
    DrawState();
}

void DuzeVezuPopup::CloseButtonPressed() {
    if (listView) listView->CleanCell();
    Popup();
    IconView::DuzeVezuIconHelper::UpdateIconView();
}

// Asks the pass again at the tap, since the button's visibility depends only on the purchase flag
// from the last fetch. The callbacks hold a checked reference because the popup may be gone when
// the purchase finishes; the icon is updated even then.
void DuzeVezuPopup::ActiveButtonPressed() {
    auto pass = Pass();
    if (!pass || !pass->DuzeVezuCanPurchase()) return;
    auto param = std::make_shared<DuzeVezuBuyPopupParam>();
    engine::Ref<DuzeVezuPopup> self(this);
    param->BuySuccessContinue = [self] {
        if (self) self->RefreshViewWhenIapSuccess();
    };
    param->BuySuccessClose = [self] {
        if (self) self->Popup();
        IconView::DuzeVezuIconHelper::UpdateIconView();
    };
    param->IapMedia = IapMedia;
    param->IapSource = UiSource;
    DuzeVezuArtHelper::OpenDuzeVezuBuyPopup(param, nullptr);
}

// Leave must come first: it ends any replay and keeps the data from before the purchase as the old
// state, so Appear can animate the difference the purchase made.
void DuzeVezuPopup::RefreshViewWhenIapSuccess() {
    Leave();
    Appear();
}

void RegisterDuzeVezuPopup() {
    DuzeVezuScrollList::RegisterDuzeVezuScrollList();
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<DuzeVezuPopupProgressBar>(
        "DuzeVezuPopupProgressBar", [](engine::Component& c, const ComponentFields& f) {
            auto& bar = static_cast<DuzeVezuPopupProgressBar&>(c);
            bar.progressText = f.RefAs<engine::ui::Text>("progressText");
            bar.indexText = f.RefAs<engine::ui::Text>("indexText");
            if (auto* fill = f.RefObject("fill")) bar.fill = fill->GetComponent<engine::ui::RectTransform>();
            // The bar's own default is passed as the fallback, so a template without this field
            // keeps it.
            bar.duration = static_cast<float>(f.Number("duration", bar.duration));
        });
    ComponentRegistry::Register<DuzeVezuPopup>(
        "DuzeVezuPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<DuzeVezuPopup&>(c);
            popup.ApplyTemplateFields(f);
            popup.progressBar = f.RefAs<DuzeVezuPopupProgressBar>("progressBar");
            popup.listView = f.RefAs<DuzeVezuScrollList::DuzeVezuScrollView>("listView");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            popup.stateText = f.RefAs<engine::ui::Text>("stateText");
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.payButtonText = f.RefAs<engine::ui::Text>("payButtonText");
            popup.badgeText = f.RefAs<engine::ui::Text>("badgeText");
            popup.payButton = engine::Ref<engine::GameObject>(f.RefObject("payButton"));
            popup.activatedBadge = engine::Ref<engine::GameObject>(f.RefObject("activatedBadge"));
            popup.mask = engine::Ref<engine::GameObject>(f.RefObject("mask"));
            // Both rectangles are optional; if either stays unbound, FitScrollArea leaves the
            // layout unchanged.
            for (auto [field, rect] : {std::pair{"maskColliderSprite", &popup.maskColliderSprite},
                                       std::pair{"scrollAreaSprite", &popup.scrollAreaSprite}})
                if (auto* object = f.RefObject(field))
                    *rect = object->GetComponent<engine::ui::RectTransform>();
            // The click handlers capture a checked reference instead of the popup itself, so a
            // click arriving after the popup is gone does nothing.
            engine::Ref<DuzeVezuPopup> self(&popup);
            if (auto* close = f.RefAs<engine::ui::Button>("closeButton"))
                close->onClick.Add([self] {
                    if (self) self->CloseButtonPressed();
                });
            if (auto* pay = f.RefAs<engine::ui::Button>("payButtonClick"))
                pay->onClick.Add([self] {
                    if (self) self->ActiveButtonPressed();
                });
        });
}

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
