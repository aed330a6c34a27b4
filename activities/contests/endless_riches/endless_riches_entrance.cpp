/*
 * Keeps a home page button in step with an offer's switch and runs each accepted press as a
 * routine that opens the offer, waits for it to end and destroys its object. Start binds the click
 * and joins the UI timer, whose ticks call Refresh. The opening_ flag spans the time from the
 * press to the last line of Open, and Open reaches that line after a failure too. Errors end up in
 * the log and do not reach the caller.
 */
#include "activities/contests/endless_riches/endless_riches_entrance.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/open/zur_open.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "ui_binding/views/art_open_context.h"

namespace Corvane::Activity::Systems::EndlessRiches {

namespace {

using HomeLogicScript = ZurActivityEndlessRiches::HomeLogicScript;

void Fail(std::exception_ptr error) {
    Basic::Log::LogManager::LogFatal(EndlessRichesEntrance::OpenFailed, std::move(error), "Launch", "P0");
}

}  // namespace

// The two flags keep a repeated Start from binding the click twice or ticking twice. Without a
// button the click stays unbound, but the ticks still run.
void EndlessRichesEntrance::Start() {
    if (button && !bound_) {
        bound_ = true;
        // The click handler holds a Ref, not a bare this, so a click that arrives after the
        // entrance is destroyed does nothing.
        engine::Ref<EndlessRichesEntrance> self(this);
        button->onClick.Add([self] {
            if (self) self->OnPressed();
        });
    }
    Refresh();
    if (!ticking_) {
        ticking_ = true;
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &EndlessRichesEntrance::Tick});
    }
}

void EndlessRichesEntrance::OnDestroy() {
    // The timer was given a raw this, so the callback must be removed here with the same type,
    // object and method as in Start, or a later tick would call into a destroyed entrance.
    if (ticking_)
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI,
                                                  {this, &EndlessRichesEntrance::Tick});
    ticking_ = false;
}

void EndlessRichesEntrance::Tick(core::LocalDateTime) {
    Refresh();
}

void EndlessRichesEntrance::Refresh() {
    if (!button) return;
    // Read where the offer's config sits, without the module app's first lookup: that would put a
    // default config on the bootstrap root while the real one is still to come.
    const auto* config = Corvane::Assets::Bootstrap::GetComponentInChildren<
        ZurActivityEndlessRichesInterface::Gen::IZurActivityEndlessRichesInterfaceConfig>(false);
    // No config yet counts as switched off; a later tick shows the button once an enabled one has
    // arrived.
    const bool shown = config && config->Enabled();
    // This runs on every tick, so the object is touched just when its state has to change.
    if (button->GetGameObject()->ActiveSelf() != shown) button->GetGameObject()->SetActive(shown);
}

void EndlessRichesEntrance::OnPressed() {
    // A second open while one runs would put the offer on screen twice.
    if (opening_) return;
    auto boot = Logic::Pb::IBoot::GetInstance();
    // Checked before opening_ is set: without a boot no routine would run to clear the flag, and
    // the button would stay dead.
    if (!boot) {
        Fail(std::make_exception_ptr(std::logic_error("no boot to open the endless riches home in")));
        return;
    }
    // Set before the routine is posted, so a second press is refused even if Open has not yet
    // taken its first step.
    opening_ = true;
    boot->Post(Open(engine::Ref<EndlessRichesEntrance>(this)));
}

// Static and given a Ref because the routine can outlive the entrance: the offer is still cleaned
// up when the button's page has gone.
engine::Routine EndlessRichesEntrance::Open(engine::Ref<EndlessRichesEntrance> self) {
    // Both results live in shared storage because the open callback keeps its own copies of the
    // pointers, whatever happens to this routine's frame.
    auto failed = std::make_shared<std::exception_ptr>();
    auto script = std::make_shared<engine::Ref<HomeLogicScript>>();
    try {
        auto* parent = Zur::ZurHelper::GetParent();
        auto boot = Logic::Pb::IBoot::GetInstance();
        // The boot is looked up again because time may pass between the press and this step.
        // Throwing leads to the catch below, so the flag is still cleared.
        if (!boot) throw std::logic_error("no boot");
        auto ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(RouteName, ""))->ZurContext();
        Zur::ZurOpenResult<HomeLogicScript> onOpened = [script, failed](HomeLogicScript* opened,
                                                                        std::exception_ptr error) {
            if (opened) *script = engine::Ref<HomeLogicScript>(opened);
            if (error) *failed = error;
        };
        engine::Routine opening = Zur::ZurOpen::Open<HomeLogicScript>(
            std::move(ctx), HomeAssetPath, Logic::Object(), std::move(onOpened), parent->GetTransform());
        co_yield std::move(opening);
    } catch (...) {
        *failed = std::current_exception();
    }
    // Ending with neither a script nor an error also counts as a failure, and gets an error of its
    // own for the log.
    if (*failed || !*script)
        Fail(*failed ? *failed : std::make_exception_ptr(std::runtime_error("no home logic")));
    // The offer has closed: its asset goes with it, and the button takes presses again.
    if (*script) engine::Object::Destroy((*script)->GetGameObject());
    if (self) self->opening_ = false;
}

void RegisterEndlessRichesEntrance() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<EndlessRichesEntrance>(
        "EndlessRichesEntrance", [](engine::Component& c, const ComponentFields& f) {
            static_cast<EndlessRichesEntrance&>(c).button =
                engine::Ref<engine::ui::Button>(f.RefAs<engine::ui::Button>("button"));
        });
}

}  // namespace Corvane::Activity::Systems::EndlessRiches
