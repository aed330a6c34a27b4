/*
 * Connects the lava race to the home screen, both as popups in the home's flow and as an icon that
 * follows the race's state. Both routes end in the home logic script: a popup flow passes its
 * completion callback along, a tap on the icon passes only the fact that it was a tap. The popup
 * side first gets a yes or no from the race within a bounded wait. The icon side keeps a reference
 * to the placed icon and rewrites its data on each timer tick, from Start until OnDestroy. Config,
 * race and host are looked up afresh at each use and may be null.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_home_plugins.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_home.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/network_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/activity_icon_open.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/app/open/zur_open.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_data.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/host/i_zur_tile_temp.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"

namespace ActivityViziReruv {

namespace {

using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using LocationType = ArtTile::Outlet::ArtTileHomeActivityLocation;

// May return null, so callers test the pointer before reading a field; a missing config counts as
// a disabled activity.
ZurActivityViziReruvInterface::Gen::IZurActivityViziReruvInterfaceConfig* ModuleConfig() {
    return ZurActivityViziReruvInterface::App::Instance().Config();
}

// Looked up at each use: the data service lives on the bootstrap asset, which a relaunch replaces.
std::shared_ptr<Zur::IZurData> ModuleData() {
    // The same module keys are used on both paths. Without a registered data service the data
    // comes from the default storage, so callers get an accessor either way.
    auto keys = Zur::detail::AppKeys(ZurActivityViziReruvInterface::ModuleName);
    if (auto* service = Zur::IZurService::Get<Zur::IZurDataService>()) return service->With(std::move(keys));
    return Zur::ZurDataService::With(RuvelStorage::Storage::Default(), std::move(keys));
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Opens the home logic script with `data`; ends once the script's open has ended.
engine::Routine OpenHomeLogic(Logic::Object data, std::string route) {
    // Shared between this routine and the result callback: the callback stores the opened object
    // here, and the routine reads it after the open has ended.
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    Zur::ZurOpenResult<Zur::IZurLogicScript<>> onResult = [instance, route](Zur::IZurLogicScript<>* script,
                                                                            std::exception_ptr error) {
        if (error)
            Basic::Log::LogManager::LogFatal(route + " " + engine::ExceptionMessage(error), error, "Activity",
                                             "P1");
        // The script arrives as an interface, so a cross-cast finds the component that owns the
        // game object. A null script, as after a failed open, casts to null and leaves the
        // reference empty.
        if (auto* component = dynamic_cast<engine::Component*>(script))
            *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
    };
    engine::Routine open = Zur::ZurOpen::Open<Zur::IZurLogicScript<>>(nullptr, HomeLogicAddress,
                                                                      std::move(data), std::move(onResult));
    co_yield std::move(open);
    // Released only after the open has ended, since the script must live while it starts its flow.
    // The reference is empty when nothing was opened, and then there is nothing to release.
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
}

}  // namespace

// Packaged art is ready at once. Otherwise the host must know a path for the icon view and report
// it as downloaded; no host or an empty path means not ready.
bool IconArtReady() {
    if (ViziReruvArtHelper::ResLocation()) return true;
    auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (!host) return false;
    const std::string path = host->GetActivityAssetPath(
        ArtViziReruv::Art::SnapName, ViziReruvConst::ViziReruvActivityId, IconViewAssetName);
    return !path.empty() && host->ActivityAssetIsDownload(path);
}

std::string IconViewPath() {
    return ArtViziReruv::Art::ArtPath::GetArtPrefabPath(
        ArtViziReruv::Art::SnapName, ViziReruvArtHelper::GetActivityUiType(), IconViewAssetName);
}

// Turns the asynchronous check into a plain yes or no by blocking for at most CanShowWaitSeconds.
// The config is tested first so that a disabled activity costs no wait.
bool ArtTileFlowChancePlugin::CanShow() const {
    auto* config = ModuleConfig();
    if (!config || !config->Enabled()) return false;
    // The optional tells "no answer yet" from "no", and both end as false. It is shared because a
    // late answer may still write to it after this method has returned.
    auto answer = std::make_shared<std::optional<bool>>();
    try {
        RuvelCoroutine::WaitBlockForSeconds(_CanShow([answer](bool due) { *answer = due; }),
                                            CanShowWaitSeconds, [] {});
    } catch (...) {
        return false;
    }
    // Only an answer within the wait counts; one that comes later is dropped.
    return answer->value_or(false);
}

// Calls `answer` at most once. When the host or the icon art is missing it ends without calling
// it, which CanShow reads as false.
engine::Routine ArtTileFlowChancePlugin::_CanShow(std::function<void(bool)> answer) const {
    auto* config = ModuleConfig();
    if (!config || !config->Enabled()) {
        answer(false);
        co_return;
    }
    // The wait may outlast the plugin: nothing of it is read afterwards.
    const std::string name = flowName;
    engine::Routine ready = ModuleData()->WaitForReady();
    // The race is asked only once the module's data is ready, because its answers would otherwise
    // rest on data not yet loaded.
    co_yield std::move(ready);
    auto race = ViziReruvTileHelper::GetViziReruv();
    if (!race) {
        answer(false);
        co_return;
    }
    auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (!host || !IconArtReady()) co_return;
    // The flow name picks which question the race is asked; a name outside these three is answered
    // with false.
    if (name == SignUp)
        answer(race->CanShowSignUpPopup());
    else if (name == Racing)
        answer(race->CanShowRacingPopup());
    else if (name == Settling)
        answer(race->CanShowSettlingPopup());
    else
        answer(false);
}

// `complete` travels on as the FinishCb of the open data, so it is the script's flow, not this
// call, that reports the end.
void ArtTileFlowChancePlugin::Show(std::function<void()> complete) {
    StartRoutine(OnOpen(std::move(complete)));
}

engine::Routine ArtTileFlowChancePlugin::OnOpen(std::function<void()> complete) {
    // The script runs the flow and calls `complete` once its screens end.
    engine::Routine open = OpenHomeLogic(
        Logic::Object::Make<ViziReruvHomeOpenData>(ViziReruvHomeOpenData{false, std::move(complete)}),
        "ZurActivityViziReruv.ArtTileFlowChancePlugin.Show");
    co_yield std::move(open);
}

std::int32_t ArtTileHomeActivityIconPlugin::ActivityId() const {
    auto* config = ModuleConfig();
    return config ? config->ActivityId() : ViziReruvConst::ViziReruvActivityId;
}

LocationType ArtTileHomeActivityIconPlugin::Location() const {
    auto* config = ModuleConfig();
    // The config's number is cast unchecked. One that matches neither Left nor Right gets the top
    // mask in GetAngleMaskDirection.
    return config ? static_cast<LocationType>(config->IconLocation()) : LocationType::Left;
}

// The order matters: the race and the config are tested for null before they are read, and the art
// check comes last because it may have to search for the host.
bool ArtTileHomeActivityIconPlugin::ActivityEnabled() const {
    auto* config = ModuleConfig();
    auto race = ViziReruvTileHelper::GetViziReruv();
    return race && race->GetCurActivityState() != ActivityStateV2::Closing && config && config->Enabled() &&
           IconArtReady();
}

// Gives the loop's end as a moment counted from 1970, not the time left; without a loop it is 0.
std::int32_t ArtTileHomeActivityIconPlugin::GetCountdownTime(const ActivityCore::ActivityLoopInfo* loop) {
    return loop ? QxFramework::DateTimeUtils::Since1970(loop->EndTime) : 0;
}

std::string ArtTileHomeActivityIconPlugin::GetOpenText() {
    return Text(151101, "Open");
}

std::string ArtTileHomeActivityIconPlugin::GetFinishedText() {
    return Text(151103, "Finished");
}

std::string ArtTileHomeActivityIconPlugin::GetAngleMaskDirection() const {
    switch (Location()) {
        case LocationType::Left:
            return IconData::AngleMaskDirectionLeft;
        case LocationType::Right:
            return IconData::AngleMaskDirectionRight;
        default:
            return IconData::AngleMaskDirectionTop;
    }
}

// Starts from a default IconData and fills in only what the current state needs. Without a race
// only Id is set, and a state not handled below also keeps the defaults. The mask direction is
// left to WriteIconData.
IconData ArtTileHomeActivityIconPlugin::IconDataNow() {
    IconData icon;
    icon.Id = ViziReruvConst::ViziReruvActivityId;
    auto race = ViziReruvTileHelper::GetViziReruv();
    if (!race) return icon;
    switch (race->GetCurActivityState()) {
        case ActivityStateV2::Enrolling:
            icon.AngleMaskType = IconData::AngleMaskTypeWarning;
            icon.StatusUiType = IconData::StatusUiTypeCountdown;
            icon.CountdownTime = GetCountdownTime(race->GetCurLoopInfo());
            icon.ProgressState = false;
            break;
        case ActivityStateV2::Racing:
            icon.AngleMaskType = IconData::AngleMaskTypeNoReward;
            icon.StatusUiType = IconData::StatusUiTypeCountdown;
            icon.CountdownTime = GetCountdownTime(race->GetCurLoopInfo());
            icon.ProgressState = true;
            // Detail data may be missing during a race; Progress and Total then both keep their
            // defaults, so no progress is shown against a wrong total.
            if (auto detail = race->GetViziReruvDetailData()) {
                icon.Progress = std::get<0>(detail->GetNextProgress());
                icon.Total = ViziReruvConst::TargetProgress;
            }
            break;
        case ActivityStateV2::Settling:
            // Only a win offers a reward. Any other result takes the finished look with a reward
            // number of 0.
            if (race->GetSettlingResult() == ViziReruvConst::RacingResultWin) {
                icon.StatusText = GetOpenText();
                icon.RewardNumber = 1;
                icon.AngleMaskType = IconData::AngleMaskTypeReward;
                icon.StatusUiType = IconData::StatusUiTypeOpen;
            } else {
                icon.StatusText = GetFinishedText();
                icon.RewardNumber = 0;
                icon.AngleMaskType = IconData::AngleMaskTypeWarning;
                icon.StatusUiType = IconData::StatusUiTypeActivity;
            }
            break;
        default:
            break;
    }
    return icon;
}

// Does nothing until an icon with its component and data exists. It writes a whole new record each
// time, so no value outlives its state: after Racing turns to Settling, the old Progress and Total
// are gone.
void ArtTileHomeActivityIconPlugin::WriteIconData() {
    auto* view = icon_ ? icon_->GetComponent<ArtActivityIconUIPrefab>() : nullptr;
    auto data = view ? view->Data() : nullptr;
    if (!data) return;
    IconData icon = IconDataNow();
    icon.AngleMaskDirection = GetAngleMaskDirection();
    view->Scheme().iconData.Set(nullptr, *data, Logic::Object::Make<IconData>(icon));
}

// When the art is not ready, `onResult` gets null at once and no load starts. Otherwise Create
// reports the result later.
void ArtTileHomeActivityIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                                     engine::GameObject* parent) {
    if (!IconArtReady()) {
        if (onResult) onResult(nullptr);
        return;
    }
    StartRoutine(Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

// Takes the plugin and the parent as references rather than raw pointers, because either may be
// destroyed while the icon loads.
engine::Routine ArtTileHomeActivityIconPlugin::Create(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                                      std::function<void(engine::GameObject*)> onResult,
                                                      engine::Ref<engine::GameObject> parent) {
    // Read before the load starts, so that a failure is logged under the source the load began
    // with.
    const bool packaged = ViziReruvArtHelper::ResLocation();
    ArtTile::ActivityIconOpen spec;
    spec.route = "ZurActivityViziReruv.ArtTileHomeActivityIconPlugin.CreateGameObject";
    spec.uri = IconViewPath();
    spec.failed = [packaged](std::exception_ptr error, bool) {
        Basic::Log::LogManager::LogFatal(packaged ? "ViziReruv Icon Local Addressable Load Fail"
                                                  : "ViziReruv Icon Remote Addressable Load Fail",
                                         error, "Log", "P1");
    };
    spec.alive = [self] { return static_cast<bool>(self); };
    // The plugin is tested again here, as it may have gone during the load. icon_ must be set
    // before WriteIconData, which finds the view through it.
    spec.placed = [self](engine::Ref<engine::GameObject> icon) -> engine::Routine {
        if (self) {
            self->icon_ = icon;
            self->WriteIconData();
        }
        co_return;
    };
    // Captures nothing, so a tap does not depend on the plugin still being there.
    spec.clicked = [] { return OnClickIcon(); };
    engine::Routine open = ArtTile::OpenActivityIcon(std::move(spec), std::move(parent), std::move(onResult));
    co_yield std::move(open);
}

engine::Routine ArtTileHomeActivityIconPlugin::OnClickIcon() {
    engine::Routine open =
        OpenHomeLogic(Logic::Object::Make<ViziReruvHomeOpenData>(ViziReruvHomeOpenData{true, nullptr}),
                      "ZurActivityViziReruv.ArtTileHomeActivityIconPlugin.ActionOnClickIcon");
    co_yield std::move(open);
}

// Takes over an icon that already exists and refreshes it at once. An object without the icon
// component is ignored, and the current icon_ stays.
void ArtTileHomeActivityIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    if (!viewGameObject || !viewGameObject->GetComponent<ArtActivityIconUIPrefab>()) return;
    icon_ = engine::Ref<engine::GameObject>(viewGameObject);
    WriteIconData();
}

// wasEnabled_ is set before the first tick, so that tick reports only a change since Start, not
// the initial state.
void ArtTileHomeActivityIconPlugin::Start() {
    wasEnabled_ = ActivityEnabled();
    ticking_ = true;
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                           {this, &ArtTileHomeActivityIconPlugin::TimerTick});
}

// Removes the same object and method pair that Start added, since the timer would otherwise call
// into a destroyed plugin. ticking_ makes this a no-op when Start never ran or the callback is
// already removed.
void ArtTileHomeActivityIconPlugin::OnDestroy() {
    if (!ticking_) return;
    ticking_ = false;
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &ArtTileHomeActivityIconPlugin::TimerTick});
}

void ArtTileHomeActivityIconPlugin::TimerTick(core::LocalDateTime) {
    // The loop's end moves the race on; the home hears when the icon comes or goes.
    const bool enabled = ActivityEnabled();
    // Written on each tick, even when visibility stays the same, because the state, progress or
    // result may have changed meanwhile.
    if (icon_) WriteIconData();
    if (enabled == wasEnabled_) return;
    // Stored before the callback, so code it runs sees the new value. From a false start, ticks of
    // true, true, false give two calls, at the first and the third.
    wasEnabled_ = enabled;
    if (activeChange_) activeChange_();
}

}  // namespace ActivityViziReruv
