/*
 * Runs one system's share of the launch behind a version gate and holds back the routines it
 * defers. Exec checks the app version, parsed into a static that all systems share, against the
 * two bounds, then either switches the object off or runs OnExec to its end. ExecAfter later
 * drains the queue that After filled. ApplyFields sets the bounds, so it has to come before Exec
 * for the gate to see them.
 */
#include "launch/framework/bootstrap/bootstrap_system.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/device_info.h"
#include "engine/time.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_fields.h"
#include "launch/framework/bootstrap/side_by_side.h"

namespace Corvane::Assets {
namespace {

// True means the app is kept out. An app equal to either bound passes, and a bound that does not
// parse shuts the system off instead of being ignored.
bool Gated(const std::string& minAppVersion, const std::string& maxAppVersion, const AppVersion& app) {
    if (!minAppVersion.empty()) {
        auto min = AppVersion::TryParse(minAppVersion);
        if (!min || *min > app) return true;
    }
    if (!maxAppVersion.empty()) {
        auto max = AppVersion::TryParse(maxAppVersion);
        if (!max || *max < app) return true;
    }
    return false;
}

}  // namespace

void BootstrapSystem::Awake() {
    if (!_appVersion) _appVersion = AppVersion::TryParse(engine::DeviceInfo::AppVersion());
}

engine::Routine BootstrapSystem::Exec(Environment environment, Result result) {
    const double start = engine::Time::RealtimeSinceStartup();
    const std::string name = GetGameObject() ? GetGameObject()->Name() : std::string();
    if (_appVersion && Gated(minAppVersion, maxAppVersion, *_appVersion)) {
        if (GetGameObject()) GetGameObject()->SetActive(false);
    } else {
        engine::Routine work = OnExec(std::move(environment), std::move(result));
        co_yield std::move(work);
    }
    engine::Debug::Log("AppBootstrap " + name + " " + detail::WholeMilliseconds(start));
}

void BootstrapSystem::After(engine::Routine routine) {
    if (routine) _afters.push_back(std::move(routine));
}

engine::Routine BootstrapSystem::ExecAfter() {
    if (_afters.empty()) co_return;
    // The queue is emptied before anything runs, so a routine queued meanwhile waits for the next
    // ExecAfter call and none runs twice.
    std::vector<engine::Routine> afters = TakeAfters();
    engine::Routine all = detail::AllHonouringWaits(std::move(afters), [](std::exception_ptr error) {
        Bootstrap::Log(engine::LogType::Error, "BootstrapSystem.ExecAfter: " + ErrorMessage(error));
    });
    co_yield std::move(all);
}

void BootstrapSystem::ApplyFields(BootstrapSystem& system, const engine::view::ComponentFields& fields) {
    const std::string_view dependencyNames[] = {"dependencies", "Dependencies"};
    for (std::string_view key : dependencyNames) {
        if (!fields.Has(key)) continue;
        // The first name present wins, and its list replaces the earlier one. A null reference or
        // another kind of component throws midway, leaving the ones before it in place.
        system.dependencies.clear();
        for (engine::Component* component : fields.Refs(key)) {
            auto* dependency = dynamic_cast<BootstrapSystem*>(component);
            if (!dependency)
                throw engine::view::ViewAssetError(fields.Context() + ": \"" + std::string(key) +
                                                   "\" must refer to bootstrap systems");
            system.dependencies.emplace_back(dependency);
        }
        break;
    }
    system.minAppVersion = detail::TextField(fields, "minAppVersion", "MinAppVersion", system.minAppVersion);
    system.maxAppVersion = detail::TextField(fields, "maxAppVersion", "MaxAppVersion", system.maxAppVersion);
}

}  // namespace Corvane::Assets
