#pragma once
// The asset layer's facade: the registry of package catalogs by package name, the wait for a
// package, the release of instances and the wait for the network. Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/content_catalogs.h"
#include "engine/routine.h"
#include "launch/framework/assets/snap_addressable.h"

namespace engine {
class GameObject;
}

namespace Corvane::Assets {

class Snap {
public:
    using LocatorResult = std::function<void(std::exception_ptr, engine::catalog::LocatorPtr)>;

    Snap() = delete;

    // Loads the package's catalog (provider suffix "Snap") and registers the outcome under
    // `name`: a catalog in Locators, else an error in Exceptions. From this call on the package
    // has a remote location (HasRemoteURL).
    static engine::Routine AddRemoteURL(std::string name, std::string remoteURL, LocatorResult result = {},
                                        std::function<void(engine::Routine)> afterRemoteUpdate = {},
                                        LocatorResult afterRemoteResult = {});
    // Ends once `name` has a registered catalog (reported first) or a registered failure.
    static engine::Routine WaitForLocator(std::string name, LocatorResult result = {});
    static bool TryGetLocator(const std::string& name, engine::catalog::LocatorPtr& locator);
    // Whether a remote catalog address was ever given for `name`; without one, WaitForLocator
    // for it waits for ever (the packaged game gives none).
    static bool HasRemoteURL(const std::string& name);
    // Through the catalog system when it made the object, else destroyed directly.
    static void ReleaseInstance(engine::GameObject* instance);
    // Ends on the first frame on which the device reports internet reachability.
    static engine::Routine WaitForNetwork();

    // The asset "Packages/<name>/<path>" (defined in launch/framework/assets/snap_asset_info.h).
    template <class T>
    static engine::Routine GetAssetInfo(
        std::string name, std::string path,
        std::function<void(std::shared_ptr<SnapAssetInfo<T>>, std::exception_ptr)> result);

    // Tests: forgets every registration.
    static void ResetForTests();
};

}  // namespace Corvane::Assets
