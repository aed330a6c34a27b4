#include "launch/framework/bootstrap/bootstrap_snap_system.h"

#include <sstream>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_fields.h"

namespace Corvane::Assets {
namespace {

struct ExecState {
    std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>> info;
    std::exception_ptr error;
    bool loadedFromCache = false;
};

void StartPreload(const std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>>& info) {
    if (info) RuvelCoroutine::StartCoroutine(info->PreloadAssetAsync(nullptr));
}

std::string Seconds(double seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

}  // namespace

std::string BootstrapSnapSystem::GetRemoteURL(const Environment& environment) const {
    if (baseUrl.empty()) return {};
    return environment.ParseText(baseUrl) + "/" + environment.PackageType() + "/" + snapName + "/" +
           scriptVersion + "/" + environment.Platform() + "/catalog_" + scriptVersion + ".json";
}

void BootstrapSnapSystem::OnEntryPointObject(engine::GameObject* object) {
    Bootstrap::OnEntryLoaded()(object);
}

engine::Routine BootstrapSnapSystem::OnExec(Environment environment, Result result) {
    const std::string url = GetRemoteURL(environment);
    const std::string name = snapName;
    const std::string entry = entryPoint;
    const bool loadLater = afterLoadEntryPoint;
    engine::Ref<BootstrapSnapSystem> self(this);
    auto state = std::make_shared<ExecState>();

    if (!url.empty()) {
        engine::Debug::Log("Snap.AddRemoteURL: " + url + " ...");
        auto onResult = [state, url](std::exception_ptr error, const engine::catalog::LocatorPtr&) {
            if (error)
                Bootstrap::Log(engine::LogType::Error,
                               "Snap.AddRemoteURL: " + url + " " + ErrorMessage(error));
            else if (!state->loadedFromCache)
                engine::Debug::Log("Snap.AddRemoteURL: " + url + " OK");
        };
        auto afterRemoteUpdate = [state, self](engine::Routine update) {
            state->loadedFromCache = true;
            if (BootstrapSnapSystem* system = self.Get()) system->After(std::move(update));
        };
        auto afterRemoteResult = [state, url](std::exception_ptr error, const engine::catalog::LocatorPtr&) {
            if (error) {
                Bootstrap::Log(engine::LogType::Error,
                               "Snap.AddRemoteURL: " + url + " " + ErrorMessage(error));
                return;
            }
            engine::Debug::Log("Snap.AddRemoteURL: " + url + " OK");
            StartPreload(state->info);
        };
        engine::Routine adding =
            Snap::AddRemoteURL(name, url, onResult, afterRemoteUpdate, afterRemoteResult);
        co_yield std::move(adding);
    }

    if (entry.empty()) {
        if (result) result(nullptr);
        co_return;
    }

    auto keepInfo = [state](std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>> info,
                            std::exception_ptr error) {
        state->info = std::move(info);
        state->error = std::move(error);
    };
    engine::Routine lookup = Snap::GetAssetInfo<engine::view::ViewAsset>(name, entry, keepInfo);
    co_yield std::move(lookup);

    if (!state->info && !url.empty()) {
        // The catalog may only be registered by the after phase, which runs once the launch
        // has ended: waiting without limit here would hold the launch for ever.
        const double started = engine::Time::RealtimeSinceStartup();
        const double timeout = locatorWaitTimeout_;
        RuvelCoroutine::RoutineStack waiting(Snap::WaitForLocator(name));
        bool timedOut = false;
        while (RuvelCoroutine::MoveNext(waiting)) {
            if (engine::Time::RealtimeSinceStartup() - started >= timeout) {
                timedOut = true;
                break;
            }
            co_yield engine::NextFrame;
        }
        if (timedOut) {
            std::string message = "BootstrapSnapSystem: the catalog \"" + name + "\" of the entry point \"" +
                                  entry + "\" was not registered within " + Seconds(timeout) + " s";
            Bootstrap::Log(engine::LogType::Error, message);
            // The failed entry point is released with this system, and its after phase with it:
            // the catalog update still runs, so that the next start finds a stored copy.
            if (BootstrapSnapSystem* system = self.Get())
                for (engine::Routine& update : system->TakeAfters())
                    RuvelCoroutine::StartCoroutine(std::move(update));
            if (result) result(SnapError(std::move(message)));
            co_return;
        }
        engine::Routine again = Snap::GetAssetInfo<engine::view::ViewAsset>(name, entry, keepInfo);
        co_yield std::move(again);
    }

    if (!state->info) {
        if (result)
            result(state->error ? state->error
                                : SnapError("BootstrapSnapSystem: entry point \"" + entry + "\" not found"));
        co_return;
    }
    if (!state->loadedFromCache && !url.empty()) StartPreload(state->info);

    BootstrapSnapSystem* system = self.Get();
    if (!system) {
        if (result) result(SnapError("BootstrapSnapSystem: destroyed before its entry point loaded"));
        co_return;
    }
    if (loadLater) {
        system->After(system->OnLoad(state->info, [](std::exception_ptr error) {
            if (error)
                Bootstrap::Log(engine::LogType::Error, "BootstrapSnapSystem.OnLoad: " + ErrorMessage(error));
        }));
        if (result) result(nullptr);
        co_return;
    }
    engine::Routine loading = system->OnLoad(state->info, std::move(result));
    co_yield std::move(loading);
}

engine::Routine BootstrapSnapSystem::OnLoad(EntryInfo information, Result result) {
    engine::Ref<BootstrapSnapSystem> self(this);
    engine::GameObject* parent = GetGameObject();
    auto made = std::make_shared<std::pair<std::exception_ptr, engine::Ref<engine::GameObject>>>();
    engine::Routine making = information->InstantiateAsync(
        [made](std::exception_ptr error, engine::GameObject* instance) {
            made->first = std::move(error);
            made->second = instance;
        },
        parent);
    co_yield std::move(making);
    if (made->first) {
        if (result) result(made->first);
        co_return;
    }
    engine::GameObject* instance = made->second.Get();
    BootstrapSnapSystem* system = self.Get();
    if (!instance || !system) {
        if (instance) Snap::ReleaseInstance(instance);
        if (result)
            result(SnapError("BootstrapSnapSystem: the entry point \"" + information->Key() +
                             "\" was not made"));
        co_return;
    }
    system->_instantiateObject = instance;
    system->OnEntryPointObject(instance);
    if (result) result(nullptr);
}

void BootstrapSnapSystem::OnDestroy() {
    if (engine::GameObject* instance = _instantiateObject.Get()) {
        _instantiateObject = nullptr;
        Snap::ReleaseInstance(instance);
    }
}

void BootstrapSnapSystem::ApplyFields(BootstrapSnapSystem& system,
                                      const engine::view::ComponentFields& fields) {
    BootstrapSystem::ApplyFields(system, fields);
    system.snapName = detail::TextField(fields, "snapName", "SnapName", system.snapName);
    system.entryPoint = detail::TextField(fields, "entryPoint", "EntryPoint", system.entryPoint);
    system.baseUrl = detail::TextField(fields, "baseUrl", "BaseUrl", system.baseUrl);
    system.scriptVersion = detail::TextField(fields, "scriptVersion", "ScriptVersion", system.scriptVersion);
    system.afterLoadEntryPoint =
        detail::BoolField(fields, "afterLoadEntryPoint", "AfterLoadEntryPoint", system.afterLoadEntryPoint);
}

void BootstrapAssetReference::ApplyFields(BootstrapAssetReference& reference,
                                          const engine::view::ComponentFields& fields) {
    reference.sprite = fields.String("sprite", reference.sprite);
    reference.audioClip = fields.String("audioClip", reference.audioClip);
    reference.videoClip = fields.String("videoClip", reference.videoClip);
    reference.objectTemplate = fields.String("objectTemplate", reference.objectTemplate);
}

void RegisterBootstrapComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<BootstrapSnapSystem>(
        "BootstrapSnapSystem", [](engine::Component& component, const ComponentFields& fields) {
            BootstrapSnapSystem::ApplyFields(dynamic_cast<BootstrapSnapSystem&>(component), fields);
        });
    ComponentRegistry::Register<BootstrapAssetReference>(
        "BootstrapAssetReference", [](engine::Component& component, const ComponentFields& fields) {
            BootstrapAssetReference::ApplyFields(dynamic_cast<BootstrapAssetReference&>(component), fields);
        });
}

}  // namespace Corvane::Assets
