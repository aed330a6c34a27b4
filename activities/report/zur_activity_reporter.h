#pragma once
// The activity report module's behaviour: turns the report acts of every activity into ES
// events, keeping per activity the level, the level cost and the items collected since its
// current task began ("ActivityReportInfoDict" in the report interface's data), so the task end
// carries the sums. Subscribes when its view is made, cancels when it goes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/context/i_zur_context.h"

namespace ZurActivityReportInterface {

enum class ActivityTaskEndReason : std::int32_t { Complete = 0, Fail = 1, Timeout = 2 };
enum class ActivityPageType : std::int32_t { JoinTask = 0, InTask = 1, TaskResult = 2 };
enum class ActivityShowReason : std::int32_t { IconClick = 0, Auto = 1 };

struct ActivityReportInfo {
    std::int32_t TaskBeginLevel = 0;
    std::int32_t TaskBeginUserCost = 0;
    std::int32_t TaskCollectNum = 0;
    std::map<std::int32_t, std::int32_t> TaskPlayCountDict;
};
using ActivityReportInfoDict = std::map<std::int32_t, ActivityReportInfo>;

struct ZurActivityReportInterfaceData {
    static constexpr const char* ActivityReportInfoDictKey = "ActivityReportInfoDict";
};

}  // namespace ZurActivityReportInterface

namespace ZurActivityReport {

// Also the module asset's logic script: opening the module only makes its view.
class ZurActivityReporter final : public engine::Behaviour, public virtual Zur::IZurLogicScript<> {
public:
    static constexpr const char* ComponentName = "ZurActivityReporter";
    static constexpr const char* AssetPath =
        "Packages/zur.activity.report/Assets/Prefab/ZurActivityReport.prefab";

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    // For view assets.
    static void Register();
    static constexpr const char* LuaVersionAsset = "Packages/pm.tile.strategy/Assets/Lua/ver.lua";

    void Awake() override;
    void OnDestroy() override;

    // The enum's name in lower snake case: IconClick gives icon_click.
    static std::string ConvertEnumToLowercaseUnderscore(const std::string& name);
    static std::string EndReasonName(std::int32_t reason);
    static std::string PageTypeName(std::int32_t pageType);
    static std::string ShowReasonName(std::int32_t showReason);
    // The first quoted text of the strategy scripts' version file; none without one.
    static std::optional<std::string> GetLuaVersion();

private:
    using Ctx = std::shared_ptr<Zur::IZurContext>;
    template <class T>
    using Handler = engine::Routine (ZurActivityReporter::*)(Ctx, const std::string&, T);

    template <class T>
    void Listen(Zur::IZurActService& bus, Handler<T> handler) {
        _cancelActionList.push_back(
            bus.On<T>(T::ActName, [this, handler](Ctx ctx, const std::string& name, const T& act) {
                return (this->*handler)(std::move(ctx), name, act);
            }));
    }

    engine::Routine OnActivityStart(Ctx ctx, const std::string&, Zur::ZurActActivityStart act);
    engine::Routine OnActivityTaskBegin(Ctx ctx, const std::string&, Zur::ZurActActivityTaskBegin act);
    engine::Routine OnActivityCollected(Ctx ctx, const std::string&, Zur::ZurActActivityCollected act);
    engine::Routine OnActivityTaskEnd(Ctx ctx, const std::string&, Zur::ZurActActivityTaskEnd act);
    engine::Routine OnActivityTaskGetReward(Ctx ctx, const std::string&,
                                            Zur::ZurActActivityTaskGetReward act);
    engine::Routine OnActivityFinish(Ctx ctx, const std::string&, Zur::ZurActActivityFinish act);
    engine::Routine OnActivityPageShow(Ctx ctx, const std::string&, Zur::ZurActActivityPageShow act);
    engine::Routine OnActivityPageClickClose(Ctx ctx, const std::string&,
                                             Zur::ZurActActivityPageClickClose act);

    static std::optional<Logic::Dictionary> GetBasicInfoDict(std::int32_t activityId);
    static std::optional<std::string> GetBotModelStrategy(std::int32_t activityId);
    static void ReportEvent(const std::string& action, const Logic::Dictionary& values);
    static std::optional<ZurActivityReportInterface::ActivityReportInfo> GetSavedActivityReportInfo(
        std::int32_t activityId);
    static void SaveActivityReportInfo(const Ctx& ctx, std::int32_t activityId,
                                       const ZurActivityReportInterface::ActivityReportInfo& info);
    static void ClearSavedActivityReportInfo(const Ctx& ctx, std::int32_t activityId);
    static engine::Routine WaitForReady();

    std::vector<std::function<void()>> _cancelActionList;
};

// Debug and error lines with the module's prefix.
struct ZurActivityReportUtil {
    static void Log(const std::string& message);
    static void LogError(const std::string& message);
};

}  // namespace ZurActivityReport
