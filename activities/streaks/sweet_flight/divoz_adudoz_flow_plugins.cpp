#include "activities/streaks/sweet_flight/divoz_adudoz_flow_plugins.h"

#include <exception>
#include <memory>
#include <utility>

#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "launch/framework/assets/snap.h"
#include "modules/app/open/zur_open.h"

namespace ZurActivityDivozAdudoz {

using ZurActivityDivozAdudozInterface::Scheme;

bool DivozAdudozFlowChancePluginBase::CanShow() const {
    auto* config = Config();
    // Read at once: these conditions do not wait for the module data.
    return config && config->Enabled() && Due();
}

void DivozAdudozFlowChancePluginBase::Show(std::function<void()> complete) {
    StartRoutine(OpenLogicPrefab(std::move(complete)));
}

engine::Routine DivozAdudozFlowChancePluginBase::OpenLogicPrefab(std::function<void()> complete) {
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    auto completed = std::make_shared<std::function<void()>>(std::move(complete));
    const std::string route = RouteName() + ".OpenLogicPrefab";
    // The flow goes on from the open's answer, which comes once the popup's logic has ended or the
    // open has failed.
    Zur::ZurOpenResult<Zur::IZurLogicScript<>> onResult =
        [instance, completed, route](Zur::IZurLogicScript<>* script, std::exception_ptr error) {
            if (error)
                Basic::Log::LogManager::LogFatal(
                    route + " OpenLogicPrefab error - " + engine::ExceptionMessage(error), error, "Activity",
                    "P1");
            if (auto* component = dynamic_cast<engine::Component*>(script))
                *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
            if (*completed) std::exchange(*completed, nullptr)();
        };
    engine::Routine open =
        Zur::ZurOpen::Open<Zur::IZurLogicScript<>>(nullptr, LogicPath(), OpenData(), std::move(onResult));
    co_yield std::move(open);
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
    // An open that never answered still lets the flow go on.
    if (*completed) std::exchange(*completed, nullptr)();
}

bool DivozAdudozShowMainPopupFlowChancePlugin::Due() const {
    return (Scheme().ProgressChanged.As() || Scheme().IsFirstOpen.As()) &&
           Config()->ProgressChangedPopupSwitch();
}

bool DivozAdudozShowRewardPopupFlowChancePlugin::Due() const {
    return Scheme().State.As() == DivozAdudozConst::StateSettling && Config()->FinishedPopupSwitch();
}

}  // namespace ZurActivityDivozAdudoz
