/*
 * Keeps the outcome of each package's catalog load under the package name and lets other routines
 * wait for it. AddRemoteURL marks the name, runs the load in SnapAddressable and records a locator
 * or an error through wrapped callbacks; WaitForLocator polls those records once a frame. The
 * registry is one unlocked static, so callers must share a thread.
 */
#include "launch/framework/assets/snap.h"

#include <map>
#include <set>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/platform/connectivity.h"

namespace Corvane::Assets {

using engine::catalog::LocatorPtr;

namespace {

// A name can be in both locators and exceptions, as an error is not removed when a catalog arrives
// later; readers must therefore look at locators first.
struct Registry {
    std::map<std::string, LocatorPtr> locators;
    std::map<std::string, std::exception_ptr> exceptions;
    std::set<std::string> remoteNames;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

engine::Routine AddRemoteURLSteps(std::string name, std::string remoteURL, Snap::LocatorResult result,
                                  std::function<void(engine::Routine)> afterRemoteUpdate,
                                  Snap::LocatorResult afterRemoteResult) {
    // Neither locator nor error means that no stored copy loaded and the remote load was handed to
    // afterRemoteUpdate. Nothing is registered then, so waiters go on waiting for that load.
    Snap::LocatorResult firstResult = [name, result](std::exception_ptr error, LocatorPtr locator) {
        auto& registry = TheRegistry();
        if (locator) {
            registry.locators[name] = locator;
        } else if (error) {
            registry.exceptions[name] = error;
        }
        // Called after registration, so the callback can already find the package with
        // TryGetLocator.
        if (result) result(error, locator);
    };
    // Replaces a stored catalog registered by the first result with the remote one, so later
    // lookups get the newer locator.
    Snap::LocatorResult updateResult = [name, afterRemoteResult](std::exception_ptr error,
                                                                 LocatorPtr locator) {
        auto& registry = TheRegistry();
        if (locator) {
            registry.locators[name] = locator;
        } else {
            registry.exceptions[name] = error;
        }
        if (afterRemoteResult) afterRemoteResult(error, locator);
    };
    engine::Routine load =
        SnapAddressable::LoadContentCatalogAsync(std::move(remoteURL), "Snap", std::move(firstResult),
                                                 std::move(afterRemoteUpdate), std::move(updateResult));
    co_yield std::move(load);
}

}  // namespace

engine::Routine Snap::AddRemoteURL(std::string name, std::string remoteURL, LocatorResult result,
                                   std::function<void(engine::Routine)> afterRemoteUpdate,
                                   LocatorResult afterRemoteResult) {
    // Marked at the call, before the routine's first step: a waiter that looks in between must
    // not take the package for one without a remote location.
    TheRegistry().remoteNames.insert(name);
    return AddRemoteURLSteps(std::move(name), std::move(remoteURL), std::move(result),
                             std::move(afterRemoteUpdate), std::move(afterRemoteResult));
}

engine::Routine Snap::WaitForLocator(std::string name, LocatorResult result) {
    for (;;) {
        auto& registry = TheRegistry();
        // Checked before the failures, so a catalog that arrived after an error wins.
        if (auto found = registry.locators.find(name); found != registry.locators.end()) {
            if (result) result(nullptr, found->second);
            co_return;
        }
        if (auto failed = registry.exceptions.find(name); failed != registry.exceptions.end()) {
            if (result) result(failed->second, nullptr);
            co_return;
        }
        co_yield engine::NextFrame;
    }
}

// Stays true after a failed load; only ResetForTests removes the mark.
bool Snap::HasRemoteURL(const std::string& name) {
    return TheRegistry().remoteNames.contains(name);
}

bool Snap::TryGetLocator(const std::string& name, LocatorPtr& locator) {
    auto& registry = TheRegistry();
    auto found = registry.locators.find(name);
    // The caller's locator is left untouched on a miss.
    if (found == registry.locators.end()) return false;
    locator = found->second;
    return true;
}

void Snap::ReleaseInstance(engine::GameObject* instance) {
    if (!instance) return;
    // A false return means the catalog system did not take the object back, so it is destroyed
    // here.
    if (!engine::catalog::ContentCatalogs::ReleaseInstance(instance)) engine::Object::Destroy(instance);
}

engine::Routine Snap::WaitForNetwork() {
    while (!engine::Connectivity::IsReachable()) co_yield engine::NextFrame;
}

void Snap::ResetForTests() {
    TheRegistry() = Registry{};
}

}  // namespace Corvane::Assets
