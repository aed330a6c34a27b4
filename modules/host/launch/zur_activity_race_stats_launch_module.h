#pragma once
// The launch behaviour of the race statistics module: opens its module asset under the module
// parent, handing it the host's attribute-store component, and passes the activities' race
// events (from the boot's event emitter) to its race-change observer.
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "engine/behaviour.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Corvane::Launch::Modules {

class ZurActivityRaceStatsLaunchModule final : public engine::Behaviour, public ::Zur::IZurLaunch {
public:
    static constexpr const char* AssetPath =
        "Packages/zur.activity.race.stats/Assets/Prefab/ActivityRaceStats.prefab";
    static constexpr const char* EventActivityLoopStart = "EventActivityLoopStart";
    static constexpr const char* EventActivityRaceStart = "EventActivityRaceStart";
    static constexpr const char* EventActivityRaceEnd = "EventActivityRaceEnd";

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    // Takes the handlers off, then waits a frame.
    engine::Routine OnZurWillZurDestroy() override;

    void OnLoopStart(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                     const Logic::Object& data);
    void OnRaceStart(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                     const Logic::Object& data);
    void OnRaceEnd(const std::shared_ptr<Logic::Pb::IContext>& ctx, const std::string& name,
                   const Logic::Object& data);

    // A race's outcome: "isWin" when the data has it, else whether the rank reaches the first
    // value of "<activityId>_difficulty_regulate" (3 when that is empty; so by default only
    // first place wins).
    static bool IsWin(const Logic::Object& data);

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    bool subscribed_ = false;
};

}  // namespace Corvane::Launch::Modules
