/*
 * Offers the event's popups to the home flow and presents the granted reward. The flow asks
 * CanShow, which runs _CanShow for a short blocking wait and takes the answer of the subclass's
 * Due; Show then opens the subclass's logic prefab and calls complete when that has ended. For the
 * reward entry the prefab carries ZodidAzodadevShowRewardPopupLogic, which only displays: the
 * grant itself was made earlier by ClaimReward.
 */
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"

#include <exception>
#include <utility>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/open/zur_open.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityZodidAzodadev {

using ZurActivityZodidAzodadevInterface::Scheme;

void ZodidAzodadevShowRewardPopupLogic::Register() {
    engine::view::ComponentRegistry::Register<ZodidAzodadevShowRewardPopupLogic>(ComponentName, {});
}

engine::Routine ZodidAzodadevShowRewardPopupLogic::Open(std::shared_ptr<Zur::IZurLogicContext> ctx,
                                                        Logic::Object) {
    engine::Routine open = OnOpen(std::move(ctx));
    co_yield std::move(open);
}

engine::Routine ZodidAzodadevShowRewardPopupLogic::OnOpen(std::shared_ptr<Zur::IZurLogicContext>) {
    auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    // Without a host the flag stays, so the flow offers the popup again.
    if (!host) co_return;
    // Cleared before the popup opens, so Due already answers no while it is on screen and the same
    // reward is not offered twice.
    Scheme().NeedToShowRewardPopup.Set(nullptr, false);
    auto* config = Config();
    engine::Routine popup = host->OpenCommonRewardPopup(
        TitleId, DescriptionId, ButtonId, config ? config->RewardStr().value_or("") : "", nullptr, nullptr);
    co_yield std::move(popup);
}

bool ZodidAzodadevFlowChancePluginBase::CanShow() const {
    auto* config = Config();
    if (!config || !config->Enabled()) return false;
    // Shared with the callback, so an answer arriving after CanShow has returned still writes to a
    // live bool.
    auto answer = std::make_shared<bool>(false);
    try {
        RuvelCoroutine::WaitBlockForSeconds(_CanShow([answer](bool due) { *answer = due; }), 0.3f, [] {});
    } catch (...) {
        // A wait that throws counts as not due.
        return false;
    }
    // Only an answer given within the wait counts; a late one is dropped with the flag.
    const bool due = *answer;
    *answer = false;
    return due;
}

engine::Routine ZodidAzodadevFlowChancePluginBase::_CanShow(std::function<void(bool)> answer) const {
    engine::Routine ready = ZurActivityZodidAzodadevInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    answer(Due());
}

// Returns at once; the flow learns of the end through complete.
void ZodidAzodadevFlowChancePluginBase::Show(std::function<void()> complete) {
    StartRoutine(OpenLogicPrefab(std::move(complete)));
}

engine::Routine ZodidAzodadevFlowChancePluginBase::OpenLogicPrefab(std::function<void()> complete) {
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    // Route and text are copied into strings that the callback owns, so it does not need the
    // plugin when it logs.
    const std::string route = RouteName();
    const std::string errorText = ErrorText();
    Zur::ZurOpenResult<Zur::IZurLogicScript<>> onResult =
        [instance, route, errorText](Zur::IZurLogicScript<>* script, std::exception_ptr error) {
            if (error) {
                std::string message = errorText;
                const auto at = message.find("{0}");
                if (at != std::string::npos) message.replace(at, 3, engine::ExceptionMessage(error));
                Basic::Log::LogManager::LogFatal(route + " " + message, error, "Activity", "P1");
            }
            // The script arrives as an interface pointer, so a cast across to Component is needed
            // to reach its object. A null script gives null here and leaves instance empty.
            if (auto* component = dynamic_cast<engine::Component*>(script))
                *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
        };
    engine::Routine open =
        Zur::ZurOpen::Open<Zur::IZurLogicScript<>>(nullptr, LogicPath(), OpenData(), std::move(onResult));
    co_yield std::move(open);
    // Released before complete runs, so the flow moves on with this prefab already given back.
    // complete is also called after a reported open error; otherwise the flow would keep waiting
    // for this entry.
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
    if (complete) complete();
}

bool ZodidAzodadevShowRewardPopupFlowChancePlugin::Due() const {
    return Scheme().NeedToShowRewardPopup.As();
}

// The strict comparison also rules out a run that is not open: 0 of 0 is not due, nor is 5 of 5,
// while 4 of 5 is.
bool ZodidAzodadevShowProgressPopupFlowChancePlugin::Due() const {
    return !Scheme().ProgressPopupShown.As() && Scheme().CurProgress.As() < Scheme().TargetProgress.As();
}

}  // namespace ZurActivityZodidAzodadev
