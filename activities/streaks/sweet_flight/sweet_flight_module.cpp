/*
 * Builds the event's single module object under the given root and wires its components together.
 * The loop manager is added first because the data logic and the home icon are each handed a
 * pointer to it.
 */
#include "activities/streaks/sweet_flight/sweet_flight_module.h"

#include "activities/streaks/sweet_flight/divoz_adudoz_data_logic.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_flow_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_home_plugins.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_popups.h"

namespace ZurActivityDivozAdudoz {

void AddModuleObject(engine::GameObject& root) {
    RegisterPopupComponents();
    // The check comes after the registration, so a repeated call still reaches
    // `RegisterPopupComponents` but adds no second set of components.
    if (root.FindChild(ModuleObjectName)) return;
    engine::GameObject* module = engine::GameObject::Create(ModuleObjectName, &root);
    auto* manager = module->AddComponent<DivozAdudozLoopManager>();
    module->AddComponent<DivozAdudozDataLogic>()->loopManager = manager;
    module->AddComponent<DivozAdudozShowMainPopupFlowChancePlugin>();
    module->AddComponent<DivozAdudozShowRewardPopupFlowChancePlugin>();
    module->AddComponent<DivozAdudozHomeIconPlugin>()->loopManager = manager;
    module->AddComponent<DivozAdudozHomeIconCollectPlugin>();
}

}  // namespace ZurActivityDivozAdudoz
