/*
 * Opens the progress page, fills it from the saved run and serves its buttons until it closes.
 * Open notes whether a tap or the flow asked for the page, then OnOpen shows the view, marks the
 * popup as shown and waits for one button key at a time. The intro button runs OpenIntroPrefab
 * inside that loop, so the page reads its next key only after the intro has ended. Each wait can
 * outlast the objects involved, so views and the component are held through Ref and tested again
 * after resuming.
 */
#include "activities/streaks/props_carnival/zodid_azodadev_progress_popup.h"

#include <exception>
#include <utility>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"
#include "activities/streaks/props_carnival/zodid_azodadev_popups.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "engine/exception_text.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/host/i_zur_tile_temp.h"
#include "ui_binding/views/art_open_context.h"

namespace ZurActivityZodidAzodadev {

namespace {

using ArtZodidAzodadev::Art::ArtZodidAzodadevDetailPrefab;
using ArtZodidAzodadev::Art::ArtZodidAzodadevIntroPrefab;
using ZurActivityZodidAzodadevInterface::Scheme;

template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

std::int32_t ActivityId() {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}

// Closes the view on `object` when it is still there.
void CloseView(const engine::Ref<engine::GameObject>& object) {
    // The view may close by another path first, so a missing object, or one without a view, is
    // passed over.
    if (!object) return;
    if (auto* view = ArtCore::IArtPrefab::Get(object.Get())) view->OnClose();
}

// Carries the result of an open from its callback to the waiting coroutine. It is held by
// shared_ptr, so the callback can write to it whatever the coroutine is doing; object tells later
// whether the view still exists, which the bare view pointer cannot.
template <class View>
struct Opened {
    View* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

// Disposes the observer when the scope ends, so each co_return in the button code, and the
// destruction of a suspended coroutine, drops the subscription. A copy would dispose the same
// observer a second time.
struct DisposeObserver {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    ~DisposeObserver() {
        if (observer) observer->Dispose();
    }
};

}  // namespace

// At 3 of 5 the placeholder becomes 2; at 5 of 5 or beyond the text for the active carnival is
// used, so the number put in is at least 1. A translation without the placeholder is returned
// unchanged.
std::string GetIntro(std::int32_t current, std::int32_t target) {
    auto& language = Basic::Language::LanguageManager::Instance();
    if (current >= target)
        return language.GetTextWithId(152117, "Congratulations! The carnival is now active");
    std::string text = language.GetTextWithId(152116, "Beat {0} more levels to activate the carnival");
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(target - current));
    return text;
}

engine::Routine ZodidAzodadevShowProgressPopupLogic::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                          Logic::Object data) {
    // The pointer is null when data holds no bool, and that counts as not being a tap. The flow
    // entry passes false explicitly.
    const bool* click = data.As<bool>();
    _isUserClick = click && *click;
    engine::Routine open = OnOpen();
    co_yield std::move(open);
}

engine::Routine ZodidAzodadevShowProgressPopupLogic::OnOpen() {
    // Taken before the first wait, so the code after it can tell whether this component was
    // destroyed meanwhile.
    engine::Ref<ZodidAzodadevShowProgressPopupLogic> self = this;
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) co_return;
    auto ctx =
        ArtCore::ArtOpenContext::Make(boot->NewContext("ZodidAzodadevShowProgressPopupLogic.Open", ""));
    auto opened = std::make_shared<Opened<ArtZodidAzodadevDetailPrefab>>();
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtZodidAzodadevDetailPrefab>(
        ctx, View, Logic::Object{}, [opened](ArtZodidAzodadevDetailPrefab* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        });
    co_yield std::move(opening);
    // Tested before any member is used: the component may have gone while the view was loading,
    // and _isUserClick is read just below.
    if (!opened->view || !opened->object || !self) {
        Basic::Log::LogManager::LogFatal(
            "ZodidAzodadevShowProgressPopupLogic open ArtZodidAzodadevDetailPrefab Fail " +
                engine::ExceptionMessage(opened->error),
            opened->error, "Activity", "P1");
        co_return;
    }
    // A tap on the icon is reported as 0, an opening by the flow as 1.
    const std::int32_t reason = _isUserClick ? 0 : 1;
    Send(Zur::ZurActActivityPageShow{ActivityId(), 1, reason, 0, {}});
    // Set only once the view is open, so a failed open leaves the popup due and the flow can offer
    // it again.
    Scheme().ProgressPopupShown.Set(nullptr, true);
    auto data = opened->view->Data();
    if (!data) co_return;
    // These are the view's own keys, not the module's saved fields that Scheme() gives below.
    const auto& s = opened->view->Scheme();
    // The full count is used here, without taking off CollectCount as the home icon does, so the
    // page can be one point ahead until the fly-in lands.
    const std::int32_t current = Scheme().CurProgress.As();
    const std::int32_t target = Scheme().TargetProgress.As();
    s.progress.Set(ctx, *data, Logic::Object::Make<ArtZodidAzodadev::Def::ProgressData>(current, target));
    s.intro.Set(ctx, *data, Logic::Object(GetIntro(current, target)));

    engine::Ref<engine::GameObject> object = opened->object;
    using Def = ArtZodidAzodadev::Def::IZodidAzodadevDetailPrefab;
    const ArtCore::IArtKey<>* close = &Def::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* play = &Def::actionOnClickPlayButton;
    const ArtCore::IArtKey<>* intro = &Def::actionOnClickIntroButton;
    DisposeObserver dispose{opened->view->On({close, play, intro})};
    for (;;) {
        // A fresh slot for each round: if the wait ends without a key it stays null and the loop
        // leaves, instead of acting on the previous button again.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next =
            dispose.observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object || !self) co_return;
        // Keys are told apart by address, so the pointers compared here have to be the same ones
        // that were passed to On.
        if (*arrived == intro) {
            engine::Routine shown = self->OpenIntroPrefab(ctx);
            co_yield std::move(shown);
        } else if (*arrived == play) {
            // There is no co_return on this path; the loop ends at the check above, once the next
            // wait finishes and the key or the object is missing.
            self->OnClickPlay();
            CloseView(object);
        } else if (*arrived == close) {
            CloseView(object);
            co_return;
        }
    }
}

// Handles a single close and then returns to the caller's loop. A failed open is logged and
// returns as well, so the progress page goes on working without the intro.
engine::Routine ZodidAzodadevShowProgressPopupLogic::OpenIntroPrefab(
    std::shared_ptr<ArtCore::ArtOpenContext> ctx) {
    auto opened = std::make_shared<Opened<ArtZodidAzodadevIntroPrefab>>();
    engine::Routine opening = ArtCore::IArtPrefab::Open<ArtZodidAzodadevIntroPrefab>(
        ctx, ArtZodidAzodadev::Art::IntroPath, Logic::Object{},
        [opened](ArtZodidAzodadevIntroPrefab* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        });
    co_yield std::move(opening);
    if (!opened->view || !opened->object) {
        Basic::Log::LogManager::LogFatal("ZodidAzodadevShowProgressPopupLogic OpenIntroPrefab error: " +
                                             engine::ExceptionMessage(opened->error),
                                         opened->error, "Activity", "P1");
        co_return;
    }
    engine::Ref<engine::GameObject> object = opened->object;
    const ArtCore::IArtKey<>* close = &ArtZodidAzodadev::Def::IZodidAzodadevIntroPrefab::actionOnClickClose;
    DisposeObserver dispose{opened->view->On({close})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    engine::Routine next =
        dispose.observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
    co_yield std::move(next);
    if (!*arrived || !object) co_return;
    Send(Zur::ZurActActivityPageClickClose{ActivityId(), 1, _isUserClick ? 0 : 1, 0, {}});
    CloseView(object);
}

// Without a host the tap starts nothing; without a config the game is asked for with an empty
// name.
void ZodidAzodadevShowProgressPopupLogic::OnClickPlay() {
    auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    auto* config = Config();
    if (host) host->GotoGame(config ? config->Name().value_or("") : "");
}

void ZodidAzodadevShowProgressPopupLogic::Register() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ArtZodidAzodadev::Art::RegisterArtZodidAzodadevViews();
    ComponentRegistry::Register<ZodidAzodadevShowProgressPopupLogic>(
        ComponentName, [](engine::Component& c, const ComponentFields& f) {
            auto& logic = static_cast<ZodidAzodadevShowProgressPopupLogic&>(c);
            // An asset that leaves the field empty keeps the View the component already has.
            if (auto view = f.String("View"); !view.empty()) logic.View = view;
        });
}

}  // namespace ZurActivityZodidAzodadev
