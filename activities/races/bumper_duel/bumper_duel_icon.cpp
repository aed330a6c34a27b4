#include "activities/races/bumper_duel/bumper_duel_icon.h"

#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "modules/configs/app_bootstrap_launch_module.h"

namespace ActivityBumperDuel {

namespace {

using Corvane::Activities::ActivityState;

engine::Ref<BumperDuelIconPlugin>& Shown() {
    static engine::Ref<BumperDuelIconPlugin> plugin;
    return plugin;
}

}  // namespace

std::int32_t BumperDuelIconPlugin::ActivityId() const {
    return BumperDuelConst::ActivityId;
}

bool BumperDuelIconPlugin::ActivityEnabled() const {
    auto duel = BumperDuelSystem::Find();
    return duel && duel->GetState() != ActivityState::NotEnable;
}

std::string BumperDuelIconPlugin::StatusText() {
    auto duel = BumperDuelSystem::Find();
    if (!duel) return std::string();
    switch (duel->GetState()) {
        case ActivityState::CanJoin:
            return Basic::Language::LanguageManager::Instance().GetTextWithId(152103, "Start");
        case ActivityState::Active:
            return BumperDuelDataHelper::CountdownText(BumperDuelDataHelper::GetCountdownTime());
        case ActivityState::Completed:
        case ActivityState::Expired:
            return duel->GetUnclaimedRewardCount() > 0 ? "!" : std::string();
        default:
            return std::string();
    }
}

void BumperDuelIconPlugin::IconPressed() {
    if (!BumperDuelSystem::Find()) return;
    // The duel moves its rival on the tap before the popup reads it.
    Basic::EventBus::EventBus::Trigger("ActivityIconPressed");
    BumperDuelArtHelper::StartPopup(true, [] { RefreshBumperDuelIcon(); });
}

void BumperDuelIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                            engine::GameObject* parent) {
    engine::GameObject* icon = nullptr;
    try {
        icon = Corvane::Home::Popup::PopupManager::LoadTemplate(BumperDuelScreenConst::IconAddress, true,
                                                                parent);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("bumper duel icon did not open", std::current_exception(),
                                         "Activity", "P2");
    }
    if (icon) {
        icon_ = engine::Ref<engine::GameObject>(icon);
        if (auto* button = icon->GetComponentInChildren<engine::ui::Button>(true))
            button->onClick.Add([] { IconPressed(); });
        UpdateGameObject(icon);
    }
    if (onResult) onResult(icon);
}

void BumperDuelIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    if (!viewGameObject) return;
    for (auto* text : viewGameObject->GetComponentsInChildren<engine::ui::Text>(true))
        if (text->GetGameObject()->Name() == "Status") text->SetText(StatusText());
}

void BumperDuelIconPlugin::Start() {
    Shown() = engine::Ref<BumperDuelIconPlugin>(this);
    wasEnabled_ = ActivityEnabled();
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &BumperDuelIconPlugin::TimerTick});
}

void BumperDuelIconPlugin::OnDestroy() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &BumperDuelIconPlugin::TimerTick});
}

void BumperDuelIconPlugin::TimerTick(core::LocalDateTime) {
    Refresh();
}

void BumperDuelIconPlugin::Refresh() {
    if (icon_) UpdateGameObject(icon_.Get());
    const bool enabled = ActivityEnabled();
    if (enabled == wasEnabled_) return;
    wasEnabled_ = enabled;
    if (activeChange_) activeChange_();
}

void RefreshBumperDuelIcon() {
    if (auto& plugin = Shown()) plugin->Refresh();
}

void RegisterBumperDuelIcon() {
    // The home finds its icon plug-ins under the bootstrap root.
    Corvane::AppBootstrap::AppBootstrapLaunchModule::SetModuleObjectMaker(
        BumperDuelIconPlugin::ModuleObjectName, [](engine::GameObject& root) {
            if (root.FindChild(BumperDuelIconPlugin::ModuleObjectName)) return;
            auto* module = engine::GameObject::Create(BumperDuelIconPlugin::ModuleObjectName, &root);
            module->AddComponent<BumperDuelIconPlugin>();
        });
}

}  // namespace ActivityBumperDuel
