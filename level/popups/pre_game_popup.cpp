/*
 * Shows the popup where boosters are picked before a level, and reports how it was left. On
 * WillAppear the popup sets up the selection in the shared PreGamePopupManager, then the selector
 * gives the props their metas, and each unlocked prop pushes its own choice back to that manager.
 * Play makes the manager use the boosters while the close button skips that; both end in Close,
 * which releases the props before popping. The opener shares one param between popup and caller,
 * so the caller can read which way it closed. RegisterPreGamePopups binds the fields, the presses
 * and the opener.
 */
#include "level/popups/pre_game_popup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/platform/date_time_utils.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/loading/load_asset_path.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "play/view/play_popups.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Home::PreGame::Ui {

namespace {

using Data::PreGamePopupManager;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using GamePlayer::Popup::FormatText;
using GamePlayer::Popup::OnClick;
using GamePlayer::Popup::Text;
using ServerData::Actions::AssetEnum;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetIcon(const engine::Ref<engine::ui::Image>& image, const std::string& name) {
    if (!image) return;
    if (auto sprite = engine::ui::SpriteResources::GetSprite(name)) image->SetSprite(std::move(sprite));
}

engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

std::int32_t CurrentLevel() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 0;
}

}  // namespace

// Picks one of four looks, in this order: unlimited, selected, none left, plain count. An
// unlimited prop shows statusUnLimit even when it is also selected, and a selected one hides its
// number. Unselected, a count of 3 shows "3" on bgUnselected, while 0 shows statusAdd on
// bgSelected.
void PreGamePropStatus::Refresh(bool unlimited, bool selected, std::int32_t count) {
    if (unlimited || selected) {
        Show(bgSelected, true);
        Show(bgUnselected, false);
        Show(statusUnLimit, unlimited);
        Show(statusSelected, !unlimited);
        Show(textNumber ? engine::Ref<engine::GameObject>(textNumber->GetGameObject()) : nullptr, false);
        Show(statusAdd, false);
        return;
    }
    Show(statusUnLimit, false);
    Show(bgUnselected, true);
    Show(bgSelected, false);
    Show(statusSelected, false);
    engine::Ref<engine::GameObject> number = textNumber ? textNumber->GetGameObject() : nullptr;
    if (count <= 0) {
        Show(bgSelected, true);
        Show(statusAdd, true);
        Show(bgUnselected, false);
        Show(number, false);
        return;
    }
    Show(statusAdd, false);
    Show(number, true);
    SetText(textNumber, std::to_string(count));
}

// A missing or locked meta stops at the lock: no icon, timer, listener or selection is set up, and
// OnClick turns such a prop away as well. Otherwise the prop takes its starting state from the
// meta and pushes it to the manager, so both agree before the first press.
void PreGameProp::Init(Data::PreGamePropMeta* meta) {
    _meta = meta;
    if (!_meta || !_meta->IsUnlocked()) {
        Show(lockObject, true);
        return;
    }
    Show(lockObject, false);
    _unlimited = _meta->IsUnlimited();
    if (_unlimited) {
        _timer = std::make_unique<Data::PreGameTimer>(*_meta);
        _timer->AddTimerTickCallback({this, &PreGameProp::OnTimerTick});
        _timer->InitTimerIfNeeded();
    }
    SetIcon(icon, Corvane::Assets::LoadAssetPath::GetAssetMainSpriteName(_meta->GetAssetEnum()));
    if (_unlimited) {
        _selected = true;
        Show(countDownBg, true);
        SetText(countDownText, QxFramework::DateTimeUtils::SecToTime(_meta->GetCountDown()));
    } else {
        _selected = _meta->IsSelected();
        Show(countDownBg, false);
    }
    PushSelection();
    Refresh();
    // Keeps a repeated Init from adding a second listener; Release clears the flag.
    if (!_listening) {
        _listening = true;
        Basic::EventBus::EventBus::AddListener(IapBuySuccessEvent, {this, &PreGameProp::OnIapBuySuccess});
    }
}

// Toggles a counted prop, or offers to buy one when none are left. With a count of 2, one press
// turns the selection on and the next turns it off. With 0 the buy popup opens instead, and the
// prop becomes selected only if the count is above 0 afterwards.
void PreGameProp::OnClick() {
    if (!_meta || _unlimited || !_meta->IsUnlocked()) return;
    if (_meta->GetPropNumber() <= 0) {
        auto param = std::make_shared<GamePlayer::View::BuyPropPopupParam>();
        param->ShowType = _meta->GetAssetEnum();
        param->Source = "pregame_popup";
        engine::Ref<PreGameProp> self = this;
        GamePlayer::View::IPlayPopups::Instance().ShowBuyPropPopup(param, [self] {
            // The prop may be gone by the time the buy popup answers, or nothing may have been
            // bought; either way the selection stays as it was.
            if (!self || !self->_meta || self->_meta->GetPropNumber() <= 0) return;
            self->_selected = true;
            self->PushSelection();
            self->Refresh();
        });
        return;
    }
    _selected = !_selected;
    PushSelection();
    Refresh();
}

// Under one second counts as over, so 0.9 switches to the counted state. Otherwise the fraction is
// cut off: 65.8 is shown as 65 seconds.
void PreGameProp::OnTimerTick(double remainSeconds) {
    if (remainSeconds < 1) {
        ToCounted();
        return;
    }
    SetText(countDownText, QxFramework::DateTimeUtils::SecToTime(static_cast<std::int64_t>(remainSeconds)));
}

// Ends the unlimited state and drops the selection with it, so using the counted stock takes a
// press of its own. The timer is stopped but kept alive, since this can run inside its own tick
// callback.
void PreGameProp::ToCounted() {
    if (_timer) _timer->StopTimer();
    _unlimited = false;
    _selected = false;
    Show(countDownBg, false);
    PushSelection();
    Refresh();
}

// On return to the app the meta is asked again, because the unlimited time may have run out during
// the pause without a tick to report it.
void PreGameProp::OnApplicationPause(bool paused) {
    if (!paused && _unlimited && _meta && !_meta->IsUnlimited()) ToCounted();
}

void PreGameProp::OnIapBuySuccess(Basic::EventBus::EventParam*) {
    Refresh();
}

// Mirrors _selected into the shared manager. It must follow each change of _selected, as
// OnPlayPressed goes through the manager and doesn't look at the props.
void PreGameProp::PushSelection() {
    if (!_meta) return;
    auto& manager = PreGamePopupManager::Instance();
    if (_selected)
        manager.SetSelectedPreGameType(_meta->GetAssetEnum());
    else
        manager.RemoveSelectedPreGameType(_meta->GetAssetEnum());
}

void PreGameProp::Refresh() {
    if (auto* face = status.Get()) face->Refresh(_unlimited, _selected, _meta ? _meta->GetPropNumber() : 0);
}

// Takes back what Init hooked up. A prop that stayed locked, or a second call, is fine, since the
// flag and the timer are checked first.
void PreGameProp::Release() {
    if (_listening) {
        _listening = false;
        Basic::EventBus::EventBus::RemoveListener(IapBuySuccessEvent, {this, &PreGameProp::OnIapBuySuccess});
    }
    if (_timer) _timer->StopTimer();
}

// Slots and metas are paired by position up to the shorter list: two slots and three metas fill
// two slots, and a slot without a meta is left untouched. The meta is looked up again by its
// asset, which yields the pointer that the prop keeps.
void PreGameSelector::Init() {
    auto& metas = PreGamePopupManager::Instance().GetPreGamePropMetas();
    const std::size_t count = std::min(preGameProps.size(), metas.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto* meta = PreGamePopupManager::Instance().GetPreGamePropMetaById(metas[i].GetAssetEnum());
        if (auto* prop = preGameProps[i].Get()) prop->Init(meta);
    }
}

void PreGameSelector::Release() {
    for (auto& prop : preGameProps)
        if (prop) prop->Release();
}

std::string PreGameWinningRewardView::IconName(std::int32_t assetId) {
    if (assetId == ServerData::Actions::ToInt(AssetEnum::magic_hat)) return "tile_universal1";
    if (assetId == ServerData::Actions::ToInt(AssetEnum::super_magneto)) return "tile_supermagnet";
    return "tile_universal0";
}

void PreGameWinningRewardView::Init(std::int32_t assetId, std::int32_t count) {
    SetIcon(icon, IconName(assetId));
    if (countText) {
        countText->GetGameObject()->SetActive(true);
        countText->SetText("x" + std::to_string(count));
    }
}

void PreGameWinningRewardView::UpdateUiNoNum() {
    if (countText) countText->GetGameObject()->SetActive(false);
}

// Lays out the streak's reward by its number of items; a missing reward, an empty one or one with
// three or more items shows noReward. _reward is kept because UpdateRewardClose reads it later to
// choose the matching closed face.
void PreGameWinningStreakView::Init() {
    auto& streak = Data::WinningStreakManager::Instance();
    _reward = streak.GetReward();
    const std::size_t items = _reward ? _reward->Content.size() : 0;
    Show(twoReward, items == 2);
    Show(oneReward, items == 1);
    Show(noReward, items != 1 && items != 2);
    Show(oneRewardClose, false);
    Show(twoRewardClose, false);
    if (items == 1 && oneReward0)
        oneReward0->Init(ServerData::Actions::ToInt(_reward->Content[0].AssetId), _reward->Content[0].Value);
    if (items == 2) {
        if (twoReward0)
            twoReward0->Init(ServerData::Actions::ToInt(_reward->Content[0].AssetId),
                             _reward->Content[0].Value);
        if (twoReward1)
            twoReward1->Init(ServerData::Actions::ToInt(_reward->Content[1].AssetId),
                             _reward->Content[1].Value);
    }
    const auto [count, max] = streak.GetProgress();
    SetText(title, count > 0 ? Text(TitleOnTextId, TitleOnText) : Text(TitleOffTextId, TitleOffText));
    std::string progress = std::to_string(count);
    progress += '/';
    progress += std::to_string(max);
    SetText(progressText, progress);
    if (progressLine && progressBg) {
        // The bar is the background's width times the progress: 2 of 5 on a width of 200 gives 80.
        // A max of 0 gives 0 and avoids the division.
        const float width =
            max > 0 ? progressBg->Size().x * static_cast<float>(count) / static_cast<float>(max) : 0;
        progressLine->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
    }
}

// Relies on Init having stored _reward: without it neither closed face is shown, though the count
// texts are hidden all the same.
void PreGameWinningStreakView::UpdateRewardClose() {
    const std::size_t items = _reward ? _reward->Content.size() : 0;
    Show(oneRewardClose, items == 1);
    Show(twoRewardClose, items == 2);
    for (auto* view : {oneReward0.Get(), twoReward0.Get(), twoReward1.Get()})
        if (view) view->UpdateUiNoNum();
}

void PreGamePopup::WillAppear() {
    PopupBaseV2::WillAppear();
    const bool failed = Param() && Param()->Source == PreGamePopupSource::Level_failed;
    Show(tryAgain, failed);
    Show(play, !failed);
    // Must come before the selector's Init, where the props read their selection and push it to
    // the manager; the other way round, this call could undo what they had pushed.
    PreGamePopupManager::Instance().InitSelectedPreGameTypes();
    if (auto* s = selector.Get()) s->Init();
    SetText(title, FormatText(Text(TitleTextId, TitleText), std::to_string(CurrentLevel())));
}

// The _closing check keeps a second press from using the boosters twice, since Close sets it right
// after the first use.
void PreGamePopup::OnPlayPressed() {
    if (_closing) return;
    PreGamePopupManager::Instance().UseBoosters();
    Close(false);
}

void PreGamePopup::OnClosePressed() {
    if (!_closing) Close(true);
}

// The param is filled in before Popup, because the caller's close callback reads it once the popup
// is gone.
void PreGamePopup::Close(bool withCloseButton) {
    _closing = true;
    if (auto* s = selector.Get()) s->Release();
    if (Param()) Param()->PopWithCloseBtnClicked = withCloseButton;
    Popup();
}

void PreGamePopupWinningStreak::WillAppear() {
    PreGamePopup::WillAppear();
    if (auto* view = winningStreakView.Get()) view->Init();
}

// The popup and the close callback share one param, which keeps it alive until the callback has
// read it. If the push throws, the error is logged and the caller still gets its callback.
void PreGamePopupOpener::Open(const std::string& popupName, PreGamePopupParam param, OnClose onClose) {
    auto shared = std::make_shared<PreGamePopupParam>(std::move(param));
    auto closed = [shared, onClose] {
        if (onClose) onClose(*shared);
    };
    try {
        auto& popups = Home::Popup::PopupManager::Instance();
        if (popupName == PreGamePopupHelper::WinningStreakPopup)
            popups.Push<PreGamePopupWinningStreak>(shared, closed);
        else
            popups.Push<PreGamePopup>(shared, closed);
        return;
    } catch (...) {
        engine::Debug::LogError(popupName +
                                " did not open: " + engine::ExceptionMessage(std::current_exception()));
    }
    // A popup that failed to open is reported as closed by its close button, so the caller doesn't
    // take it for a play press.
    shared->PopWithCloseBtnClicked = true;
    closed();
}

void RegisterPreGamePopups() {
    // Both popup types share this lambda, and the registrations hold copies of it, so it outlives
    // this function. The try-again and play buttons lead to the same handler; WillAppear shows
    // just one of the two faces.
    auto popupFields = [](PreGamePopup& popup, const ComponentFields& f) {
        popup.ApplyTemplateFields(f);
        popup.tryAgain = f.RefObject("tryAgain");
        popup.play = f.RefObject("play");
        popup.title = f.RefAs<engine::ui::Text>("title");
        popup.selector = f.RefAs<PreGameSelector>("selector");
        OnClick(f, "tryAgainButton", popup, &PreGamePopup::OnPlayPressed);
        OnClick(f, "playButton", popup, &PreGamePopup::OnPlayPressed);
        OnClick(f, "closeButton", popup, &PreGamePopup::OnClosePressed);
    };
    ComponentRegistry::Register<PreGamePopup>("PreGamePopup",
                                              [popupFields](engine::Component& c, const ComponentFields& f) {
                                                  popupFields(static_cast<PreGamePopup&>(c), f);
                                              });
    ComponentRegistry::Register<PreGamePopupWinningStreak>(
        "PreGamePopupWinningStreak", [popupFields](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<PreGamePopupWinningStreak&>(c);
            popupFields(popup, f);
            popup.winningStreakView = f.RefAs<PreGameWinningStreakView>("winningStreakView");
        });
    ComponentRegistry::Register<PreGameSelector>("PreGameSelector",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     auto& selector = static_cast<PreGameSelector&>(c);
                                                     // The order of these names fixes the slot index that
                                                     // PreGameSelector::Init pairs with a meta. A missing
                                                     // prop0 is skipped, so prop1 would then take slot 0.
                                                     for (const char* name : {"prop0", "prop1"})
                                                         if (auto* prop = f.RefAs<PreGameProp>(name))
                                                             selector.preGameProps.emplace_back(prop);
                                                 });
    ComponentRegistry::Register<PreGameProp>(
        "PreGameProp", [](engine::Component& c, const ComponentFields& f) {
            auto& prop = static_cast<PreGameProp&>(c);
            prop.icon = f.RefAs<engine::ui::Image>("icon");
            prop.lockObject = f.RefObject("lockObject");
            prop.countDownBg = f.RefObject("countDownBg");
            prop.countDownText = f.RefAs<engine::ui::Text>("countDownText");
            prop.status = f.RefAs<PreGamePropStatus>("status");
            OnClick(f, "button", prop, &PreGameProp::OnClick);
        });
    ComponentRegistry::Register<PreGamePropStatus>(
        "PreGamePropStatus", [](engine::Component& c, const ComponentFields& f) {
            auto& status = static_cast<PreGamePropStatus&>(c);
            status.bgSelected = f.RefObject("bgSelected");
            status.bgUnselected = f.RefObject("bgUnselected");
            status.statusUnLimit = f.RefObject("statusUnLimit");
            status.statusSelected = f.RefObject("statusSelected");
            status.statusAdd = f.RefObject("statusAdd");
            status.textNumber = f.RefAs<engine::ui::Text>("textNumber");
        });
    ComponentRegistry::Register<PreGameWinningStreakView>(
        "PreGameWinningStreakView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<PreGameWinningStreakView&>(c);
            view.noReward = f.RefObject("noReward");
            view.oneReward = f.RefObject("oneReward");
            view.twoReward = f.RefObject("twoReward");
            view.oneRewardClose = f.RefObject("oneRewardClose");
            view.twoRewardClose = f.RefObject("twoRewardClose");
            view.oneReward0 = f.RefAs<PreGameWinningRewardView>("oneReward0");
            view.twoReward0 = f.RefAs<PreGameWinningRewardView>("twoReward0");
            view.twoReward1 = f.RefAs<PreGameWinningRewardView>("twoReward1");
            view.title = f.RefAs<engine::ui::Text>("title");
            view.progressText = f.RefAs<engine::ui::Text>("progressText");
            // RectOf gives null when the object is missing or its transform isn't a RectTransform;
            // the streak view's Init then leaves the bar alone.
            view.progressLine = RectOf(f.RefObject("progressLine"));
            view.progressBg = RectOf(f.RefObject("progressBg"));
        });
    ComponentRegistry::Register<PreGameWinningRewardView>(
        "PreGameWinningRewardView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<PreGameWinningRewardView&>(c);
            view.icon = f.RefAs<engine::ui::Image>("icon");
            view.countText = f.RefAs<engine::ui::Text>("countText");
        });
    // Makes Open reachable through PreGamePopupHelper, so callers need only a popup name and not
    // these classes.
    PreGamePopupHelper::SetPopup(std::make_shared<PreGamePopupOpener>());
}

}  // namespace Corvane::Home::PreGame::Ui
