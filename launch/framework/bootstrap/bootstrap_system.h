#pragma once
// A bootstrap system: a behaviour of an entry-point asset whose work runs when the asset
// bootstrap executes that entry point, after the systems it depends on, and only when the app's
// version passes its gates. Work queued with After runs in the bootstrap's after phase.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "launch/framework/bootstrap/app_version.h"
#include "launch/framework/bootstrap/environment.h"

namespace engine::view {
class ComponentFields;
}

namespace Corvane::Assets {

class BootstrapSystem : public engine::Behaviour {
public:
    using Result = std::function<void(std::exception_ptr)>;

    // Systems of the same entry point that must have started before this one.
    std::vector<engine::Ref<BootstrapSystem>> dependencies;
    // Empty: no gate.
    std::string minAppVersion;
    std::string maxAppVersion;

    // Applies the version gates, then runs OnExec to its end and writes
    // "AppBootstrap <object name> <ms>". A gated system deactivates its object and reports nothing.
    engine::Routine Exec(Environment environment, Result result);
    // Queues a routine for the after phase.
    void After(engine::Routine routine);
    // Runs the queued routines side by side to their end (each once).
    engine::Routine ExecAfter();
    std::size_t AfterCount() const { return _afters.size(); }

    // The app's version as parsed when a system first woke with it unset; nothing when it
    // does not parse (then no gate applies).
    static const std::optional<AppVersion>& AppVersionValue() { return _appVersion; }
    // Reads "dependencies", "minAppVersion" and "maxAppVersion" (or their earlier names) from a
    // view asset's fields: for the registrations of every system type.
    static void ApplyFields(BootstrapSystem& system, const engine::view::ComponentFields& fields);
    // Tests: forgets the parsed app version.
    static void ResetForTests() { _appVersion.reset(); }

protected:
    void Awake() override;
    // The system's work; `result` takes its failure, or nothing.
    virtual engine::Routine OnExec(Environment environment, Result result) = 0;
    // Takes the routines queued for the after phase out of this system.
    std::vector<engine::Routine> TakeAfters() { return std::exchange(_afters, {}); }

private:
    std::vector<engine::Routine> _afters;
    static inline std::optional<AppVersion> _appVersion;
};

}  // namespace Corvane::Assets
