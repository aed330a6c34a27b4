#pragma once
// Shared by the bootstrap tests: a bootstrap system that records when it runs, and the reset of
// everything the asset layer keeps between tests.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/routines/ruvel_coroutine.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/time.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/bootstrap/bootstrap_system.h"

namespace bootstraptest {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

inline void Note(const std::string& what) {
    Trace().push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

// Runs for `seconds` of real time (an engine wait, so that running side by side must honour it),
// optionally fails or throws, and can queue work for the after phase.
class RecordingSystem : public Corvane::Assets::BootstrapSystem {
public:
    double seconds = 0;
    bool fail = false;
    bool raise = false;
    bool queueAfter = false;

    static void Register() {
        engine::view::ComponentRegistry::Register<RecordingSystem>(
            "RecordingSystem", [](engine::Component& component, const engine::view::ComponentFields& fields) {
                auto& system = dynamic_cast<RecordingSystem&>(component);
                BootstrapSystem::ApplyFields(system, fields);
                system.seconds = fields.Number("seconds", 0);
                system.fail = fields.Bool("fail", false);
                system.queueAfter = fields.Bool("queueAfter", false);
            });
    }

protected:
    engine::Routine OnExec(Corvane::Assets::Environment, Result result) override {
        const std::string name = GetGameObject()->Name();
        const double seconds_ = seconds;
        const bool fail_ = fail, raise_ = raise, queue_ = queueAfter;
        Note("start " + name);
        if (seconds_ > 0) {
            engine::WaitRealtime wait(seconds_);
            co_yield std::move(wait);
        }
        if (queue_) After(AfterWork(name));
        Note("end " + name);
        if (raise_) throw std::runtime_error(name + " threw");
        if (fail_ && result) result(Corvane::Assets::SnapError(name + " failed"));
    }

private:
    static engine::Routine AfterWork(std::string name) {
        Note("after " + name);
        engine::WaitRealtime wait(0.05);
        co_yield std::move(wait);
        Note("after end " + name);
    }
};

// Forgets what the asset layer and the engine's catalogs keep.
inline void ResetAssetLayer() {
    Corvane::Assets::Bootstrap::ResetForTests();
    Corvane::Assets::Snap::ResetForTests();
    Corvane::Assets::SnapAddressable::ResetForTests();
    engine::catalog::ContentCatalogs::ResetForTests();
    engine::view::ComponentRegistry::ResetForTests();
    RuvelCoroutine::ResetForTests();
    engine::DeviceInfo::ClearOverrides();
    Trace().clear();
}

// Steps the routine on the routine host until it ends; false when `maxFrames` ran out.
inline bool RunToEnd(engine::Engine& engine, engine::Routine routine, int maxFrames = 2000) {
    engine::RoutineHandle handle = RuvelCoroutine::StartCoroutine(std::move(routine));
    return engine.RunUntil([&] { return !handle.Running(); }, maxFrames);
}

}  // namespace bootstraptest
