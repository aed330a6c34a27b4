/*
 * Opens the event's prefab under the bootstrap root at launch, remembers the opened object, and
 * destroys it when the launch behaviour is about to go. The prefab's own script does nothing on
 * opening; the behaviours that come with it carry the work. The registration function ties class
 * names to component types, and views that name these components depend on it having run before
 * they are built.
 */
#include "activities/blitz_quest/ball_blitz/ball_blitz_module.h"

#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_flow_plugins.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_home_icon_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_popups.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_remain_plugin.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/launch/zur_module_open.h"

namespace ZurActivityDivoVaruv {

// The bare co_return makes this a routine that ends as soon as it runs, so whoever waits for the
// script to open is not held up.
engine::Routine DivoVaruvLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

// The parent passed in is not used: the prefab goes under the bootstrap root, where the other
// plug-ins search for its behaviours.
engine::Routine ZurActivityDivoVaruvLaunchModule::DoZurLaunchCoroutine(engine::Transform*) {
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    // Shared ownership keeps the flag alive for both this routine and the opening one, whichever
    // ends first.
    auto opened = std::make_shared<bool>(false);
    engine::Routine open = Corvane::Launch::Modules::OpenLaunchModule<DivoVaruvLogicScript>(
        "ZurActivityDivoVaruv.Launch", AssetPath, Logic::Object{}, root->GetTransform(), LaunchFailed,
        opened);
    co_yield std::move(open);
    // With the flag still false there is no module to look for, and module_ stays empty, which
    // OnZurWillZurDestroy allows for.
    if (!*opened) co_return;
    // The script serves as the handle to the opened prefab: its game object is what is kept, and
    // later destroyed.
    if (auto* script = root->GetComponentInChildren<DivoVaruvLogicScript>(false))
        module_ = engine::Ref<engine::GameObject>(script->GetGameObject());
}

engine::Routine ZurActivityDivoVaruvLaunchModule::OnZurWillZurDestroy() {
    // A relaunch opens a new module: the old one goes with its launch behaviour.
    if (module_) engine::Object::Destroy(module_.Get());
    // The wait is taken with or without a module, so a caller that waits on this routine goes on
    // in a later frame than the destroy request.
    co_yield engine::NextFrame;
}

Zur::ZurLaunchType LaunchType() {
    return Zur::ZurLaunchType::Of<ZurActivityDivoVaruvLaunchModule>("ZurActivityDivoVaruvLaunchModule");
}

// The strings are the names by which view assets refer to the classes, so renaming a class must
// leave its string alone. An empty second argument means that the component takes no fields from
// the asset.
void RegisterDivoVaruvComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using namespace ZurActivityDivoVaruvInterface;
    ComponentRegistry::Register<DivoVaruvLogicScript>("DivoVaruvLogicScript", {});
    ComponentRegistry::Register<DivoVaruvCollectItemPlugin>("DivoVaruvCollectItemPlugin", {});
    ComponentRegistry::Register<DivoVaruvMainLogic>("DivoVaruvMainLogic", {});
    ComponentRegistry::Register<DivoVaruvRemainPlugin>("DivoVaruvRemainPlugin", {});
    ComponentRegistry::Register<DivoVaruvHomeIconPlugin>("DivoVaruvHomeIconPlugin", {});
    ComponentRegistry::Register<StartPopupFlowChancePlugin>("StartPopupFlowChancePlugin", {});
    ComponentRegistry::Register<JoinRewardPopupFlowChancePlugin>("JoinRewardPopupFlowChancePlugin", {});
    ComponentRegistry::Register<ProgressPopupFlowChancePlugin>("ProgressPopupFlowChancePlugin", {});
    ComponentRegistry::Register<ProgressEndPopupFlowChancePlugin>("ProgressEndPopupFlowChancePlugin", {});
    ComponentRegistry::Register<RewardPopupFlowChancePlugin>("RewardPopupFlowChancePlugin", {});
    RegisterDivoVaruvPopups();
    // The four popup configs have a filler that copies the asset's "view" field into View. Its
    // static_cast is unchecked, so the type in the cast and the type being registered must be
    // changed together.
    ComponentRegistry::Register<ZurActivityDivoVaruvInterfaceShowDivoVaruvDescPopupConfig>(
        "ZurActivityDivoVaruvInterfaceShowDivoVaruvDescPopupConfig",
        [](engine::Component& c, const ComponentFields& f) {
            static_cast<ZurActivityDivoVaruvInterfaceShowDivoVaruvDescPopupConfig&>(c).View =
                f.String("view");
        });
    ComponentRegistry::Register<ZurActivityDivoVaruvInterfaceShowDivoVaruvProgressPopupConfig>(
        "ZurActivityDivoVaruvInterfaceShowDivoVaruvProgressPopupConfig",
        [](engine::Component& c, const ComponentFields& f) {
            static_cast<ZurActivityDivoVaruvInterfaceShowDivoVaruvProgressPopupConfig&>(c).View =
                f.String("view");
        });
    ComponentRegistry::Register<ZurActivityDivoVaruvInterfaceShowDivoVaruvPvePopupConfig>(
        "ZurActivityDivoVaruvInterfaceShowDivoVaruvPvePopupConfig",
        [](engine::Component& c, const ComponentFields& f) {
            static_cast<ZurActivityDivoVaruvInterfaceShowDivoVaruvPvePopupConfig&>(c).View = f.String("view");
        });
    ComponentRegistry::Register<ZurActivityDivoVaruvInterfaceShowDivoVaruvStartPopupConfig>(
        "ZurActivityDivoVaruvInterfaceShowDivoVaruvStartPopupConfig",
        [](engine::Component& c, const ComponentFields& f) {
            static_cast<ZurActivityDivoVaruvInterfaceShowDivoVaruvStartPopupConfig&>(c).View =
                f.String("view");
        });
}

}  // namespace ZurActivityDivoVaruv
