/*
 * Fills the popups' labels with text looked up by id, handles their buttons and sends star and
 * disk figures to the server log. The outcome of NextLevelPopup travels through its shared param:
 * a button handler sets GotoGameScene and then pops, and the close action built in
 * ShowNextLevelPopup reads the flag to pick one of two callbacks. The way to the settings screen
 * is kept once for the whole process, so it has to be installed before a tap can use it. The
 * animation relay hooks its handlers in Awake and takes them off again in OnDestroy.
 */
#include "home/popups/small_home_popups.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/logic/object.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/user_asset.h"

namespace Corvane::Home::Popup {

namespace {

using Infrastructure::ServerLogs::ServerLog;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Built on first use and never deleted, so the reference stays valid even while other statics are
// torn down at exit. It holds an empty function until SetSettingsOpener fills it.
std::function<void()>& SettingsOpener() {
    static auto* opener = new std::function<void()>();
    return *opener;
}

std::int32_t StarCount() {
    return ServerData::UserAsset::GetAssetCount(
        static_cast<ServerData::Actions::AssetEnum>(Level::LevelManager::Instance().LevelStarAsset()));
}

// The count is read at the moment of logging, so a show event and the click after it each carry
// the stars held at that time.
void LogStars(const char* event) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, event, {{"story_star_num", Logic::Object(StarCount())}});
}

}  // namespace

void DiskFullPopup::SetSettingsOpener(std::function<void()> opener) {
    SettingsOpener() = std::move(opener);
}

void DiskFullPopup::OnInit() {
    PopupBaseV2::OnInit();
    SetText(titleText, Text(TitleId, Title));
    SetText(descText, Text(DescId, Desc));
    SetText(buttonText, Text(ButtonId, Button));
    // Without a param the log reports 0, the same figure as a device with no free megabyte left.
    ServerLog::Log(Infrastructure::ServerLogs::ES, "disk_full_popup_show",
                   {{"disk_space", Logic::Object(Param() ? Param()->NowDiskMb : 0)}});
}

void DiskFullPopup::GoToSetting() {
    if (SettingsOpener()) SettingsOpener()();
}

void DiskFullPopup::ClosePopup() {
    Popup();
}

void NextLevelPopup::ShowNextLevelPopup(std::function<void()> finishedAction,
                                        std::function<void()> abortOther, NextLevelPopupType type,
                                        std::function<void()> clickContinue, PreGamePopupSource source) {
    auto param = std::make_shared<NextLevelPopupParam>();
    param->ClickContinue = std::move(clickContinue);
    param->Type = type;
    param->Source = source;
    // The action shares ownership of the param, so the flag can still be read when the popup
    // itself is gone. GotoGameScene starts as false, so a close that did not come from the
    // continue button ends in finishedAction.
    auto onClose = [param, finishedAction, abortOther] {
        const auto& next = param->GotoGameScene ? abortOther : finishedAction;
        if (next) next();
    };
    try {
        PopupManager::Instance().Push<NextLevelPopup>(param, onClose);
        return;
    } catch (...) {
        engine::Debug::LogError("NextLevelPopup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    // Reached only when Push threw. The close action then runs by hand, with GotoGameScene at its
    // default, so a flow waiting on the popup goes on through finishedAction.
    onClose();
}

void NextLevelPopup::OnInit() {
    PopupBaseV2::OnInit();
    const NextLevelPopupType type = Param() ? Param()->Type : NextLevelPopupType::FinishOneStory;
    // A popup without a param counts as FinishOneStory. This case returns before the log call
    // below, so it sends no show event.
    if (type == NextLevelPopupType::FinishOneStory) {
        SetText(title, Text(130011, "New story unlocked!"));
        SetText(content, Text(130012, "Earn more stars to finish new story"));
        SetText(button, Text(130013, "Continue"));
        return;
    }
    SetText(title, Text(130017, "Earn More Stars"));
    SetText(content, Text(130018, "Beat levels to earn stars"));
    SetText(button, Text(130019, "Continue"));
    LogStars(type == NextLevelPopupType::HomeStarBarClick ? "home_star_bar_popup_show"
                                                          : "story_star_bar_popup_show");
}

void NextLevelPopup::OnCloseButtonClicked() {
    // Both buttons share this latch: the first tap decides, and a later one can neither flip
    // GotoGameScene nor pop a second time.
    if (_closing) return;
    _closing = true;
    if (Param()) Param()->GotoGameScene = false;
    Popup();
}

void NextLevelPopup::OnGotoGameButtonClicked() {
    if (_closing) return;
    _closing = true;
    const NextLevelPopupType type = Param() ? Param()->Type : NextLevelPopupType::FinishOneStory;
    const PreGamePopupSource source = Param() ? Param()->Source : PreGamePopupSource::none;
    // A local copy, so the callback being run stays alive whatever it does to the param.
    std::function<void()> clickContinue = Param() ? Param()->ClickContinue : nullptr;
    if (Param()) Param()->GotoGameScene = true;
    // What the button leads to runs before the close action aborts the rest of the flow.
    if (type == NextLevelPopupType::MainStoryTopStarClick) {
        LogStars("story_star_bar_popup_click");
        if (clickContinue) clickContinue();
    } else {
        // FinishOneStory takes this branch too and triggers the same event, only without a log
        // entry.
        if (type == NextLevelPopupType::HomeStarBarClick) LogStars("home_star_bar_popup_click");
        Basic::EventBus::GenericEventParam<PreGamePopupSource> event(source);
        Basic::EventBus::EventBus::Trigger(HomeViewShowNextLevelEvent, event);
    }
    Popup();
}

namespace {
constexpr const char* AnimationEventNames[] = {"Animation1Finished", "Animation2Finished",
                                               "Animation3Finished"};
}

// The handlers set in Awake look the callbacks up when an event fires, so Init may run before or
// after Awake, and a second Init replaces all three.
void SmallTownFinishedPopupAnimationCallback::Init(std::function<void()> finished1,
                                                   std::function<void()> finished2,
                                                   std::function<void()> finished3) {
    _finished1 = std::move(finished1);
    _finished2 = std::move(finished2);
    _finished3 = std::move(finished3);
}

void SmallTownFinishedPopupAnimationCallback::Awake() {
    auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!animator) return;
    engine::Ref<SmallTownFinishedPopupAnimationCallback> self = this;
    // The order must match AnimationEventNames, since one index reads both: i = 1 ties
    // "Animation2Finished" to the method of that name.
    void (SmallTownFinishedPopupAnimationCallback::*relays[])() = {
        &SmallTownFinishedPopupAnimationCallback::Animation1Finished,
        &SmallTownFinishedPopupAnimationCallback::Animation2Finished,
        &SmallTownFinishedPopupAnimationCallback::Animation3Finished};
    for (int i = 0; i < 3; ++i) {
        // The relay pointer is captured by value because the array ends with Awake. The handler
        // tests its Ref before the call, so an event that arrives when the Ref is empty is
        // dropped.
        animator->SetEventHandler(AnimationEventNames[i], [self, relay = relays[i]](const std::string&) {
            if (self) (self.Get()->*relay)();
        });
    }
}

void SmallTownFinishedPopupAnimationCallback::OnDestroy() {
    auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!animator) return;
    for (const char* name : AnimationEventNames) animator->RemoveEventHandler(name);
}

}  // namespace Corvane::Home::Popup
