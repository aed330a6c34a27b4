/*
 * Steps one package's catalog wait by hand, once a frame, so that the real-time limit can be
 * checked between steps. The locator callback and the loop share one state, which stands at
 * TimedOut until the callback overwrites it, and a non-null `result` receives that state after the
 * loop.
 */
#include "ui_kit/theme/remote_package_wait.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/time.h"
#include "launch/framework/assets/snap.h"

namespace Infrastructure::Theme {

engine::Routine RemotePackageWait::Run(std::string package, std::string module,
                                       std::function<void(RemotePackageState)> result) {
    using Corvane::Assets::Snap;
    // Held by shared pointer, so the callback still has something to write to if it runs after
    // this routine has ended.
    auto state = std::make_shared<RemotePackageState>(RemotePackageState::TimedOut);
    if (!Snap::HasRemoteURL(package)) {
        if (result) result(RemotePackageState::NoRemoteLocation);
        co_return;
    }
    const double started = engine::Time::RealtimeSinceStartup();
    RuvelCoroutine::RoutineStack waiting(
        Snap::WaitForLocator(package, [state](std::exception_ptr error, engine::catalog::LocatorPtr) {
            *state = error ? RemotePackageState::Failed : RemotePackageState::Registered;
        }));
    while (RuvelCoroutine::MoveNext(waiting)) {
        // Checked only after a step that left the wait unfinished: a catalog arriving in the step
        // that crosses the limit still counts.
        if (engine::Time::RealtimeSinceStartup() - started >= Limit) {
            Basic::Log::LogManager::LogFatal("RemotePackageWait: the catalog of \"" + package +
                                                 "\" was not registered within " +
                                                 std::to_string(static_cast<int>(Limit)) + " s",
                                             nullptr, module, "P2");
            break;
        }
        co_yield engine::NextFrame;
    }
    if (result) result(*state);
}

}  // namespace Infrastructure::Theme
