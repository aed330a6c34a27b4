/*
 * Runs a single booster button: what it shows and what a tap does. Init binds it to a booster and,
 * where there is one, to the matching unlimited kind. OnUpdateNum then chooses between free, a
 * running unlimited period, and the plain count or plus sign, and OnClick follows the same order
 * of precedence. Counts and locks are read from the current game at each call, not stored. The
 * countdown part ticks on a shared timer and calls back into OnUpdateNum when its period ends.
 * Both classes unhook themselves in OnDestroy.
 */
#include "play/bars/prop_view.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "board/core/i_prop_service.h"
#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/language/language_manager.h"
#include "launch/loading/load_asset_path.h"
#include "play/guides/prop_use_guide_popup.h"
#include "play/view/current_game.h"
#include "play/view/i_prop_click.h"
#include "play/view/play_popups.h"
#include "state/rules/time_helper.h"
#include "state/store/asset_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/views/art_anchor_view.h"

namespace Corvane::GamePlayer::View::CorePlay::Bottom::Prop {

namespace {

using GamePlayer::Data::IServices::Prop::IPropViewService;

// The booster facts of the part being played; null without a game.
IPropViewService* Props() {
    // Looked up anew for each question, so no pointer outlives its game. The helpers below turn
    // null into "locked" and "none left".
    auto* game = CurrentGame::Find();
    if (!game) return nullptr;
    try {
        return game->GetViewService<IPropViewService>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool IsUnlock(AssetEnum type) {
    // Callers may pass none for a booster without an unlimited kind; the test on both types then
    // depends on the booster alone.
    if (type == AssetEnum::none) return false;
    auto* props = Props();
    return props && props->IsUnlock(type);
}

std::int32_t LeftCount(AssetEnum type) {
    auto* props = Props();
    return props ? props->GetPropLeftCount(type) : 0;
}

// Before the player state has loaded no period runs.
std::int32_t UnlimitedSecondsLeft(AssetEnum type) {
    if (type == AssetEnum::none || !ServerData::Durnel::RootAttr()) return 0;
    return ServerData::UserAsset::GetUnlimitedAssetRemainingTime(type);
}

// In seconds, the unit TimerTick expects when it divides by 60.
std::int64_t NowSince1970() {
    return QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now());
}

void SetActive(engine::Component* part, bool active) {
    // Switches the part's whole game object, not just the component. Null parts are accepted, and
    // an object already in the wanted state is left alone.
    if (part && part->GetGameObject()->ActiveSelf() != active) part->GetGameObject()->SetActive(active);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Loads one sprite of the play screen's common atlas into the image.
engine::Routine LoadCommonSprite(engine::Ref<engine::ui::Image> image, std::string name) {
    // The parameters are taken by value because the routine can be resumed after its caller has
    // returned.
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!image || !service || name.empty()) co_return;
    const std::string address =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#" +
        name;
    auto onResult = [image](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr) {
        // The image may be gone by the time the sprite arrives. A failed load comes without a
        // sprite and leaves the old picture.
        if (!image || !sprite) return;
        image->SetSprite(std::move(sprite));
        // An image's colour tints its sprite, so white shows the sprite in its own colours.
        image->SetColor(engine::ui::Color::White());
    };
    auto loading = service->Get<engine::ui::Sprite>(ArtCore::ArtMonoBehaviour::GetContext(image.Get()),
                                                    address, std::move(onResult), image->GetGameObject());
    co_yield std::move(loading);
}

std::string Text(std::int32_t id, const std::string& fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void Toast(const std::string& text) {
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips(text, PropView::TipsDuration);
}

GrandTickTimer::TickCallback TickOf(PropTimeView* view) {
    // Adding and removing both go through here, so they name the same object and method and the
    // removal finds its entry.
    return {view, &PropTimeView::TimerTick};
}

}  // namespace

void PropIconView::UpdateIcon(AssetEnum type, AssetEnum timeType) {
    // The exact opposite of the condition in UpdateLock, so for the same types either the icon or
    // the lock is shown.
    const bool shown = IsUnlock(type) || IsUnlock(timeType);
    SetActive(this, shown);
    if (shown) UpdateIconSpite(type);
}

void PropIconView::UpdateIconSpite(AssetEnum type) {
    StartRoutine(LoadCommonSprite(icon, Assets::LoadAssetPath::GetAssetMainSpriteName(type)));
}

void PropLockView::UpdateLock(AssetEnum type, AssetEnum timeType) {
    SetActive(this, !IsUnlock(type) && !IsUnlock(timeType));
}

void PropCountView::UpdateCount(AssetEnum type) {
    const std::int32_t left = LeftCount(type);
    // Together with PropAddView this covers an unlocked booster: 3 left shows "3", 0 left shows
    // the plus sign. A locked one shows neither.
    const bool shown = IsUnlock(type) && left > 0;
    SetActive(this, shown);
    if (shown && count) count->SetText(std::to_string(left));
}

void PropAddView::UpdateCount(AssetEnum type) {
    SetActive(this, IsUnlock(type) && LeftCount(type) < 1);
}

// Takes the unlimited kind, not the booster itself. With less than a second left the part is
// hidden and the callback is not called.
void PropTimeView::ResetTimeViewTimer(AssetEnum type, std::function<void()> onTimerStop) {
    if (!IsUnlock(type) || UnlimitedSecondsLeft(type) < 1) {
        StopTimer();
        SetActive(this, false);
        return;
    }
    SetActive(this, true);
    _time = ServerData::UserAsset::GetUnlimitedAssetCutOffTime(type);
    // Stored before the timer starts, because StartTimer ticks at once and that tick may already
    // need it.
    _onStop = std::move(onTimerStop);
    StartTimer();
}

void PropTimeView::StartTimer() {
    // Ends a running countdown first, so that restarting does not register the callback twice.
    StopTimer();
    ticking_ = true;
    TimerTick(core::LocalNow());
    // The first tick above fills the text without waiting for the timer. If it finds the period
    // over it clears the flag, which is why the flag is read again here.
    if (ticking_) GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
}

void PropTimeView::StopTimer() {
    if (!ticking_) return;
    ticking_ = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
}

void PropTimeView::TimerTick(core::LocalDateTime) {
    // The period's end is a time stamp, so the tick reads the same clock the player state does.
    const std::int64_t now = NowSince1970();
    // At the very second of the end the label still shows 0 minutes; the period counts as over one
    // second later.
    if (_time < now) {
        // Comes before the callback, as stopping afterwards would also end a countdown the
        // callback has just started.
        StopTimer();
        // The callback may start a new period.
        if (auto stop = _onStop) stop();
        return;
    }
    // Whole minutes, rounded down: 3725 seconds left gives 62, and 59 seconds gives 0.
    if (timeText)
        timeText->SetText(
            ServerData::Helper::TimeHelper::GetAssetTimeByMin(static_cast<std::int32_t>((_time - now) / 60)));
}

void PropTimeView::OnDestroy() {
    // The timer holds a plain pointer to this part, which must not stay registered after the part
    // is destroyed.
    StopTimer();
}

// Boosters outside these two have no unlimited kind. The none they get makes HasUnlimitedProp
// false.
AssetEnum PropView::GetUnlimitedAsset(AssetEnum type) {
    switch (type) {
        case AssetEnum::extra_space:
            return AssetEnum::unlimited_extra_space;
        case AssetEnum::extra_space_booster:
            return AssetEnum::unlimited_extra_space_booster;
        default:
            return AssetEnum::none;
    }
}

std::function<bool(AssetEnum)>& PropView::FreeTest() {
    // The guided first use of the booster unlocked at this level is free, as the game takes it.
    static std::function<bool(AssetEnum)> test = [](AssetEnum type) {
        return Guide::PropUseGuideHelper::IsFree(type);
    };
    // Handed out by reference, so an assignment to it replaces the test for all buttons. IsFree
    // copes with an empty one.
    return test;
}

// The weak form just lights the particle: finished is called at once and then the guiding flag is
// cleared. The strong form opens a popup aimed at this button and hands finished over to it. In
// both the particle stays on until StopGuideParticle.
void PropView::StartPropUseGuide(AssetEnum assetEnum, bool isStrong, std::function<void()> finished) {
    if (auto* particle = guideParticle.Get()) particle->SetActive(true);
    if (!isStrong) {
        if (finished) finished();
        Guide::PropUseGuideControl::SetGuiding(false);
        return;
    }
    Guide::PropUseGuideUiInput input;
    input.input.Target = GetTransform();
    input.assetEnum = assetEnum;
    Home::Popup::PopupManager::Instance().Push<Guide::PropUseGuidePopup>(std::move(input),
                                                                         std::move(finished));
}

bool PropView::IsFree(AssetEnum type) {
    const auto& test = FreeTest();
    return test && test(type);
}

void PropView::Init(AssetEnum type, GameViewService* service) {
    SetActive(freeBadge.Get(), IsFree(type));
    SetActive(GetGameObject(), true);
    _service = service;
    _type = type;
    if (auto* b = button.Get()) {
        // Init can run again on the same button; without the removal one tap would be handled once
        // per Init.
        b->onClick.Remove(_clickToken);
        engine::Ref<PropView> self = this;
        _clickToken = b->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
    LoadBackground();
    // The flag keeps a repeated Init from adding a second listener and tells OnDestroy whether
    // there is one to remove.
    if (!_listening) {
        Basic::EventBus::EventBus::AddListener(IapBuySuccessEvent, {this, &PropView::OnIapBuySuccess});
        _listening = true;
    }
    // Set before the number, icon and lock are updated, since they read it.
    _timeType = GetUnlimitedAsset(type);
    OnUpdateNum();
    if (auto* icon = propIconView.Get()) icon->UpdateIcon(_type, _timeType);
    if (auto* lock = propLockView.Get()) lock->UpdateLock(_type, _timeType);
    SetActive(zodidAzodadevParticle.Get(), CanShowZodidAzodadevParticle());
}

void PropView::LoadBackground() {
    if (!propBgView) return;
    StartRoutine(
        LoadCommonSprite(propBgView, CanShowZodidAzodadevParticle() ? ZodidAzodadevBgSprite : PropBgSprite));
}

void PropView::UpdateProp() {
    if (_type == AssetEnum::none) return;
    OnUpdateNum();
    // Changes visibility only; the sprite is loaded by UpdateIcon in Init, so a tap does not start
    // another load.
    if (auto* icon = propIconView.Get()) SetActive(icon, IsUnlock(_type) || IsUnlock(_timeType));
    if (auto* lock = propLockView.Get()) lock->UpdateLock(_type, _timeType);
    SetActive(zodidAzodadevParticle.Get(), CanShowZodidAzodadevParticle());
}

// Shows one state at a time, with free before unlimited before the count, and switches off the
// parts of the others. For extra_space with 90 seconds unlimited and 2 left, the label shows 1
// minute and the count is hidden; when the period ends the count "2" appears.
void PropView::OnUpdateNum() {
    auto* time = propTimeView.Get();
    if (IsFree(_type)) {
        if (time) {
            // The countdown is stopped as well as hidden, or it would go on ticking and call back
            // into this method.
            time->StopTimer();
            SetActive(time, false);
        }
        SetActive(propCountView.Get(), false);
        SetActive(propAddView.Get(), false);
        return;
    }
    if (!HasUnlimitedProp()) {
        if (time) {
            time->StopTimer();
            SetActive(time, false);
        }
        if (auto* count = propCountView.Get()) count->UpdateCount(_type);
        if (auto* add = propAddView.Get()) add->UpdateCount(_type);
        return;
    }
    if (time) {
        engine::Ref<PropView> self = this;
        // By the time of the callback the period is over, so the same method now falls through to
        // the count.
        time->ResetTimeViewTimer(_timeType, [self] {
            if (self) self->OnUpdateNum();
        });
    }
    SetActive(propCountView.Get(), false);
    SetActive(propAddView.Get(), false);
}

bool PropView::HasUnlimitedProp() const {
    // Uses the same limit of one second as ResetTimeViewTimer, so the countdown is not asked to
    // show a period it would reject.
    return _timeType != AssetEnum::none && IsUnlock(_timeType) && UnlimitedSecondsLeft(_timeType) >= 1;
}

bool PropView::HasUnlock() const {
    // Tells whether the unlimited kind is unlocked, not the booster itself; false for boosters
    // without one.
    return IsUnlock(_timeType);
}

bool PropView::CanShowZodidAzodadevParticle() const {
    // Three things must hold: the booster or its unlimited kind is unlocked, at least one
    // props_carvinal is left, and the service accepts this booster for it.
    if (!IsUnlock(_type) && !IsUnlock(_timeType)) return false;
    auto* props = Props();
    return props && props->GetPropLeftCount(AssetEnum::props_carvinal) >= 1 &&
           props->EnableAmplificationAssetEnums(_type);
}

void PropView::OnClick() {
    if (_type == AssetEnum::none) return;
    if (IsUnlock(_type) || IsUnlock(_timeType)) {
        // A free use goes straight to UseProp, without the CanUseProp check that the other two
        // cases pass through.
        if (IsFree(_type)) {
            ShowTips(_type);
            StopGuideParticle();
            UseProp(_type);
        } else if (HasUnlimitedProp()) {
            // Passes on the unlimited kind, so the handler receives that type and not the counted
            // booster.
            TryUseProp(_timeType);
        } else {
            // The three calls sort out the case themselves. With none left the purchase popup
            // opens and the tip stays silent; with 2 left the popup is skipped, and the booster is
            // used if the game allows it now.
            ClickForBuy(_type);
            ShowTips(_type);
            TryUseProp(_type);
        }
        return;
    }
    const std::int32_t level = ServerData::Helper::AssetHelper::GetUnlockLevel(_type);
    // From 9999 up there is no level worth announcing. A level of 25 goes on to the text below and
    // reads "unlocked at level 25."
    if (level > 9998) {
        Toast(Text(103061, "Coming Soon"));
        return;
    }
    std::string text = Text(103060, "New booster will be unlocked at level {0}.");
    // The 3 is the length of the placeholder. A translation without it is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
    Toast(text);
}

void PropView::ShowTips(AssetEnum type) {
    switch (type) {
        case AssetEnum::undo:
        case AssetEnum::new_undo:
        case AssetEnum::new_crane:
        case AssetEnum::new_magnet:
            break;
        default:
            return;
    }
    auto* props = Props();
    // Needs at least one booster in hand, so an empty count is left to the purchase popup and does
    // not raise a second message.
    if (props && props->GetPropLeftCount(type) > 0 && !props->CanUseProp(type))
        Toast(Text(103051, "Oops, there are no tiles on the backpack"));
}

void PropView::TryUseProp(AssetEnum type) {
    auto* props = Props();
    if (props && props->CanUseProp(type)) {
        StopGuideParticle();
        UseProp(type);
    }
    // Runs whether or not the booster was used, so the number shown is current after any tap that
    // gets here.
    OnUpdateNum();
}

// Checks nothing about the booster; callers have decided that before. Without a service or click
// handler the tap has no effect.
void PropView::UseProp(AssetEnum type) {
    if (!_service) return;
    if (auto* click = _service->GetObj<IPropClick>()) click->OnPropClick(type);
}

void PropView::ClickForBuy(AssetEnum type) {
    if (LeftCount(type) >= 1) return;
    // Shared between the popup and the callback below, which reads the purchase result from it.
    auto param = std::make_shared<BuyPropPopupParam>();
    param->ShowType = type;
    if (auto* anchor = GetComponent<ArtCore::ArtAnchorView>()) param->ArtAnchorType = anchor->_anchorType;
    engine::Ref<PropView> self = this;
    IPlayPopups::Instance().ShowBuyPropPopup(param, [self, param] {
        if (self && param->IsBuySuccess) self->OnUpdateNum();
    });
}

void PropView::StopGuideParticle() {
    SetActive(guideParticle.Get(), false);
}

void PropView::OnIapBuySuccess(Basic::EventBus::EventParam*) {
    // Reads the state again whatever was bought, as the event's details are not needed for that.
    OnUpdateNum();
}

void PropView::OnDestroy() {
    // The listener is bound to a plain pointer and has to go with the button. The click handler
    // holds a Ref and checks it, so it needs no removal here.
    if (_listening)
        Basic::EventBus::EventBus::RemoveListener(IapBuySuccessEvent, {this, &PropView::OnIapBuySuccess});
    _listening = false;
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom::Prop
