/*
 * Turns the acts of the out-of-space, quit and time-is-up popups into show, click and pay events.
 * StartListening subscribes once and starts Listen, a loop that hands incoming acts to OnAct until
 * the stream ends or the service is gone. A did-show act sets step_, and the acts after it are
 * reported only while that step is above 0, so the show act must come first. Calculate puts the
 * step back to 0, which silences the service until the next show.
 */
#include "shop/retention/remain_service.h"

#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/ref.h"
#include "engine/ui/view/component_registry.h"
#include "modules/act/i_zur_up_event_service.h"
#include "shop/retention/art_remain.h"
#include "shop/retention/art_remain_outlet_view.h"
#include "ui_binding/views/art_act_service.h"

namespace ZurRemain {

namespace {

using ArtConst::ActType;

// One row of the click table: which click type and source an act is reported with.
struct Click {
    ActType act;
    std::int32_t clickType;
    const char* source;
};

// OnAct takes the first row that matches, so an act should have one row only. An act without a row
// here falls through to the pay check.
constexpr Click kClicks[] = {
    {ActType::PopupOutOfSpaceClickClose, RemainService::ClickTypeClose, RemainService::SourceOutOfSpace},
    {ActType::PopupOutOfSpaceClickContinue, RemainService::ClickTypeContinue,
     RemainService::SourceOutOfSpace},
    {ActType::PopupOutOfSpaceClickAd, RemainService::ClickTypeAd, RemainService::SourceOutOfSpace},
    {ActType::PopupQuitClickClose, RemainService::ClickTypeClose, RemainService::SourceQuit},
    {ActType::PopupQuitClickQuit, RemainService::ClickTypeQuit, RemainService::SourceQuit},
    {ActType::PopupTimeIsUpClickClose, RemainService::ClickTypeClose, RemainService::SourceTimeIsUp},
    {ActType::PopupTimeIsUpClickContinue, RemainService::ClickTypeContinue, RemainService::SourceTimeIsUp},
    {ActType::PopupTimeIsUpClickAd, RemainService::ClickTypeAd, RemainService::SourceTimeIsUp},
};

// Doubles as the test for a did-show act: OnAct treats null as "not a show" and leaves the step
// alone.
const char* ShowSource(ActType act) {
    switch (act) {
        case ActType::PopupOutOfSpaceDidShowRetain:
            return RemainService::SourceOutOfSpace;
        case ActType::PopupQuitDidShowRetain:
            return RemainService::SourceQuit;
        case ActType::PopupTimeIsUpDidShowRetain:
            return RemainService::SourceTimeIsUp;
        default:
            return nullptr;
    }
}

// The click type of a pay act, 0 for any other act.
std::int32_t PayClickType(ActType act) {
    switch (act) {
        case ActType::PopupOutOfSpaceContinueIapSuccess:
        case ActType::PopupOutOfSpaceContinueIapFail:
        case ActType::PopupTimeIsUpContinueIapSuccess:
        case ActType::PopupTimeIsUpContinueIapFail:
            return RemainService::ClickTypeContinue;
        case ActType::PopupOutOfSpaceAdIapSuccess:
        case ActType::PopupOutOfSpaceAdIapFail:
        case ActType::PopupTimeIsUpAdIapSuccess:
        case ActType::PopupTimeIsUpAdIapFail:
            return RemainService::ClickTypeAd;
        default:
            return 0;
    }
}

// False covers failed payments and unrelated acts alike, so it means something only once
// PayClickType has given a non-zero type.
bool PaySucceeded(ActType act) {
    return act == ActType::PopupOutOfSpaceContinueIapSuccess || act == ActType::PopupOutOfSpaceAdIapSuccess ||
           act == ActType::PopupTimeIsUpContinueIapSuccess || act == ActType::PopupTimeIsUpAdIapSuccess;
}

// Accepts both integer widths; the outlet writes the step as 32 bits. Data that is no dictionary,
// has no "step" or holds another type gives 0, which OnAct takes as no step shown.
std::int32_t StepOf(const Logic::Object& data) {
    const auto* dictionary = data.As<Logic::Dictionary>();
    const Logic::Object* step = dictionary ? dictionary->Find("step") : nullptr;
    if (!step) return 0;
    if (const auto* value = step->As<std::int32_t>()) return *value;
    if (const auto* value = step->As<std::int64_t>()) return static_cast<std::int32_t>(*value);
    return 0;
}

}  // namespace

engine::Routine RemainService::Calculate(Zur::ZurDoneCallback cb, std::shared_ptr<Zur::IZurContext>,
                                         ZurGameCalculateInterface::ContextPtr) {
    // Clicks and payments that follow are not reported until a popup shows a retention step again.
    step_ = 0;
    if (cb) cb(nullptr);
    co_return;
}

void RemainService::HandleAwake() {
    StartListening();
}

void RemainService::HandleActiveChanged(bool activeInHierarchy) {
    // Added to an object made inactive, the service is woken when the object is shown.
    if (activeInHierarchy) StartListening();
}

void RemainService::StartListening() {
    // Both HandleAwake and HandleActiveChanged come here, the latter whenever the object is shown;
    // without this test a second loop would report the acts twice.
    if (observer_) return;
    observer_ = ArtCore::IArtActService::Instance()->On();
    // The loop gets its own share of the observer and a Ref to the service, so it can still finish
    // after HandleDestroy has dropped the member.
    RuvelCoroutine::StartCoroutine(Listen(engine::Ref<RemainService>(this), observer_));
}

void RemainService::HandleDestroy() {
    if (observer_) observer_->Dispose();
    observer_ = nullptr;
}

engine::Routine RemainService::Listen(engine::Ref<RemainService> self,
                                      std::shared_ptr<ArtCore::IArtActObserver> observer) {
    bool ended = false;
    while (!ended) {
        // The lambda refers to locals of this coroutine. That holds because `next` is yielded and
        // finished within the same turn of the loop.
        engine::Routine next = observer->Next([&](ActType act) {
            // None marks the end of the stream here and is not passed on as an act.
            if (act == ActType::None) {
                ended = true;
                return;
            }
            if (self) self->OnAct(act, observer->Data());
        });
        co_yield std::move(next);
        if (!self) ended = true;
    }
    // After HandleDestroy this is a second Dispose on the same observer, so Dispose has to bear
    // being repeated.
    observer->Dispose();
}

// For example, PopupQuitDidShowRetain with {"step": 1} sets step_ to 1 and reports a show of type
// 1 from SourceQuit. A PopupQuitClickClose after it is reported as a click of type 1 with
// ClickTypeClose. Had the show act carried no step, step_ would be 0 and neither would be
// reported.
void RemainService::OnAct(ActType act, const Logic::Object& data) {
    const char* showSource = ShowSource(act);
    if (showSource) step_ = StepOf(data);
    if (step_ <= 0) return;
    if (showSource) {
        Report(EventShow, {{"type", Logic::Object(step_)}, {"source", Logic::Object(showSource)}});
        return;
    }
    for (const Click& click : kClicks) {
        if (click.act != act) continue;
        Report(EventClick, {{"type", Logic::Object(step_)},
                            {"click_type", Logic::Object(click.clickType)},
                            {"source", Logic::Object(click.source)}});
        return;
    }
    // The pay event carries neither step nor source. PopupTimeIsUpAdIapFail, for one, gives
    // ClickTypeAd with BuyFail.
    if (const std::int32_t clickType = PayClickType(act))
        Report(EventPay, {{"click_type", Logic::Object(clickType)},
                          {"pay_request", Logic::Object(PaySucceeded(act) ? BuySuccess : BuyFail)}});
}

void RemainService::Report(const std::string& name, Logic::Dictionary parameters) {
    // With no event service the event is dropped, not kept for later.
    if (auto* service = Zur::IZurUpEventService::GetInstance()) service->UpEvent(name, parameters);
}

}  // namespace ZurRemain

namespace ArtRemain {

namespace {
// For components that take no fields from their view: the type is made known under its name, and
// the field reader does nothing.
template <class T>
void RegisterModuleComponent(const char* typeName) {
    engine::view::ComponentRegistry::Register<T>(
        typeName, [](engine::Component&, const engine::view::ComponentFields&) {});
}
}  // namespace

void RegisterRemainComponents() {
    RegisterRemainOutletComponents();
    RegisterRemainViewComponents();
    // Under the bootstrap's module objects: the game's config and the module's service.
    RegisterModuleComponent<Corvane::Launch::Modules::Zur::ZurRemainInterfaceConfig>(
        "ZurRemainInterfaceConfig");
    RegisterModuleComponent<ZurRemain::RemainService>("RemainService");
}

}  // namespace ArtRemain
