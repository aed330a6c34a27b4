#pragma once
// A bootstrap system that registers a package's catalog from its remote address and loads an
// entry point of that package under itself, at once or in the after phase.
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap_system.h"

namespace engine::view {
class ViewAsset;
}

namespace Corvane::Assets {

template <class T>
class SnapAssetInfo;

class BootstrapSnapSystem : public BootstrapSystem {
public:
    // The catalog (package) name.
    std::string snapName;
    // The path of an entry-point asset inside that package; empty: load nothing.
    std::string entryPoint;
    // May name environment keys in braces; empty: no remote catalog.
    std::string baseUrl;
    std::string scriptVersion;
    bool afterLoadEntryPoint = true;

    // Empty when baseUrl is empty; else
    // ParseText(baseUrl)/<package type>/<snapName>/<scriptVersion>/<platform>/catalog_<scriptVersion>.json.
    std::string GetRemoteURL(const Environment& environment) const;
    // Raises Bootstrap::OnEntryLoaded with the object.
    void OnEntryPointObject(engine::GameObject* object);

    engine::GameObject* InstantiateObject() const { return _instantiateObject.Get(); }

    // How long OnExec waits for its catalog to be registered when the entry point is not found
    // (seconds of real time, 30 by default); when it passes, the system fails so that the
    // launch goes on, and its catalog update runs on the routine host instead of the after phase.
    static double LocatorWaitTimeout() { return locatorWaitTimeout_; }
    static void SetLocatorWaitTimeout(double seconds) { locatorWaitTimeout_ = seconds; }

    static void ApplyFields(BootstrapSnapSystem& system, const engine::view::ComponentFields& fields);

protected:
    engine::Routine OnExec(Environment environment, Result result) override;
    void OnDestroy() override;

private:
    using EntryInfo = std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>>;

    engine::Routine OnLoad(EntryInfo information, Result result);

    engine::Ref<engine::GameObject> _instantiateObject;
    static inline double locatorWaitTimeout_ = 30.0;
};

// Keeps the assets it names referenced by the content that carries it; no behaviour.
class BootstrapAssetReference : public engine::Behaviour {
public:
    std::string sprite;
    std::string audioClip;
    std::string videoClip;
    std::string objectTemplate;

    static void ApplyFields(BootstrapAssetReference& reference, const engine::view::ComponentFields& fields);
};

// Registers "BootstrapSnapSystem" and "BootstrapAssetReference" with the view registry.
void RegisterBootstrapComponents();

}  // namespace Corvane::Assets
