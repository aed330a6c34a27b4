#include "activities/zur_activity_launcher.h"

#include <string>
#include <utility>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "state/config/server_config.h"
#include "state/config/server_tables.h"

namespace Corvane::Activities {

namespace {

using Basic::EventBus::EventBus;
using Basic::EventBus::EventCallback;
using Basic::EventBus::EventParam;
using Basic::EventBus::GenericEventParam;

std::optional<ZurActivityRegister>& TestRegister() {
    static std::optional<ZurActivityRegister> reg;
    return reg;
}

template <class Trigger, class Call>
void ForEach(Call call) {
    for (const auto& system : ActivityZurHelper::GetAllSystem()) {
        if (auto* trigger = dynamic_cast<Trigger*>(system.get())) call(*trigger);
    }
}

// The system of a registered id when it has the trigger; an id without a system is logged.
template <class Trigger>
Trigger* TriggerOf(std::int32_t activityId) {
    auto system = ActivityZurHelper::GetSystemBase(activityId);
    if (!system) {
        Basic::Log::LogManager::LogFatal("Zur System is not Valid " + std::to_string(activityId), nullptr,
                                         "Activity", "P2");
        return nullptr;
    }
    return dynamic_cast<Trigger*>(system.get());
}

}  // namespace

ZurActivityLauncher::~ZurActivityLauncher() {
    RemoveListeners();
}

void ZurActivityLauncher::SetRegisterForTests(std::optional<ZurActivityRegister> reg) {
    TestRegister() = std::move(reg);
}

engine::Routine ZurActivityLauncher::DoZurLaunchCoroutine(engine::Transform* parent) {
    const ZurActivityRegister reg = TestRegister() ? *TestRegister() : ZurActivityRegister();
    AddListeners();
    std::vector<engine::Routine> startups;
    const auto activities = Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>();
    for (const auto& row : *activities) {
        const auto& rows = reg.ZurLogicScripts();
        auto it = rows.find(row->ActivityType);
        if (it == rows.end() || !it->second.startup) continue;
        startups.push_back(it->second.startup(it->second.address, parent));
    }
    co_yield RuvelCoroutine::All(std::move(startups));
}

engine::Routine ZurActivityLauncher::OnZurWillZurDestroy() {
    RemoveListeners();
    ActivityZurHelper::ClearSystems();
    co_return;
}

void ZurActivityLauncher::AddListeners() {
    if (listening_) return;
    listening_ = true;
    EventBus::AddListener("LevelBegin", EventCallback(this, &ZurActivityLauncher::LevelBegin));
    EventBus::AddListener("LevelFinish", EventCallback(this, &ZurActivityLauncher::LevelPass));
    EventBus::AddListener("LevelFail", EventCallback(this, &ZurActivityLauncher::LevelFail));
    EventBus::AddListener("BackHome", EventCallback(this, &ZurActivityLauncher::BackHome));
    EventBus::AddListener("ActivityIconPressed",
                          EventCallback(this, &ZurActivityLauncher::ActivityIconPressed));
    EventBus::AddListener("TriggerOnStartClick", EventCallback(this, &ZurActivityLauncher::OnStartClick));
    EventBus::AddListener("TriggerOnPopupShown", EventCallback(this, &ZurActivityLauncher::OnPopupShown));
}

void ZurActivityLauncher::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    EventBus::RemoveListener("LevelBegin", EventCallback(this, &ZurActivityLauncher::LevelBegin));
    EventBus::RemoveListener("LevelFinish", EventCallback(this, &ZurActivityLauncher::LevelPass));
    EventBus::RemoveListener("LevelFail", EventCallback(this, &ZurActivityLauncher::LevelFail));
    EventBus::RemoveListener("BackHome", EventCallback(this, &ZurActivityLauncher::BackHome));
    EventBus::RemoveListener("ActivityIconPressed",
                             EventCallback(this, &ZurActivityLauncher::ActivityIconPressed));
    EventBus::RemoveListener("TriggerOnStartClick", EventCallback(this, &ZurActivityLauncher::OnStartClick));
    EventBus::RemoveListener("TriggerOnPopupShown", EventCallback(this, &ZurActivityLauncher::OnPopupShown));
}

void ZurActivityLauncher::LevelBegin(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelBegin(); });
}

void ZurActivityLauncher::LevelPass(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelPass(); });
}

void ZurActivityLauncher::LevelFail(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelFail(); });
}

void ZurActivityLauncher::BackHome(EventParam*) {
    ForEach<IBackToHomeTrigger>([](IBackToHomeTrigger& t) { t.UpdateByBackHome(); });
}

void ZurActivityLauncher::ActivityIconPressed(EventParam*) {
    ForEach<IHomeIconClickTrigger>([](IHomeIconClickTrigger& t) { t.UpdateByIconPressed(); });
}

void ZurActivityLauncher::OnStartClick(EventParam* param) {
    auto* click = dynamic_cast<GenericEventParam<std::int32_t>*>(param);
    if (!click) return;
    if (auto* trigger = TriggerOf<IStartClickTrigger>(click->P1)) trigger->OnStartClick();
}

void ZurActivityLauncher::OnPopupShown(EventParam* param) {
    auto* shown = dynamic_cast<GenericEventParam<std::int32_t, std::string>*>(param);
    if (!shown) return;
    if (auto* trigger = TriggerOf<IPopupShowTrigger>(shown->P1)) trigger->OnPopupShown(shown->P2);
}

}  // namespace Corvane::Activities
