#include "activities/races/space_race/space_race_icon.h"

#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_remain_plugin.h"
#include "activities/races/space_race/space_race_system.h"
#include "core/event_bus/event_bus.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "modules/configs/app_bootstrap_launch_module.h"

namespace ActivitySpaceRace {

namespace {

using Corvane::Activities::ActivityState;

std::shared_ptr<SpaceRaceSystem> IconRace() {
    return std::dynamic_pointer_cast<SpaceRaceSystem>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(SpaceRaceConst::ActivityId));
}

}  // namespace

std::int32_t SpaceRaceIconPlugin::ActivityId() const {
    return SpaceRaceConst::ActivityId;
}

bool SpaceRaceIconPlugin::ActivityEnabled() const {
    auto race = IconRace();
    return race && race->GetState() != ActivityState::NotEnable;
}

std::string SpaceRaceIconPlugin::StatusText() {
    auto race = IconRace();
    if (!race) return std::string();
    switch (race->GetState()) {
        case ActivityState::CanJoin:
            return SpaceRaceTexts::JoinButton();
        case ActivityState::Active:
            return std::to_string(race->GetSelfCupCount()) + "/" + std::to_string(race->GetRequirement());
        case ActivityState::Completed:
        case ActivityState::Expired:
            return race->GetUnclaimedRewardCount() > 0 ? "!" : std::string();
        default:
            return std::string();
    }
}

void SpaceRaceIconPlugin::IconPressed() {
    auto race = IconRace();
    if (!race) return;
    const auto state = race->GetState();
    if (state == ActivityState::CanJoin) {
        SpaceRaceArtHelper::StartStart(true, {});
    } else if (state == ActivityState::Active || state == ActivityState::Completed ||
               state == ActivityState::Expired) {
        // The race moves its bots on the tap before the popup reads it.
        Basic::EventBus::EventBus::Trigger("ActivityIconPressed");
        SpaceRaceArtHelper::StartPopup(true, {});
    }
}

void SpaceRaceIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                           engine::GameObject* parent) {
    engine::GameObject* icon = nullptr;
    try {
        icon = Corvane::Home::Popup::PopupManager::LoadTemplate(IconAddress, true, parent);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("space race icon did not open", std::current_exception(), "Activity",
                                         "P2");
    }
    if (icon) {
        icon_ = engine::Ref<engine::GameObject>(icon);
        if (auto* button = icon->GetComponentInChildren<engine::ui::Button>(true))
            button->onClick.Add([] { IconPressed(); });
        UpdateGameObject(icon);
    }
    if (onResult) onResult(icon);
}

void SpaceRaceIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    if (!viewGameObject) return;
    if (auto* view = viewGameObject->GetComponent<SpaceRaceIconViewEx>()) {
        if (auto race = IconRace()) view->InitPrefab(race->GetUiType());
        // What changed while the icon was away shows when it is back on the home screen.
        if (viewGameObject->ActiveInHierarchy()) UpdateUiAnimation(*view);
    }
    for (auto* text : viewGameObject->GetComponentsInChildren<engine::ui::Text>(true))
        if (text->GetGameObject()->Name() == "Status") text->SetText(StatusText());
}

void SpaceRaceIconPlugin::UpdateUiAnimation(SpaceRaceIconViewEx& view) {
    auto race = IconRace();
    if (!race) return;
    const std::int32_t cups = race->GetSelfCupCount();
    const auto state = race->GetState();
    if (state != ActivityState::Active && state != ActivityState::Completed &&
        state != ActivityState::Expired) {
        _lastRank = -1;
        _lastTipNum = cups;
        return;
    }
    auto player = race->GetCurrentPlayer();
    const std::int32_t rank = player ? player->GetRank() : -1;
    const auto change = SpaceRaceIconChange::Of(_lastRank, rank, _lastTipNum, cups);
    if (change.down) view.ShowDownAnimation();
    if (change.up) view.ShowUpAnimation();
    if (change.lostTip) view.ShowIconTips(SpaceRaceTexts::LostProgress(*race));
    _lastRank = rank;
    _lastTipNum = cups;
}

void SpaceRaceIconPlugin::Start() {
    wasEnabled_ = ActivityEnabled();
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &SpaceRaceIconPlugin::TimerTick});
}

void SpaceRaceIconPlugin::OnDestroy() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &SpaceRaceIconPlugin::TimerTick});
}

void SpaceRaceIconPlugin::TimerTick(core::LocalDateTime) {
    if (icon_) UpdateGameObject(icon_.Get());
    const bool enabled = ActivityEnabled();
    if (enabled == wasEnabled_) return;
    wasEnabled_ = enabled;
    if (activeChange_) activeChange_();
}

void RegisterSpaceRaceIcon() {
    RegisterSpaceRaceIconView();
    // The home finds its icon plug-ins, and the quit-level offer its plug-ins, under the bootstrap root.
    Corvane::AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(
        SpaceRaceIconPlugin::ModuleObjectName, [](engine::GameObject& root) {
            if (root.FindChild(SpaceRaceIconPlugin::ModuleObjectName)) return;
            auto* module = engine::GameObject::Create(SpaceRaceIconPlugin::ModuleObjectName, &root);
            module->AddComponent<SpaceRaceIconPlugin>();
            module->AddComponent<ZurActivitySpaceRacePlugin>();
        });
}

}  // namespace ActivitySpaceRace
