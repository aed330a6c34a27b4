/*
 * Fills the shop list's rows and turns taps into purchases or an unfolded list. InitUi takes a
 * row's meta and is written to run again on the same cell: flags keep each listener single while
 * the texts are rewritten. Product taps pass through OnClick, which filters out drags and repeats
 * before HandleClick starts the purchase. Product cells may also hold a timer callback, which
 * Release or OnDestroy must take back.
 */
#include "shop/shop_view/iap_cells.h"

#include <cmath>
#include <string>

#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "launch/language/language_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/shop_view/art/iap_records.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_view.h"
#include "shop/shop_view/iap_util.h"
#include "state/store/asset_enum.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::IAP::Shop::Cell {

namespace {

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void IAPBaseCell::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    UI::BaseScrollCell::InitUi(meta);
    // Null when the meta is not a product's; OnClick then ignores the tap and a product cell fills
    // nothing.
    _iapMeta = std::dynamic_pointer_cast<const IAPCellMeta>(meta);
    if (cellButton && !_buttonWired) {
        _buttonWired = true;
        engine::Ref<IAPBaseCell> self = this;
        cellButton->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
}

// Goes through OnClick, so the drag and one-purchase checks hold here too. Only the first event
// passed is wired; later calls return at once.
void IAPBaseCell::WireBuyAction(ArtCore::ArtButtonEvent& buy) {
    if (_buyActionWired) return;
    _buyActionWired = true;
    buy.Add([self = engine::Ref<IAPBaseCell>(this)](const auto&, const auto&) {
        if (self) self->OnClick();
    });
}

void IAPBaseCell::OnClick() {
    // Clearing the flag uses up the drag, so the next tap counts.
    if (UI::UiScrollView::IsDrag()) {
        // The touch ended a drag of the list.
        UI::UiScrollView::SetIsDrag(false);
        return;
    }
    if (_isClick || !_iapMeta) return;
    // Set before HandleClick, so that a callback which runs before that call returns still leaves
    // the flag cleared.
    _isClick = true;
    // The answer can come after the cell's destruction: alive_ dies with the cell, and the late
    // callback then does nothing.
    std::weak_ptr<char> alive = alive_;
    engine::Ref<IAPBaseCell> self = this;
    HandleClick([self, alive] {
        if (!alive.expired() && self) self->_isClick = false;
    });
}

void IAPBaseCell::HandleClick(std::function<void()> enableClick) {
    IAPCellHelper::CellClick(*_iapMeta, std::move(enableClick));
}

IAPShopView* IAPBaseCell::FindShopView() const {
    // Starts at the parent, so a view on the cell's own object is not found; the nearest one above
    // wins.
    for (auto* node = GetGameObject()->GetTransform()->Parent(); node; node = node->Parent())
        if (auto* view = node->GetGameObject()->GetComponent<IAPShopView>()) return view;
    return nullptr;
}

void IAPBaseCell::OnCellShow() {
    UI::BaseScrollCell::OnCellShow();
    if (auto* view = FindShopView())
        view->OnCellShowed(_iapMeta);
    else
        engine::Debug::LogError("shopView == null");
}

void IAPBaseCell::Release() {
    UI::BaseScrollCell::Release();
}

void IAPProductCell::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    IAPBaseCell::InitUi(std::move(meta));
    if (!_iapMeta || !_iapMeta->Product) return;
    Fill();
    if (_iapMeta->IsCountDownToEndState()) {
        if (countDownRoot) countDownRoot->SetActive(true);
        ShowCountdown(_iapMeta->GetTimerRemainTime(QxFramework::DateTime::Now()));
        // InitUi can repeat without a Release between; _ticking keeps the callback from being
        // added twice.
        if (!_ticking)
            GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &IAPProductCell::TimerTick});
        _ticking = true;
    } else if (countDownRoot) {
        countDownRoot->SetActive(false);
    }
}

void IAPProductCell::Fill() {
    const auto& product = *_iapMeta->Product;
    SetText(title.Get(), _iapMeta->ShopRawMeta ? Basic::Language::LanguageManager::Instance().GetTextWithId(
                                                     _iapMeta->ShopRawMeta->Title, "")
                                               : std::string());
    SetText(price.Get(), product.GetLocalizedPrice());
    const auto tag = IAPCellHelper::GetArtTagData(*_iapMeta);
    if (redTag) redTag->SetActive(tag.ShowType == ArtIAPCell::Def::IAPTagData::ShowTypeRed);
    if (purpleTag) purpleTag->SetActive(tag.ShowType == ArtIAPCell::Def::IAPTagData::ShowTypePurple);
    SetText(tagText.Get(), tag.TagText);
    // Coin items are summed: 1000 and 500 give 1500. hasCoins tells a coin item worth 0, which is
    // shown, from no coin item, which blanks the text.
    std::int64_t coins = 0;
    bool hasCoins = false;
    std::string itemText;
    if (const auto& reward = product.GetReward()) {
        for (const auto& item : reward->Content)
            if (item.AssetId == ServerData::Actions::AssetEnum::coin) {
                coins += item.Value;
                hasCoins = true;
            }
        for (const auto& item : IAPCellHelper::GetShopRewardDataList(*reward))
            itemText += (itemText.empty() ? "" : "  ") + std::to_string(item.RewardId) + " x" +
                        std::to_string(item.Num);
    }
    SetText(coin.Get(), hasCoins ? IAPUtil::ThousandsPlusSpace(std::to_string(coins)) : std::string());
    SetText(items.Get(), itemText);
}

void IAPProductCell::ShowCountdown(double seconds) {
    // Drops the fraction towards zero: 59.9 becomes 59, and -0.5 becomes 0 rather than -1.
    SetText(countDown.Get(), IAPUtil::GetCountDownText(static_cast<std::int64_t>(std::trunc(seconds))));
}

// The tick's own time is ignored; the remaining time is worked out afresh, so a late tick adds no
// drift.
void IAPProductCell::TimerTick(core::LocalDateTime) {
    if (_iapMeta) ShowCountdown(_iapMeta->GetTimerRemainTime(QxFramework::DateTime::Now()));
}

void IAPProductCell::Release() {
    if (_ticking)
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &IAPProductCell::TimerTick});
    _ticking = false;
    IAPBaseCell::Release();
}

// Covers a cell destroyed without Release; the timer would otherwise keep a callback naming this
// object. After Release _ticking is false, so nothing is removed twice.
void IAPProductCell::OnDestroy() {
    if (_ticking)
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &IAPProductCell::TimerTick});
    _ticking = false;
    IAPBaseCell::OnDestroy();
}

void IAPMoreCell::InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) {
    UI::BaseScrollCell::InitUi(std::move(meta));
    if (!moreButton || _wired) return;
    _wired = true;
    engine::Ref<IAPMoreCell> self = this;
    moreButton->onClick.Add([self] {
        if (!self) return;
        // The list is looked up at tap time, so the row may change parents after wiring.
        for (auto* node = self->GetGameObject()->GetTransform()->Parent(); node; node = node->Parent())
            if (auto* view = node->GetGameObject()->GetComponent<IAPShopView>()) {
                view->OnClickMoreBtn();
                return;
            }
    });
}

}  // namespace Corvane::IAP::Shop::Cell
