/*
 * Opens the race statistics module and, once it is open, listens to the boot's loop start, race
 * start and race end events. Each handler finds the module's observer at the time of the event and
 * passes it the activity id, plus the outcome when a race ends. The handlers are taken off in
 * OnZurWillZurDestroy and again in OnDestroy; subscribed_ turns the second call into a no-op.
 */
#include "modules/host/launch/zur_activity_race_stats_launch_module.h"

#include <memory>
#include <vector>

#include "activities/i_activity_race_stats_logic_script.h"
#include "core/logic/pb/boot.h"
#include "core/logic/value.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/host/launch/zur_module_open.h"
#include "modules/host/tile_durnel.h"
#include "state/config/server_config.h"

namespace Corvane::Launch::Modules {

namespace {

using Activities::IActivityRaceChangeObserver;
using Activities::IActivityRaceStatsLogicScript;

// Looked up afresh for each event instead of being stored, so no pointer is held past the script's
// life. On null the handlers drop the event.
IActivityRaceChangeObserver* RaceObserver() {
    auto* script = ::Zur::ZurHelper::GetZurLogic<IActivityRaceStatsLogicScript>();
    return script ? script->RaceChangeObserver() : nullptr;
}

std::int32_t ActivityId(const Logic::Object& data) {
    return Logic::Value::IntValue(Logic::Value::Get(data, "activityId"));
}

}  // namespace

engine::Routine ZurActivityRaceStatsLaunchModule::DoZurLaunchCoroutine(engine::Transform* parent) {
    Logic::Dictionary data{{"tile_durnel_type", Logic::Object::Make<::Zur::ZurComponentType>(
                                                    ::Zur::ZurComponentType::Of<Zur::TileDurnel>())}};
    // Shared with the opening routine, which reports its result through it. It starts as false, so
    // a launch that does not succeed leaves no handlers behind.
    auto opened = std::make_shared<bool>(false);
    co_yield OpenLaunchModule<IActivityRaceStatsLogicScript>("ZurActivityRaceStats.Launch", AssetPath,
                                                             Logic::Object(std::move(data)), parent,
                                                             "Launch ZurActivityRaceStats Failed", opened);
    if (*opened) Subscribe();
}

engine::Routine ZurActivityRaceStatsLaunchModule::OnZurWillZurDestroy() {
    Unsubscribe();
    co_yield engine::NextFrame;
}

void ZurActivityRaceStatsLaunchModule::OnDestroy() {
    Unsubscribe();
}

void ZurActivityRaceStatsLaunchModule::Subscribe() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    // Without a boot subscribed_ stays false, so a later call can still subscribe. The flag also
    // keeps the handlers from being added twice.
    if (!boot || subscribed_) return;
    boot->On(EventActivityLoopStart, {this, &ZurActivityRaceStatsLaunchModule::OnLoopStart});
    boot->On(EventActivityRaceStart, {this, &ZurActivityRaceStatsLaunchModule::OnRaceStart});
    boot->On(EventActivityRaceEnd, {this, &ZurActivityRaceStatsLaunchModule::OnRaceEnd});
    subscribed_ = true;
}

void ZurActivityRaceStatsLaunchModule::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared before the boot is looked up, so the state is right even when the boot is already
    // gone.
    subscribed_ = false;
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    // These must match the event and method pairs in Subscribe; a handler left on would let the
    // boot call into a destroyed object.
    boot->Off(EventActivityLoopStart, {this, &ZurActivityRaceStatsLaunchModule::OnLoopStart});
    boot->Off(EventActivityRaceStart, {this, &ZurActivityRaceStatsLaunchModule::OnRaceStart});
    boot->Off(EventActivityRaceEnd, {this, &ZurActivityRaceStatsLaunchModule::OnRaceEnd});
}

void ZurActivityRaceStatsLaunchModule::OnLoopStart(const std::shared_ptr<Logic::Pb::IContext>&,
                                                   const std::string& name, const Logic::Object& data) {
    if (name != EventActivityLoopStart) return;
    if (auto* observer = RaceObserver()) observer->OnLoopStart(ActivityId(data));
}

void ZurActivityRaceStatsLaunchModule::OnRaceStart(const std::shared_ptr<Logic::Pb::IContext>&,
                                                   const std::string& name, const Logic::Object& data) {
    if (name != EventActivityRaceStart) return;
    if (auto* observer = RaceObserver()) observer->OnRaceStart(ActivityId(data));
}

void ZurActivityRaceStatsLaunchModule::OnRaceEnd(const std::shared_ptr<Logic::Pb::IContext>&,
                                                 const std::string& name, const Logic::Object& data) {
    if (name != EventActivityRaceEnd) return;
    if (auto* observer = RaceObserver()) observer->OnRaceEnd(ActivityId(data), IsWin(data));
}

bool ZurActivityRaceStatsLaunchModule::IsWin(const Logic::Object& data) {
    Logic::Object isWin = Logic::Value::Get(data, "isWin");
    // An explicit value settles the outcome even when it is false; the rank counts only when the
    // field is null.
    if (!isWin.IsNull()) return Logic::Value::BooleanValue(isWin);
    const std::int32_t rank = Logic::Value::IntValue(Logic::Value::Get(data, "rank"));
    // Activity 12 reads "12_difficulty_regulate"; only the first number of the list is used here.
    const std::vector<float> regulate = Config::ServerConfig::GameFloatArrayValue(
        std::to_string(ActivityId(data)) + "_difficulty_regulate", {1, 1, 1, 1, 1});
    const float threshold = regulate.empty() ? 3.0f : regulate.front();
    // Lower ranks are better, and a rank equal to the threshold wins: with 3, ranks 1 to 3 win and
    // 4 loses. Comparing as floats keeps fractions, so with 2.5 rank 2 wins and rank 3 loses.
    return threshold >= static_cast<float>(rank);
}

}  // namespace Corvane::Launch::Modules
