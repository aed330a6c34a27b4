/*
 * Ties the endless riches activity to the home: its icon, the popup that opens by itself in the
 * home's flow, the popup's logic and the launch step that loads the plug-ins. An icon tap and
 * ArtTileFlowChancePlugin::Show both go through OpenHome, which opens HomeLogicScript and destroys
 * it when its routine ends. That script finds the current loop, fills the popup's keys and then
 * serves taps until the popup closes. Icon, flow check and popup each ask for the loop through
 * FindLoop. Most work runs in routines that can outlive their objects, so Refs are tested again
 * after each wait.
 */
#include "shop/offers/endless_riches/ui/endless_riches_home.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/activity_icon_open.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/app/open/zur_open.h"
#include "modules/host/launch/zur_module_open.h"
#include "shop/offers/endless_riches/ui/art_activity_endless_riches.h"
#include "shop/purchase/iap_report_helper.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"

namespace ZurActivityEndlessRiches {

namespace {

using ArtActivityEndlessRiches::Art::ArtEndlessRichesUIPrefab;
using ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab;
using ArtTile::ArtActivityIcon::IconData;
using IconSide = ArtTile::Outlet::ArtTileHomeActivityLocation;
using UiPrefab = ArtActivityEndlessRiches::Def::IEndlessRichesUIPrefab;

constexpr const char* kPopupScene = "iap_popup_scene";
constexpr std::int32_t kPageType = 1;

// Only reports the failure. Callers carry on after it, and have to leave by themselves.
void Fatal(const std::string& message, std::exception_ptr error = nullptr) {
    Basic::Log::LogManager::LogFatal(message, error, std::string("Activity"), "P1");
}

// Throws when there is no boot, so each caller needs a catch; inside a routine the error would
// otherwise end it without the caller's own report.
std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("no boot to open " + name + " in");
    return ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
}

// 0 stands for a missing config, in the icon's data as well as in the page acts.
std::int32_t ConfiguredActivityId() {
    auto* config = EndlessConfig();
    return config ? config->ActivityId() : 0;
}

// Without an act service the act is dropped silently, so reporting never holds up the popup.
template <class T>
void Act(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// Fills the fields that the page-show and page-close acts share. ShowReason is 0 when the user
// tapped the icon and 1 when the popup came up by itself.
template <class T>
T PageAct(const ActivityLoop& loop, bool isUserClick) {
    T act;
    act.ActivityId = ConfiguredActivityId();
    act.LoopId = loop.LoopId;
    act.PageType = kPageType;
    act.ShowReason = isUserClick ? 0 : 1;
    return act;
}

// The loop the manager finds, or none.
struct LoopAnswer {
    // Turns true when the callback runs, whatever it brings. It stays false if the waiting side
    // gave up first.
    bool answered = false;
    std::exception_ptr error;
    std::optional<ActivityLoop> loop;
};

// Turns the manager's callback into a filled LoopAnswer. The answer is shared, so a callback that
// arrives after a blocking wait has run out still writes to live memory. `manager` is a plain
// reference and must outlive the routine.
engine::Routine FindLoop(EndlessLoopManager& manager, std::shared_ptr<Zur::IZurContext> ctx,
                         std::shared_ptr<LoopAnswer> answer) {
    engine::Routine find = manager.GetCurrentActivityLoop(
        [answer](std::exception_ptr error, std::optional<ActivityLoop> loop) {
            answer->answered = true;
            answer->error = std::move(error);
            answer->loop = std::move(loop);
        },
        std::move(ctx));
    co_yield std::move(find);
}

std::shared_ptr<Zur::IZurContext> NewZurContext(const std::string& name) {
    try {
        return NewOpenContext(name)->ZurContext();
    } catch (...) {
        // With no boot the loop can still be looked up in the app-wide context, so a missing one
        // isn't treated as an error here.
        return Zur::IZurContext::AppContext();
    }
}

// Drops the fraction towards zero: 0.9 s left gives 0. The timers test for 0 or less, so a loop
// counts as ended during its last second.
std::int64_t SecondsLeft(const ActivityLoop& loop) {
    const auto left = loop.RealEndTime - QxFramework::DateTime::Now();
    return std::chrono::duration_cast<std::chrono::seconds>(left).count();
}

}  // namespace

// Adds the manager to this object on first use and finds the same one afterwards, so repeated
// checks share it. The method is const but can change the object.
EndlessLoopManager& BaseBehaviour::Manager() const {
    auto* object = GetGameObject();
    if (auto* manager = object->GetComponent<EndlessLoopManager>()) return *manager;
    return *object->AddComponent<EndlessLoopManager>();
}

// Blocks the caller for at most BlockSeconds. A missing or disabled config, a wait that runs out,
// a thrown error and an answer without a loop all give false; only the thrown error is logged.
bool BaseBehaviour::ActivityEnabled() const {
    auto* config = EndlessConfig();
    if (!config || !config->Enabled()) return false;
    auto answer = std::make_shared<LoopAnswer>();
    try {
        RuvelCoroutine::WaitBlockForSeconds(
            FindLoop(Manager(), NewZurContext("ZurActivityEndlessRiches.BaseBehaviour"), answer),
            BlockSeconds, nullptr);
    } catch (...) {
        Fatal("EndlessRiches ActivityEnabled", std::current_exception());
        return false;
    }
    return answer->answered && answer->loop.has_value();
}

std::int32_t ArtTileHomeActivityIconPlugin::ActivityId() const {
    return ConfiguredActivityId();
}

// Accepts 1 to 3 from the config and uses Top for anything else, so a value such as 5 can't become
// an invalid side. Without a config the value is 1.
IconSide ArtTileHomeActivityIconPlugin::Location() const {
    auto* config = EndlessConfig();
    const auto at = config ? static_cast<int>(config->IconLocation()) : 1;
    return at >= 1 && at <= 3 ? static_cast<IconSide>(at) : IconSide::Top;
}

// Builds the icon's data from its arguments alone. The countdown field holds the end as whole
// seconds, not the time left: 1700000000500 ms becomes 1700000000. Any side other than Left or
// Right gets the Top mask.
IconData ArtTileHomeActivityIconPlugin::IconDataOf(const ActivityLoop& loop, std::int32_t activityId,
                                                   ArtTile::Outlet::ArtTileHomeActivityLocation location) {
    IconData data;
    data.Id = activityId;
    data.StatusUiType = IconData::StatusUiTypeCountdown;
    // The local end as it reads, counted from 1970 without a zone shift.
    data.CountdownTime =
        static_cast<std::int32_t>(QxFramework::DateTimeUtils::DateTimeToUnixMs(loop.RealEndTime) / 1000);
    data.AngleMaskDirection = location == IconSide::Left    ? IconData::AngleMaskDirectionLeft
                              : location == IconSide::Right ? IconData::AngleMaskDirectionRight
                                                            : IconData::AngleMaskDirectionTop;
    return data;
}

void ArtTileHomeActivityIconPlugin::Start() {
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data,
                                           {this, &ArtTileHomeActivityIconPlugin::TimerTick});
}

// Must name the same object and method as Start did, or the timer would go on calling a destroyed
// plug-in.
void ArtTileHomeActivityIconPlugin::OnDestroy() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                              {this, &ArtTileHomeActivityIconPlugin::TimerTick});
}

// Does nothing until UpdateIconData has stored a loop. After the reset below, ticks are idle again
// until another loop is stored.
void ArtTileHomeActivityIconPlugin::TimerTick(core::LocalDateTime) {
    if (!_availableLoop || SecondsLeft(*_availableLoop) > 0) return;
    // Once per ended loop: the home takes the icon down or asks again.
    _availableLoop.reset();
    if (activeChange_) activeChange_();
}

// The routine runs on after this call returns, so the plug-in and the parent are handed over as
// Refs.
void ArtTileHomeActivityIconPlugin::CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                                                     engine::GameObject* parent) {
    RuvelCoroutine::StartCoroutine(
        Create(this, std::move(onResult), engine::Ref<engine::GameObject>(parent)));
}

// Objects that don't carry the activity icon's view are left alone.
void ArtTileHomeActivityIconPlugin::UpdateGameObject(engine::GameObject* viewGameObject) {
    if (!viewGameObject || !viewGameObject->GetComponent<ArtActivityIconUIPrefab>()) return;
    RuvelCoroutine::StartCoroutine(UpdateIconData(this, engine::Ref<engine::GameObject>(viewGameObject)));
}

// Looks the loop up afresh and writes it to the icon. It serves both the first fill after creation
// and later refreshes. The plug-in and the icon may each be gone after the wait and are tested
// separately.
engine::Routine ArtTileHomeActivityIconPlugin::UpdateIconData(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                                              engine::Ref<engine::GameObject> icon) {
    if (!self) co_return;
    auto answer = std::make_shared<LoopAnswer>();
    {
        engine::Routine find = FindLoop(
            self->Manager(),
            NewZurContext("ZurActivityEndlessRiches.ArtTileHomeActivityIconPlugin.UpdateGameObject"), answer);
        co_yield std::move(find);
    }
    if (!self) co_return;
    // Stored before the icon is tested, so the end-of-loop tick works even if the icon has gone.
    // An empty answer also clears the old loop and so stops the countdown check.
    self->_availableLoop = answer->loop;
    if (!answer->loop || !icon) co_return;
    auto* view = icon->GetComponent<ArtActivityIconUIPrefab>();
    auto data = view ? view->Data() : nullptr;
    if (!data) co_return;
    view->Scheme().iconData.Set(
        nullptr, *data,
        Logic::Object::Make<IconData>(IconDataOf(*answer->loop, self->ActivityId(), self->Location())));
}

// Hands OpenActivityIcon the address and the callbacks for failure, liveness, placing and taps.
// The lambdas hold `self` as a Ref, so they can be called after the plug-in is destroyed and will
// notice it.
engine::Routine ArtTileHomeActivityIconPlugin::Create(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                                      std::function<void(engine::GameObject*)> onResult,
                                                      engine::Ref<engine::GameObject> parent) {
    ArtTile::ActivityIconOpen spec;
    spec.route = "ZurActivityEndlessRiches.ArtTileHomeActivityIconPlugin.CreateGameObject";
    spec.uri = ArtActivityEndlessRiches::IconAddress;
    spec.failed = [](std::exception_ptr error, bool noContext) {
        Fatal("EndlessRiches icon: " +
                  (noContext ? std::string("no context") : engine::ExceptionMessage(error)),
              error);
    };
    spec.alive = [self] { return static_cast<bool>(self); };
    // The icon gets its data only once it is placed; until then there is no view to write to.
    spec.placed = [self](engine::Ref<engine::GameObject> icon) -> engine::Routine {
        if (!self) co_return;
        self->icon_ = icon;
        engine::Routine update = UpdateIconData(self, icon);
        co_yield std::move(update);
    };
    // One popup at a time: taps meanwhile wait in the queue.
    spec.clicked = [] { return OpenHome(HomeOpenData::IconTap()); };
    engine::Routine open = ArtTile::OpenActivityIcon(std::move(spec), std::move(parent), std::move(onResult));
    co_yield std::move(open);
}

// Says yes only if the popup switch is on, the activity has a current loop, and the record doesn't
// yet mark the popup as shown. The cheap config test comes first, so a switched-off popup costs no
// wait.
bool ArtTileFlowChancePlugin::CanShow() const {
    auto* config = EndlessConfig();
    if (!config || !config->PopupSwitch()) return false;
    // One wait of at most 0.3 s; the event's own check and its wait run inside it.
    auto answer = std::make_shared<bool>(false);
    try {
        // `self` and `answer` are parameters and not captures: parameters are copied into the
        // coroutine's frame, while captures would live in this temporary lambda and be gone if the
        // routine ran on after the wait.
        RuvelCoroutine::WaitBlockForSeconds(
            [](engine::Ref<ArtTileFlowChancePlugin> self, std::shared_ptr<bool> answer) -> engine::Routine {
                if (!self || !self->ActivityEnabled()) co_return;
                // The record is read only after the data reports ready, so the shown flag isn't
                // taken too early. Without a data object the record is read straight away.
                if (auto data = EndlessData()) {
                    engine::Routine ready = data->WaitForReady();
                    co_yield std::move(ready);
                }
                *answer = !EndlessRecord::Load().PopupHasShown;
            }(engine::Ref<ArtTileFlowChancePlugin>(const_cast<ArtTileFlowChancePlugin*>(this)), answer),
            BlockSeconds, nullptr);
    } catch (...) {
        Fatal("EndlessRiches CanShow", std::current_exception());
        return false;
    }
    // An answer that comes after the wait counts as no.
    return *answer;
}

// Sets the purchase start reason before the popup opens, so purchases made in it can be put down
// to this scene. OpenHome also returns normally when it finds no context, so `onComplete` runs
// then too and the home's flow isn't left hanging.
void ArtTileFlowChancePlugin::Show(std::function<void()> onComplete) {
    // The callback is passed as a parameter because the routine outlives this local lambda.
    auto run = [](std::function<void()> complete) -> engine::Routine {
        Corvane::Shop::IAPReportHelper::SetIAPStartedReason(kPopupScene, "default");
        engine::Routine open = OpenHome(HomeOpenData::Flow());
        co_yield std::move(open);
        if (complete) complete();
        Corvane::Shop::IAPReportHelper::SetIAPStartedReason(kPopupScene, "");
    };
    RuvelCoroutine::StartCoroutine(run(std::move(onComplete)));
}

// Its routine lasts as long as the popup: HomeLogicScript::Open ends only after OnOpen does. Show
// and the icon tap rely on this to know when the popup is finished. Failures are logged here and
// not passed on.
engine::Routine OpenHome(HomeOpenData data) {
    std::shared_ptr<Zur::IZurLogicContext> ctx;
    try {
        ctx = NewOpenContext("ZurActivityEndlessRiches.Home")->ZurContext();
    } catch (...) {
        Fatal("EndlessRiches Home: no context", std::current_exception());
        co_return;
    }
    // Shared by this routine and the callback. It stays empty if nothing opened, and reads as
    // empty if the script was destroyed meanwhile, so the Destroy at the end is skipped in both
    // cases.
    auto script = std::make_shared<engine::Ref<HomeLogicScript>>();
    Zur::ZurOpenResult<HomeLogicScript> onOpened = [script](HomeLogicScript* opened,
                                                            std::exception_ptr error) {
        if (opened) *script = engine::Ref<HomeLogicScript>(opened);
        if (error) Fatal("EndlessRiches Home did not open", error);
    };
    engine::Routine opening = Zur::ZurOpen::Open<HomeLogicScript>(
        std::move(ctx), PackageName, HomeAsset, Logic::Object::Make<HomeOpenData>(std::move(data)),
        std::move(onOpened), Zur::ZurHelper::GetParent()->GetTransform());
    co_yield std::move(opening);
    // The asset is released with its popup.
    if (*script) engine::Object::Destroy((*script)->GetGameObject());
}

// Data of another type leaves the members at their defaults. They have to be set before OnOpen
// starts, which uses them in the acts and the purchase calls.
engine::Routine HomeLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) {
    if (const auto* given = data.As<HomeOpenData>()) {
        _upEventData = given->UpEvent;
        _isUserClick = given->IsUserClick;
    }
    engine::Routine open = OnOpen(std::move(ctx));
    co_yield std::move(open);
}

// Also runs when OnOpen left before adding the callback, or after Dispose there has removed it, so
// the removal often finds nothing to remove.
void HomeLogicScript::OnDestroy() {
    GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, {this, &HomeLogicScript::TimerTick});
}

// Closes the popup when its loop runs out. Unlike a tap on the close button, this sends no
// page-close act.
void HomeLogicScript::TimerTick(core::LocalDateTime) {
    if (!_loop || !_popup || SecondsLeft(*_loop) > 0) return;
    if (auto* view = ArtCore::IArtPrefab::Get(_popup.Get())) view->OnClose();
}

// The popup's whole life: wait for the data, find the loop, open the view, load the products, fill
// the keys, then answer taps until it closes. Each stage needs the one before it. After every wait
// `self`, and later `object`, are tested before members or the view are used, because either may
// have been destroyed meanwhile.
engine::Routine HomeLogicScript::OnOpen(std::shared_ptr<Zur::IZurLogicContext>) {
    engine::Ref<HomeLogicScript> self = this;
    if (auto data = EndlessData()) {
        engine::Routine ready = data->WaitForReady();
        co_yield std::move(ready);
    }
    if (!self) co_return;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext("HomeLogicScript.Open");
    } catch (...) {
        Fatal("HomeLogicScript.Open: ", std::current_exception());
        co_return;
    }
    auto found = std::make_shared<LoopAnswer>();
    {
        engine::Routine find = FindLoop(self->GetComponent<EndlessLoopManager>()
                                            ? *self->GetComponent<EndlessLoopManager>()
                                            : *self->GetGameObject()->AddComponent<EndlessLoopManager>(),
                                        ctx->ZurContext(), found);
        co_yield std::move(find);
    }
    if (!self) co_return;
    // The popup can't be filled without a loop, so here a missing one is logged as a failure,
    // while the icon simply stays unchanged.
    if (found->error || !found->loop) {
        Fatal("HomeLogicScript.Open: " +
              (found->error ? engine::ExceptionMessage(found->error) : std::string()));
        co_return;
    }
    // A copy, so the acts, the countdown and the offers all refer to one loop for as long as the
    // popup is open.
    const ActivityLoop loop = *found->loop;
    auto opened = std::make_shared<ArtCore::OpenedView<ArtEndlessRichesUIPrefab>>();
    {
        engine::Routine opening =
            ArtCore::OpenInto(opened, ctx, View.empty() ? ArtActivityEndlessRiches::PopupAddress : View,
                              Logic::Object{}, GetGameObject());
        co_yield std::move(opening);
    }
    if (!opened->view || !self) {
        Fatal("HomeLogicScript.Open: " + engine::ExceptionMessage(opened->error));
        co_return;
    }
    engine::Ref<engine::GameObject> object(opened->view->ViewObject());
    Act(PageAct<Zur::ZurActActivityPageShow>(loop, _isUserClick));
    // Recorded as soon as the view is open and before the products load, so CanShow answers no
    // from now on even if a later step ends early.
    EndlessRecord::SetPopupHasShown(ctx->ZurContext(), true);

    auto products = std::make_shared<std::vector<Product>>();
    {
        auto* config = EndlessConfig();
        // Without a config the list of ids is empty, and the chain is built from whatever
        // GetProducts then yields.
        engine::Routine collect = EndlessRichesOffers::GetProducts(
            ctx->ZurContext(), config ? config->ProductIds() : std::vector<std::string>{}, products);
        co_yield std::move(collect);
    }
    if (!self || !object) co_return;
    auto chain = std::make_shared<TaskEndlessLoopData>(loop, *products);
    auto* view = object->GetComponent<ArtEndlessRichesUIPrefab>();
    auto data = view ? view->Data() : nullptr;
    if (!data) co_return;
    const auto& scheme = view->Scheme();
    {
        // Read once and used for both the cards and the show report, so the two describe the same
        // offers.
        const std::int64_t index = EndlessRecord::Load().TaskIndex;
        // Despite its name the key gets the seconds left, not a point in time: two hours before
        // the end it is 7200.
        scheme.endTimeStamp.Set(ctx, *data, Logic::Object(static_cast<std::int32_t>(SecondsLeft(loop))));
        scheme.items.Set(ctx, *data,
                         Logic::Object::Make<std::vector<ItemDataPtr>>(chain->GetShowItems(index)));
        engine::Routine show =
            EndlessRichesOffers::IapShow(ctx->ZurContext(), chain->GetShowItemDatas(index), _upEventData);
        co_yield std::move(show);
    }
    if (!self || !object) co_return;

    // Keys are told apart by address, so the loop below compares pointers and never names.
    const ArtCore::IArtKey<>* closeKey = &UiPrefab::actionOnCloseBtnClick;
    const ArtCore::IArtKey<>* itemKey = &UiPrefab::actionOnItemClick;
    auto observer = view->On({closeKey, itemKey});
    // TimerTick needs both members, so they are set before the callback is added.
    _loop = loop;
    _popup = object;
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, {this, &HomeLogicScript::TimerTick});
    // Cleans up on every way out from here on, including the destruction of the routine's frame
    // during a wait. `script` is the raw pointer that the timer entry was made with; `alive` tells
    // whether it may still be used. If the script is gone, its OnDestroy has already removed the
    // entry.
    struct Dispose {
        HomeLogicScript* script;
        engine::Ref<HomeLogicScript> alive;
        std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
        ~Dispose() {
            if (alive)
                GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data,
                                                          {script, &HomeLogicScript::TimerTick});
            if (observer) observer->Dispose();
        }
    } dispose{this, self, observer};
    // The two ways TakeOffer can reach the popup: one writes the newcomer, the other starts the
    // claim animation. Both look the view up again on each call and do nothing if it has gone,
    // since a purchase can end after the popup.
    EndlessPopupKeys keys{
        [object, ctx](const ItemDataPtr& item) {
            auto* popup = object ? object->GetComponent<ArtEndlessRichesUIPrefab>() : nullptr;
            if (auto d = popup ? popup->Data() : nullptr)
                popup->Scheme().standbyRichesItem.Set(ctx, *d, Logic::Object::Make<ItemDataPtr>(item));
        },
        [object, ctx](const ItemDataPtr& item) {
            auto* popup = object ? object->GetComponent<ArtEndlessRichesUIPrefab>() : nullptr;
            if (auto d = popup ? popup->Data() : nullptr)
                popup->Scheme().claimRichItem.Set(ctx, *d, Logic::Object::Make<ItemDataPtr>(item));
        }};
    for (;;) {
        // Fresh holders each round, so a late callback from an earlier round can't overwrite the
        // key being handled now.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        auto value = std::make_shared<Logic::Object>();
        {
            // The value is read inside the callback, together with its key. The raw observer
            // pointer keeps the callback from owning the observer; this routine's `observer` keeps
            // it alive.
            engine::Routine next =
                observer->Next([arrived, value, raw = observer.get()](const ArtCore::IArtKey<>* key) {
                    *arrived = key;
                    *value = raw->GetValue();
                });
            co_yield std::move(next);
        }
        // No key means the wait ended without an event, so there is nothing more to serve.
        if (!*arrived || !object || !self) co_return;
        if (*arrived == closeKey) {
            // Sent before OnClose, while the popup still exists.
            Act(PageAct<Zur::ZurActActivityPageClickClose>(loop, _isUserClick));
            if (auto* popup = ArtCore::IArtPrefab::Get(object.Get())) popup->OnClose();
            co_return;
        }
        if (*arrived != itemKey) continue;
        const auto* tapped = value->As<ItemDataPtr>();
        if (!tapped) continue;
        // Waited for before the next key is asked for, so offers are taken one at a time and two
        // quick taps can't run two purchases side by side in this loop.
        engine::Routine take =
            EndlessRichesOffers::TakeOffer(ctx->ZurContext(), chain, loop, *tapped, _upEventData, keys);
        co_yield std::move(take);
    }
}

// Has no work of its own. The launch module uses this script to find the object it opened.
engine::Routine ActivityEndlessRichesLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                       Logic::Object) {
    co_return;
}

// Opens the module's asset under the bootstrap root, keeps its object for the later teardown and
// announces it through OnEntryLoaded. If the asset didn't open, nothing is stored or announced.
engine::Routine ZurActivityEndlessRichesLaunchModule::DoZurLaunchCoroutine(engine::Transform*) {
    // The plug-ins are found under the bootstrap root, as a catalog entry point's are.
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    auto opened = std::make_shared<bool>(false);
    engine::Routine open = Corvane::Launch::Modules::OpenLaunchModule<ActivityEndlessRichesLogicScript>(
        "ZurActivityEndlessRiches.Launch", AssetPath, Logic::Object{}, root->GetTransform(), LaunchFailed,
        opened);
    co_yield std::move(open);
    if (!*opened) co_return;
    if (auto* script = root->GetComponentInChildren<ActivityEndlessRichesLogicScript>(false)) {
        module_ = engine::Ref<engine::GameObject>(script->GetGameObject());
        Corvane::Assets::Bootstrap::OnEntryLoaded()(script->GetGameObject());
    }
}

// Safe to run when the launch failed, as `module_` is then empty. The routine ends one frame after
// the destroy request.
engine::Routine ZurActivityEndlessRichesLaunchModule::OnZurWillZurDestroy() {
    if (module_) engine::Object::Destroy(module_.Get());
    co_yield engine::NextFrame;
}

Zur::ZurLaunchType LaunchType() {
    return Zur::ZurLaunchType::Of<ZurActivityEndlessRichesLaunchModule>(
        "ZurActivityEndlessRichesLaunchModule");
}

// The names must match the ones written in the assets, since that is how a component is looked up.
// The popup's own classes are registered first. Only HomeLogicScript reads a field, its View,
// which OnOpen uses to pick the popup's address.
void RegisterEndlessRichesComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ArtActivityEndlessRiches::RegisterArtActivityEndlessRiches();
    ComponentRegistry::Register<HomeLogicScript>("ZurActivityEndlessRiches.HomeLogicScript",
                                                 [](engine::Component& c, const ComponentFields& f) {
                                                     static_cast<HomeLogicScript&>(c).View = f.String("View");
                                                 });
    ComponentRegistry::Register<ArtTileHomeActivityIconPlugin>(
        "ZurActivityEndlessRiches.ArtTileHomeActivityIconPlugin", {});
    ComponentRegistry::Register<ArtTileFlowChancePlugin>("ZurActivityEndlessRiches.ArtTileFlowChancePlugin",
                                                         {});
    ComponentRegistry::Register<ActivityEndlessRichesLogicScript>("ActivityEndlessRichesLogicScript", {});
}

}  // namespace ZurActivityEndlessRiches
