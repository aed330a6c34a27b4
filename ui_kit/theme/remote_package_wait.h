#pragma once
// The wait of the theme and font downloads for their package's remote catalog. The packaged
// game gives no remote location, and then there is nothing to wait for: the wait ends at once
// and the downloads go on with what the game carries. With a remote location the wait has a
// limit; a catalog that has not come within it is reported and the wait ends as if it had failed.
//
//   auto state = std::make_shared<RemotePackageState>();
//   co_yield RemotePackageWait::Run("art.theme", "Theme", [state](RemotePackageState s) { *state = s; });
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/routine.h"

namespace Infrastructure::Theme {

enum class RemotePackageState {
    Registered,        // the remote catalog is there
    Failed,            // its loading reported an error
    NoRemoteLocation,  // none was given: the packaged content only
    TimedOut,          // it did not come within the limit (reported)
};

class RemotePackageWait {
public:
    RemotePackageWait() = delete;

    // Seconds of real time.
    static constexpr double Limit = 30;

    // Ends with the package's state; a time-out is logged as fatal under `module` ("P2").
    static engine::Routine Run(std::string package, std::string module,
                               std::function<void(RemotePackageState)> result);
};

}  // namespace Infrastructure::Theme
