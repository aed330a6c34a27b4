#pragma once
// The loop service of the feature-module events that run on loops ("ZurActivityLoop"): the
// 28-day main cycle from Monday 2022-01-03, each configured loop placed in the current cycle,
// the loop of an activity running now, and a loop's stored text
// "{LoopId}|{RealMainCycleIndex}|{start}|{end}" (times "yyyy/MM/dd-HH-mm-ss"). It sits under the
// bootstrap object, where the events find it by interface; the loops come from the
// "zur.activity.loop.interface" config. Every operation answers within its first step and never
// with an error. Main thread only, on GrandTickTimer's Data tick.
//
//   co_yield service->GetAvailableRawLoop([&](auto, std::optional<RawLoop> loop) {...}, ctx, 12);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/timer/local_date_time.h"
#include "engine/routine.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "modules/context/zur_context.h"

namespace ZurActivityLoopInterface {

// A loop as an event holds it.
struct ActivityLoop {
    std::int32_t LoopId = 0;
    QxFramework::DateTime RealStartTime;
    QxFramework::DateTime RealEndTime;
    std::int32_t RealMainCycleIndex = 0;
    std::vector<std::shared_ptr<const Task>> Tasks;
    std::int32_t MaxTaskIndex = 0;
};

struct MainCycleInfo {
    std::int32_t CycleIndex = 0;
    QxFramework::DateTime StartTime;
    QxFramework::DateTime EndTime;
};

class IActivityLoopService : public virtual Zur::IZurService {
public:
    using Context = std::shared_ptr<Zur::IZurContext>;
    // The activity's loop running now, or none.
    virtual engine::Routine GetAvailableRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> callback,
                                                Context context, std::int32_t activityId) = 0;
    // The activity's loops placed in the current cycle, in config order.
    virtual engine::Routine GetAllRawLoops(Zur::ZurResultCallback<std::vector<RawLoop>> callback,
                                           Context context, std::int32_t activityId) = 0;
    // The configured loop of that id placed in the current cycle, or none.
    virtual engine::Routine GetRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> callback,
                                       Context context, std::int32_t loopId) = 0;
    // None for an empty or malformed text or a loop id not configured.
    virtual engine::Routine ParseActivityLoop(Zur::ZurResultCallback<std::optional<ActivityLoop>> callback,
                                              Context context, std::string loopText) = 0;
    virtual engine::Routine GetActivityLoopString(Zur::ZurResultCallback<std::optional<std::string>> callback,
                                                  Context context,
                                                  std::optional<ActivityLoop> activityLoop) = 0;
    virtual engine::Routine GetActivityLoop(Zur::ZurResultCallback<ActivityLoop> callback, Context context,
                                            RawLoop rawLoop) = 0;
};

}  // namespace ZurActivityLoopInterface

namespace ZurActivityLoop {

using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::MainCycleInfo;
using ZurActivityLoopInterface::RawLoop;

class ActivityLoopService final : public Zur::ZurAppService<ZurActivityLoopInterface::App>,
                                  public ZurActivityLoopInterface::IActivityLoopService {
public:
    static constexpr std::int32_t LoopCycle = 28;
    static constexpr const char* Separator = "|";
    static constexpr const char* SaveDTFormatPatten = "yyyy/MM/dd-HH-mm-ss";

    ActivityLoopService();

    engine::Routine GetAvailableRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> callback,
                                        Context context, std::int32_t activityId) override;
    engine::Routine GetAllRawLoops(Zur::ZurResultCallback<std::vector<RawLoop>> callback, Context context,
                                   std::int32_t activityId) override;
    engine::Routine GetRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> callback, Context context,
                               std::int32_t loopId) override;
    engine::Routine ParseActivityLoop(Zur::ZurResultCallback<std::optional<ActivityLoop>> callback,
                                      Context context, std::string loopText) override;
    engine::Routine GetActivityLoopString(Zur::ZurResultCallback<std::optional<std::string>> callback,
                                          Context context, std::optional<ActivityLoop> activityLoop) override;
    engine::Routine GetActivityLoop(Zur::ZurResultCallback<ActivityLoop> callback, Context context,
                                    RawLoop rawLoop) override;

    const MainCycleInfo& CurrentMainCycleInfo() const { return _mainCycleInfo; }
    // Whole days since the anchor, 28 to a cycle.
    static MainCycleInfo CycleAt(const QxFramework::DateTime& time);
    void TimerTick(core::LocalDateTime now);

    // The loop text; the loop read back from one (none when it does not read).
    static std::string LoopText(const ActivityLoop& loop);
    static std::optional<ActivityLoop> ReadLoopText(const std::string& text);

private:
    void HandleAwake() override;
    void HandleDestroy() override;
    const std::vector<RawLoop>& Loops();
    void Place(RawLoop& loop) const;
    static ActivityLoop ToActivityLoop(const RawLoop& rawLoop);

    std::map<std::int32_t, std::vector<RawLoop>> _rawLoops;
    MainCycleInfo _mainCycleInfo;
    bool _ticking = false;
};

}  // namespace ZurActivityLoop
