#include "launch/framework/bootstrap/bootstrap.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/evaluate/i_evaluate_service.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/time.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap_fields.h"
#include "launch/framework/bootstrap/bootstrap_snap_system.h"
#include "launch/framework/bootstrap/bootstrap_system.h"
#include "launch/framework/bootstrap/side_by_side.h"

namespace Corvane::Assets {
namespace {

using EntryInfo = std::shared_ptr<SnapAssetInfo<engine::view::ViewAsset>>;

struct State {
    engine::Ref<engine::GameObject> root;
    engine::Signal<engine::GameObject*> entryLoaded;
    Bootstrap::LoggerFunction logger;
};

State& TheState() {
    static State state;
    return state;
}

struct RunState {
    EntryInfo info;
    std::exception_ptr error;
    engine::Ref<engine::GameObject> instance;
};

engine::Routine RunSteps(Environment environment, std::string entrypoint, Bootstrap::Result result,
                         std::string name, std::string url) {
    const double start = engine::Time::RealtimeSinceStartup();
    if (!url.empty()) {
        engine::Routine adding = Snap::AddRemoteURL(name, url);
        co_yield std::move(adding);
        engine::Debug::Log("AppBootstrap AddRemoteURL " + detail::WholeMilliseconds(start));
    }

    auto state = std::make_shared<RunState>();
    auto keepInfo = [state, result](EntryInfo info, std::exception_ptr error) {
        state->info = std::move(info);
        if (error && result) result(error);
    };
    engine::Routine lookup =
        name.empty() ? SnapAddressable::GetAssetInfo<engine::view::ViewAsset>(entrypoint, keepInfo)
                     : Snap::GetAssetInfo<engine::view::ViewAsset>(name, entrypoint, keepInfo);
    co_yield std::move(lookup);
    engine::Debug::Log("AppBootstrap GetAssetInfo " + detail::WholeMilliseconds(start));
    if (!state->info) co_return;

    auto keepInstance = [state](std::exception_ptr error, engine::GameObject* instance) {
        state->error = std::move(error);
        state->instance = instance;
        if (state->info->DownloadSize() > 0)
            RuvelCoroutine::StartCoroutine(state->info->PreloadAssetAsync(nullptr));
    };
    engine::Routine making = state->info->InstantiateAsync(keepInstance, Bootstrap::RootObject());
    co_yield std::move(making);
    engine::Debug::Log("AppBootstrap info.InstantiateAsync " + detail::WholeMilliseconds(start));
    if (state->error || !state->instance) {
        if (result)
            result(state->error
                       ? state->error
                       : SnapError("AppBootstrap: the entry point \"" + entrypoint + "\" made no instance"));
        co_return;
    }

    engine::Ref<engine::GameObject> instance = state->instance;
    auto onExec = [result, instance](std::exception_ptr error) {
        if (result) result(error);
        if (engine::GameObject* made = instance.Get()) Snap::ReleaseInstance(made);
    };
    engine::Routine executing = Bootstrap::Exec(instance.Get(), std::move(environment), onExec);
    co_yield std::move(executing);
    engine::Debug::Log("AppBootstrap Exec " + detail::WholeMilliseconds(start));
}

engine::Routine ExecSteps(engine::Ref<engine::GameObject> instance, Environment environment,
                          Bootstrap::Result result) {
    std::vector<engine::Ref<BootstrapSystem>> waiting;
    if (engine::GameObject* root = instance.Get())
        for (BootstrapSystem* system : root->GetComponentsInChildren<BootstrapSystem>())
            waiting.emplace_back(system);
    std::set<const BootstrapSystem*> taken;
    auto error = std::make_shared<std::exception_ptr>();

    for (;;) {
        if (waiting.empty()) co_return;
        *error = nullptr;
        std::vector<engine::Routine> pass;
        for (auto it = waiting.begin(); it != waiting.end();) {
            BootstrapSystem* system = it->Get();
            if (!system) {
                // Destroyed while waiting: nothing of it is left to run.
                it = waiting.erase(it);
                continue;
            }
            const bool ready = std::all_of(system->dependencies.begin(), system->dependencies.end(),
                                           [&taken](const engine::Ref<BootstrapSystem>& dependency) {
                                               return dependency && taken.count(dependency.Get()) > 0;
                                           });
            if (!ready) {
                ++it;
                continue;
            }
            pass.push_back(system->Exec(environment, [error](std::exception_ptr failure) {
                if (failure) *error = failure;
            }));
            taken.insert(system);
            it = waiting.erase(it);
        }
        if (pass.empty()) {
            if (result) result(SnapError("BootstrapSystem dependency error"));
            co_return;
        }
        engine::Routine running = detail::AllHonouringWaits(
            std::move(pass), [error](std::exception_ptr failure) { *error = failure; });
        co_yield std::move(running);
        if (*error) {
            if (result) result(*error);
            co_return;
        }
    }
}

}  // namespace

engine::GameObject* Bootstrap::ExistingRoot() {
    return TheState().root.Get();
}

engine::GameObject* Bootstrap::RootObject() {
    EnsureRegistered();
    State& state = TheState();
    if (!state.root) {
        engine::GameObject* root = engine::GameObject::Create("Bootstrap");
        root->DontDestroyOnLoad();
        state.root = root;
    }
    return state.root.Get();
}

engine::Signal<engine::GameObject*>& Bootstrap::OnEntryLoaded() {
    return TheState().entryLoaded;
}

void Bootstrap::SetLogger(LoggerFunction logger) {
    TheState().logger = std::move(logger);
}

void Bootstrap::Log(engine::LogType type, const std::string& message) {
    if (const LoggerFunction& logger = TheState().logger) {
        logger(type, message);
        return;
    }
    switch (type) {
        case engine::LogType::Info:
            engine::Debug::Log(message);
            break;
        case engine::LogType::Warning:
            engine::Debug::LogWarning(message);
            break;
        default:
            engine::Debug::LogError(message);
            break;
    }
}

engine::Routine Bootstrap::Run(Environment environment, std::string entrypoint, Result result,
                               std::string name, std::string url) {
    EnsureRegistered();
    return RuvelCoroutine::Wait(RunSteps(std::move(environment), std::move(entrypoint), std::move(result),
                                         std::move(name), std::move(url)));
}

engine::Routine Bootstrap::After() {
    // The systems are collected when the routine first runs, not when it is made.
    std::vector<engine::Routine> afters;
    for (BootstrapSystem* system : GetComponentsInChildren<BootstrapSystem>())
        afters.push_back(system->ExecAfter());
    engine::Routine all = detail::AllHonouringWaits(std::move(afters), [](std::exception_ptr error) {
        Bootstrap::Log(engine::LogType::Error, "Bootstrap.After: " + ErrorMessage(error));
    });
    co_yield std::move(all);
}

engine::Routine Bootstrap::Exec(engine::GameObject* instance, Environment environment, Result result) {
    EnsureRegistered();
    return ExecSteps(engine::Ref<engine::GameObject>(instance), std::move(environment), std::move(result));
}

void Bootstrap::EnsureRegistered() {
    // Evaluator services delivered by catalog live under the root.
    RuvelEvaluate::IEvaluateService::SetServiceRoot(&Bootstrap::ExistingRoot);
    if (!engine::view::ComponentRegistry::IsRegistered("BootstrapSnapSystem") ||
        !engine::view::ComponentRegistry::IsRegistered("BootstrapAssetReference"))
        RegisterBootstrapComponents();
}

void Bootstrap::ResetForTests() {
    State& state = TheState();
    state.root = nullptr;
    state.entryLoaded = {};
    state.logger = nullptr;
    BootstrapSystem::ResetForTests();
}

}  // namespace Corvane::Assets
