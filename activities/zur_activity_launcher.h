#pragma once
// The launch behaviour of the client activities: for every configured activity the register
// knows, opens its module asset under the module parent and registers its script with
// ActivityZurHelper, then routes the game's events to the registered systems until the
// behaviour is torn down. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "activities/client/activity_core.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/launch/i_zur_launch.h"
#include "modules/app/open/zur_open.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activities {

// Opens one client activity's module asset under the parent with its open arguments and
// registers its script.
using ActivityStartup = std::function<engine::Routine(Logic::Dictionary arguments, const std::string& address,
                                                      engine::Transform* parent)>;
// Writes an activity's own open arguments over the base ones.
using ActivityParamFiller = std::function<void(Logic::Dictionary& arguments)>;

struct ZurActivityRow {
    std::string address;
    ActivityStartup startup;
    ActivityParamFiller filler;
    ActivityCore::LogicScriptType type;

    template <class TScript>
    static ZurActivityRow Of(std::string typeName, std::string address, ActivityParamFiller filler = {});
};

// Activity id to the client activity's row, in id order. Each client activity adds its row
// (AddRow) as the game starts; a configured activity without a row opens nothing.
class ZurActivityRegister {
public:
    // The rows added so far.
    ZurActivityRegister();
    explicit ZurActivityRegister(std::map<std::int32_t, ZurActivityRow> rows) : rows_(std::move(rows)) {}
    const std::map<std::int32_t, ZurActivityRow>& ZurLogicScripts() const { return rows_; }

    // A later row of the same id replaces the earlier one.
    static void AddRow(std::int32_t activityId, ZurActivityRow row);
    static void ResetRowsForTests();

private:
    std::map<std::int32_t, ZurActivityRow> rows_;
};

// The game's providers of the activities' host facade, made anew for each launch.
struct ActivityHosts {
    std::shared_ptr<ActivityCore::ITileProvider> tileProvider;
    std::shared_ptr<ActivityCore::ITileDurnel> tileDurnel;
};
using ActivityHostFactory = std::function<ActivityHosts()>;

class ZurActivityLauncher final : public engine::Component, public Zur::IZurLaunch {
public:
    ~ZurActivityLauncher() override;

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    // Stops the routes and forgets the registered systems, so a relaunch starts clean.
    engine::Routine OnZurWillZurDestroy() override;

    void LevelBegin(Basic::EventBus::EventParam* param);
    void LevelPass(Basic::EventBus::EventParam* param);
    void LevelFail(Basic::EventBus::EventParam* param);
    void BackHome(Basic::EventBus::EventParam* param);
    void ActivityIconPressed(Basic::EventBus::EventParam* param);
    // GenericEventParam<int32_t>: the activity id.
    void OnStartClick(Basic::EventBus::EventParam* param);
    // GenericEventParam<int32_t, std::string>: the activity id and the popup name.
    void OnPopupShown(Basic::EventBus::EventParam* param);

    // Tests: the register later launches use instead of the built one; none puts it back.
    static void SetRegisterForTests(std::optional<ZurActivityRegister> reg);
    // Set by the modules' host when the game starts.
    static void SetHostFactory(ActivityHostFactory factory);

    // The base open arguments of an activity from the server tables.
    static Logic::Dictionary CreateParam(std::int32_t activityId);
    static std::optional<ActivityCore::Raw::ActivityBasicRawMeta> GetBasicRawMeta(std::int32_t activityId);
    // Sorted by StartDay.
    static std::vector<ActivityCore::Raw::ActivityLoopRawMeta> GetLoopRawMetas(std::int32_t activityId);
    static std::vector<ActivityCore::Raw::PveRewardRawMeta> GetPveRewardRawMetas(std::int32_t activityId);
    static std::vector<ActivityCore::Raw::PvpRewardRawMeta> GetPvpRewardRawMetas(std::int32_t activityId);
    static std::vector<ActivityCore::Raw::ActivityBotRawMeta> GetBotRawMetas(std::int32_t activityId);
    // The argument fillers of Space Race (11), Zoruva Zidi (12) and Lava Quest (13).
    static void FillSpaceRaceParams(Logic::Dictionary& arguments);
    static void FillBumperDuelParams(Logic::Dictionary& arguments);
    static void FillLavaQuestParams(Logic::Dictionary& arguments);

    // Opens the asset at `address` under `parent` and registers its T; a failed open is logged
    // ("Activity is not Valid " + address, P2) and registers nothing.
    template <class T>
    static engine::Routine Startup(Logic::Dictionary arguments, std::string address,
                                   engine::Transform* parent);

private:
    void AddListeners();
    void RemoveListeners();
    bool listening_ = false;
};

template <class T>
engine::Routine ZurActivityLauncher::Startup(Logic::Dictionary arguments, std::string address,
                                             engine::Transform* parent) {
    std::shared_ptr<Zur::IZurLogicContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot to open " + address + " in");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext("ActivityLaunchModule.LaunchV2", ""))
                  ->ZurContext();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("Activity is not Valid " + address, std::current_exception(),
                                         "Activity", "P2");
        co_return;
    }
    // Named locals: gcc 12 destroys temporaries of a co_yield expression twice.
    Zur::ZurOpenResult<T> onOpened = [address](T* script, std::exception_ptr error) {
        if (error || !script) {
            Basic::Log::LogManager::LogFatal("Activity is not Valid " + address, error, "Activity", "P2");
            return;
        }
        ActivityZurHelper::RegisterSystem(script);
    };
    engine::Routine opening = Zur::ZurOpen::Open<T>(
        std::move(ctx), address, Logic::Object(std::move(arguments)), std::move(onOpened), parent);
    co_yield std::move(opening);
}

template <class TScript>
ZurActivityRow ZurActivityRow::Of(std::string typeName, std::string address, ActivityParamFiller filler) {
    ZurActivityRow row;
    row.address = std::move(address);
    row.filler = std::move(filler);
    row.type = ActivityCore::LogicScriptType::Of<TScript>(std::move(typeName));
    row.startup = [](Logic::Dictionary arguments, const std::string& at, engine::Transform* parent) {
        return ZurActivityLauncher::Startup<TScript>(std::move(arguments), at, parent);
    };
    return row;
}

}  // namespace Corvane::Activities
