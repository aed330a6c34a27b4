/*
 * Runs the plugins found under the bootstrap root one at a time over the caller's shared level
 * context and reports through a single callback. Both passes take a list of plugins at their
 * start, then for each one call it, wait for its routine and read an outcome record that the
 * plugin's callback filled. An error ends either pass at once. The calculating pass otherwise goes
 * through the whole list, while the completing pass also stops at the first true answer.
 */
#include "modules/app/calculate/zur_game_calculate_service.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace ZurGameCalculate {

namespace {

using ZurGameCalculateInterface::ContextPtr;
using ZurGameCalculateInterface::Outlet::IZurGameCalculatePlugin;
using ZurGameCalculateInterface::Outlet::IZurGameCompletePlugin;

// The plugin pointer may be used only while owner still refers to a live component, so test owner
// first after any wait.
template <class T>
struct Plugin {
    engine::Ref<engine::Component> owner;
    T* plugin;
};

// The plugins found now, each held so that one destroyed meanwhile is seen as gone.
template <class T>
std::vector<Plugin<T>> FindPlugins() {
    std::vector<Plugin<T>> plugins;
    // A plugin that is not also a component is left out, since its destruction could not be
    // noticed through a Ref.
    for (T* plugin : Corvane::Assets::Bootstrap::GetComponentsInChildren<T>(false))
        if (auto* owner = dynamic_cast<engine::Component*>(plugin))
            plugins.push_back({engine::Ref<engine::Component>(owner), plugin});
    return plugins;
}

// What one plugin reported; shared with its callback, which may come after its routine.
template <class R>
struct Outcome {
    // Set by the first report; later reports from the same plugin are ignored.
    bool reported = false;
    std::exception_ptr error;
    R result{};
};

// Wrapped rather than thrown, so that the refusal reaches the caller through cb like a plugin's
// error.
std::exception_ptr NoContext() {
    return std::make_exception_ptr(std::invalid_argument("ZurGameCalculateService: no level context"));
}

engine::Routine RunCalculate(Zur::ZurResultCallback<std::int32_t> cb, std::shared_ptr<Zur::IZurContext> ctx,
                             ContextPtr inContext) {
    if (!inContext) {
        if (cb) cb(NoContext(), 0);
        co_return;
    }
    // The list lives in the routine's frame for the whole loop, so plugins added during the pass
    // are not run in it.
    for (auto& [owner, plugin] : FindPlugins<IZurGameCalculatePlugin>()) {
        // An earlier plugin's routine may have run for several frames and destroyed this one.
        if (!owner) continue;
        auto outcome = std::make_shared<Outcome<bool>>();
        try {
            engine::Routine step = plugin->Calculate(
                [outcome](std::exception_ptr ex) {
                    if (outcome->reported) return;
                    outcome->reported = true;
                    outcome->error = std::move(ex);
                },
                ctx, inContext);
            // An empty routine leaves nothing to wait for; the outcome is then read straight away.
            if (step) co_yield std::move(step);
        } catch (...) {
            // A report made before the throw stands: a plugin that reported success and then threw
            // does not fail the pass.
            if (!outcome->reported) outcome->error = std::current_exception();
        }
        if (outcome->error) {
            if (cb) cb(outcome->error, 0);
            co_return;
        }
    }
    // Counts entries, not their values, and includes those the caller had already put in: {1: 50,
    // 2: 30} gives 2, not 80.
    if (cb) cb(nullptr, static_cast<std::int32_t>(inContext->IncomeSet.size()));
}

engine::Routine RunComplete(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext> ctx,
                            ContextPtr inContext) {
    if (!inContext) {
        if (cb) cb(NoContext(), false);
        co_return;
    }
    for (auto& [owner, plugin] : FindPlugins<IZurGameCompletePlugin>()) {
        if (!owner) continue;
        auto outcome = std::make_shared<Outcome<bool>>();
        try {
            engine::Routine step = plugin->Complete(
                [outcome](std::exception_ptr ex, bool completed) {
                    if (outcome->reported) return;
                    outcome->reported = true;
                    outcome->error = std::move(ex);
                    outcome->result = completed;
                },
                ctx, inContext);
            if (step) co_yield std::move(step);
        } catch (...) {
            if (!outcome->reported) outcome->error = std::current_exception();
        }
        if (outcome->error) {
            if (cb) cb(outcome->error, false);
            co_return;
        }
        // The plugins after this one are not asked.
        if (outcome->result) {
            if (cb) cb(nullptr, true);
            co_return;
        }
    }
    if (cb) cb(nullptr, false);
}

}  // namespace

// The passes run as free routines: the service component may go while one is under way.
engine::Routine ZurGameCalculateService::Calculate(Zur::ZurResultCallback<std::int32_t> cb,
                                                   std::shared_ptr<Zur::IZurContext> ctx,
                                                   ContextPtr inContext) {
    return RunCalculate(std::move(cb), std::move(ctx), std::move(inContext));
}

engine::Routine ZurGameCalculateService::Complete(Zur::ZurResultCallback<bool> cb,
                                                  std::shared_ptr<Zur::IZurContext> ctx,
                                                  ContextPtr inContext) {
    return RunComplete(std::move(cb), std::move(ctx), std::move(inContext));
}

}  // namespace ZurGameCalculate
