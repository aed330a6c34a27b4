/*
 * Puts the contest events' plug-ins on named module objects under the given root. One helper
 * creates an object together with its components unless the name is taken; the other adds a single
 * component to an object that has to exist already. Both look before they add, so a second run
 * makes no further objects or components. The streak events' objects must be made first, or their
 * reminders are left out.
 */
#include "activities/contests/reminders/contest_module_objects.h"

#include "activities/contests/home_collect/home_collect_plugin.h"
#include "activities/contests/reminders/remain_plugins.h"
#include "activities/contests/reminders/remain_views.h"
#include "activities/contests/treasure/treasure_interface_apps.h"

namespace Corvane::Activities::Contests {

namespace {

template <class... Components>
void Module(engine::GameObject& root, const char* name) {
    // An object found under this name is left as it is, even if it lacks some of the listed
    // components.
    if (root.FindChild(name)) return;
    engine::GameObject* module = engine::GameObject::Create(name, &root);
    (module->AddComponent<Components>(), ...);
}

template <class Component>
void OnModule(engine::GameObject& root, const char* name) {
    engine::GameObject* module = root.FindChild(name);
    // A missing object is no error: the plug-in is simply not added, and this function does not
    // try again later.
    if (module && !module->GetComponent<Component>()) module->AddComponent<Component>();
}

}  // namespace

void AddContestModuleObjects(engine::GameObject& root) {
    RegisterRemainViews();
    Module<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>(root, "ZurActivityGoldenCup");
    Module<ZurActivityFlowerFestival::ArtTileHomeActivityCollectPlugin,
           ZurActivityFlowerFestival::ZurActivityFlowerFestivalPlugin>(root, "ZurActivityFlowerFestival");
    Module<ZurActivityDuzeVezu::ArtTileHomeActivityCollectPlugin,
           ZurActivityDuzeVezu::ZurActivityDuzeVezuPlugin>(root, "ZurActivityDuzeVezu");
    Module<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin,
           ZurActivityGoldenTreasure::ZurActivityGoldenTreasurePlugin>(root, "ZurActivityGoldenTreasure");
    // Checked here as well as inside Module, because the config is added outside it; without this
    // check a second run would put a second config on the object.
    if (!root.FindChild("ZurActivityBountyTreasure")) {
        Module<ZurActivityBountyTreasure::ZurActivityBountyTreasurePlugin>(root, "ZurActivityBountyTreasure");
        // The treasure tiles and their name; asked right after the golden treasure.
        auto* config =
            root.FindChild("ZurActivityBountyTreasure")
                ->AddComponent<
                    ZurActivityBountyTreasureInterface::ZurActivityBountyTreasureInterfaceConfig>();
        config->currencyType = 400007;
        config->currencyName = 100143;
        config->remainStep1Priority = 81;
        config->remainStep2Priority = 81;
    }
    // None of this config's fields are set here, so it keeps its own defaults, unlike the bounty
    // treasure's above.
    Module<ZurActivityBalloonRise::ZurActivityBalloonRiseInterfaceConfig,
           ZurActivityBalloonRise::ZurActivityBalloonRisePlugin>(root, "ZurActivityBalloonRise");
    OnModule<ZurActivityZodidAzodadev::ZodidAzodadevRemainPlugin>(root, "ZurActivityZodidAzodadev");
    OnModule<ZurActivityDivozAdudoz::DivozAdudozRemainPlugin>(root, "ZurActivityDivozAdudoz");
}

}  // namespace Corvane::Activities::Contests
