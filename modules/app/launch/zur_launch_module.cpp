/*
 * Brings the feature modules up in a fixed order: apps and services, the game's own set-up, then
 * one launch behaviour after another. The launch types sit in two process-wide lists that the
 * constructor fills and the static methods read, so a relaunch needs no module instance.
 * Relaunching tells the present behaviours to close, destroys the parent's children and runs the
 * launch step again, without repeating the registration or the set-up.
 */
#include "modules/app/launch/zur_launch_module.h"

#include "engine/log.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/calculate/zur_game_calculate_service.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"
#include "modules/app/zur_service.h"

namespace Zur {

namespace {

// A local static is made on first use, so the list is ready whatever the order of static
// initialisation.
std::vector<ZurLaunchType>& TheSubModuleTypes() {
    static std::vector<ZurLaunchType> types;
    return types;
}

std::vector<ZurLaunchType>& TheLaunchTypes() {
    static std::vector<ZurLaunchType> types;
    return types;
}

}  // namespace

ZurLaunchModule::ZurLaunchModule(std::vector<ZurLaunchType> subModuleTypes,
                                 std::vector<ZurLaunchType> launchTypes, std::function<void()> setUp)
    : setUp_(std::move(setUp)) {
    TheSubModuleTypes() = std::move(subModuleTypes);
    TheLaunchTypes() = std::move(launchTypes);
}

const std::vector<ZurLaunchType>& ZurLaunchModule::LaunchTypes() {
    return TheLaunchTypes();
}

const std::vector<ZurLaunchType>& ZurLaunchModule::SubModuleTypes() {
    return TheSubModuleTypes();
}

void ZurLaunchModule::RegisterApps() {
    // Called only so that the app exists from here on; the returned reference is not needed.
    ZurGameCalculateInterface::App::Instance();
    ZurSdkZeltInterface::App::Instance();
    // The game's bootstrap asset does not carry the calculation service yet.
    if (!IZurService::Get<ZurGameCalculateInterface::Gen::IZurGameCalculateService>())
        Corvane::Assets::Bootstrap::RootObject()->AddComponent<ZurGameCalculate::ZurGameCalculateService>();
}

std::vector<IZurLaunch*> ZurLaunchModule::ZurLaunchModules() {
    engine::GameObject* parent = ZurHelper::GetParent();
    std::vector<IZurLaunch*> launches;
    // With group types A and B and an extra type X, the children are made and later launched as A,
    // B, X.
    for (const auto* types : {&LaunchTypes(), &SubModuleTypes()}) {
        for (const ZurLaunchType& type : *types) {
            // Skipped before the child is created, so that no empty object is left under the
            // parent.
            if (!type.add) continue;
            engine::GameObject* child = engine::GameObject::Create(type.name, parent);
            if (IZurLaunch* launch = type.add(*child)) launches.push_back(launch);
        }
    }
    return launches;
}

engine::Routine ZurLaunchModule::DoZurLaunch() {
    engine::Transform* parent = ZurHelper::GetParent()->GetTransform();
    std::vector<engine::Ref<engine::Component>> owners;
    std::vector<IZurLaunch*> launches = ZurLaunchModules();
    // The Refs are taken before the first launch runs, because a launch may destroy a behaviour
    // still waiting its turn. A behaviour that is no component gets an empty Ref and is passed
    // over below.
    for (IZurLaunch* launch : launches) owners.emplace_back(dynamic_cast<engine::Component*>(launch));
    for (std::size_t i = 0; i < launches.size(); ++i) {
        if (!owners[i]) continue;
        engine::Routine step = launches[i]->DoZurLaunchCoroutine(parent);
        if (step) co_yield std::move(step);
    }
}

engine::Routine ZurLaunchModule::ReLaunchZur() {
    engine::GameObject* parent = ZurHelper::GetParent();
    std::vector<std::pair<engine::Ref<engine::Component>, IZurLaunch*>> launches;
    for (IZurLaunch* launch : parent->GetComponentsInChildren<IZurLaunch>(false))
        launches.emplace_back(dynamic_cast<engine::Component*>(launch), launch);
    // Each behaviour finishes its own teardown before the next is told, and all this comes before
    // any child is destroyed.
    for (auto& [owner, launch] : launches) {
        if (!owner) continue;
        engine::Routine step = launch->OnZurWillZurDestroy();
        if (step) co_yield std::move(step);
    }
    // Fetched again because the teardown routines may have run over several frames, in which the
    // old parent could have gone.
    parent = ZurHelper::GetParent();
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) engine::Object::Destroy(parent->Child(i));
    auto launching = DoZurLaunch();
    co_yield std::move(launching);
}

engine::Routine ZurLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    RegisterApps();
    // Runs before any launch behaviour is created, so what it registers is there when they start.
    if (setUp_) setUp_();
    auto launching = DoZurLaunch();
    co_yield std::move(launching);
    Finish(callback);
}

}  // namespace Zur
