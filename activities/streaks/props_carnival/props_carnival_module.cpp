/*
 * Builds the carnival's module object under a given root. It registers the two popup logic types,
 * then puts the rule component, the query service, the popup-flow plugins and the home icon
 * plugins together on one new child.
 */
#include "activities/streaks/props_carnival/props_carnival_module.h"

#include "activities/streaks/props_carnival/activity_zodid_azodadev_data_service.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_home_plugins.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "activities/streaks/props_carnival/zodid_azodadev_progress_popup.h"

namespace ZurActivityZodidAzodadev {

void AddModuleObject(engine::GameObject& root) {
    ZodidAzodadevShowRewardPopupLogic::Register();
    ZodidAzodadevShowProgressPopupLogic::Register();
    // The child's name is the mark that the module exists, so a second call adds no second set of
    // components. The registrations above stand before this check and run on every call.
    if (root.FindChild(ModuleObjectName)) return;
    engine::GameObject* module = engine::GameObject::Create(ModuleObjectName, &root);
    module->AddComponent<ZodidAzodadevActivityDataLogic>();
    module->AddComponent<ActivityZodidAzodadevDataService>();
    module->AddComponent<ZodidAzodadevShowRewardPopupFlowChancePlugin>();
    module->AddComponent<ZodidAzodadevShowProgressPopupFlowChancePlugin>();
    module->AddComponent<ZodidAzodadevHomeIconPlugin>();
    module->AddComponent<ZodidAzodadevHomeIconCollectPlugin>();
}

}  // namespace ZurActivityZodidAzodadev
