/*
 * Opens the climb popup, the intro and the reward popup, and sends a claim act for each task the
 * player takes. The climb popup reads the saved keys, has BuildMainPopup work out the showing,
 * saves the bookkeeping back, fills the view and then serves presses until it is closed or gone.
 * Since its routine spans many frames, the component and the view object are checked again after
 * waits. The reward popup instead sums what is still due and claims it in one go.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_popups.h"

#include <exception>
#include <utility>
#include <vector>

#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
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

namespace ZurActivityDivozAdudoz {

namespace {

using ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab;
using ArtDivozAdudoz::Def::SFItem;
using ArtDivozAdudoz::Def::SFItemData;
using ArtDivozAdudoz::Def::SFItemList;
using ZurActivityDivozAdudozInterface::Scheme;
using C = DivozAdudozConst;

// The fallback goes along with the id for the language manager to use.
std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Throws when there is no boot, so callers make the context inside a try block and end their
// routine on failure.
std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("no boot to open " + name + " in");
    return ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
}

// Not a plain read: a missing key is first written as an empty set, so the read that follows finds
// a value.
TaskStates GetTaskStates() {
    if (Scheme().TaskStates.As().IsNull()) ZurActivityDivozAdudozInterface::WriteTaskStates({});
    return ZurActivityDivozAdudozInterface::ReadTaskStates();
}

// Answers 0 when there is no configuration, so acts can still be built.
std::int32_t ActivityId() {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}

// Without a bus the act is dropped silently; nothing tells the sender.
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

}  // namespace

// The answer may be a loop that has ended, which a settled run needs in order to show and claim
// its rewards.
std::optional<ActivityLoop> CurrentLoop() {
    auto* manager = Corvane::Assets::Bootstrap::GetComponentInChildren<DivozAdudozLoopManager>(false);
    return manager ? manager->GetCurrentLoop() : std::nullopt;
}

// Only a true value marks a press by the player; no data or another type counts as an automatic
// opening. It is set anew on every opening, so an earlier press does not linger.
engine::Routine DivozAdudozShowMainPopupLogic::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                    Logic::Object data) {
    const bool* click = data.As<bool>();
    _isUserClick = click && *click;
    engine::Routine open = OnOpen();
    co_yield std::move(open);
}

// True means the claim act was sent, not that the reward has arrived.
bool DivozAdudozShowMainPopupLogic::OnTaskClaim(const SFItemData& item) {
    // A step pays only while it may be claimed; anything else pressed is ignored.
    if (!item.Claimable()) return false;
    Send(ActDivozAdudozOnRewardClaimed{item.Id});
    return true;
}

engine::Routine DivozAdudozShowMainPopupLogic::OnOpen() {
    // The component can be destroyed while this routine waits, so later steps test this reference
    // before using members.
    engine::Ref<DivozAdudozShowMainPopupLogic> self = this;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext("DivozAdudozShowMainPopupLogic.Open");
    } catch (...) {
        Basic::Log::LogManager::LogFatal(
            "DivozAdudozShowMainPopupLogic open ArtDivozAdudozUIPrefab Fail no context",
            std::current_exception(), "Activity", "P1");
        co_return;
    }
    // The view pointer is bare and says nothing about whether the view still exists; the reference
    // to its object does, so that is what gets tested after a wait.
    struct Opened {
        ArtDivozAdudozUIPrefab* view = nullptr;
        engine::Ref<engine::GameObject> object;
        std::exception_ptr error;
    };
    // Shared with the callback, so the record lives as long as either side needs it.
    auto opened = std::make_shared<Opened>();
    engine::Routine opening = ArtDivozAdudoz::Open::DivozAdudozUI(
        ctx, Logic::Object{},
        [opened](ArtDivozAdudozUIPrefab* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        },
        View.empty() ? ArtDivozAdudoz::Art::MainViewPath : View);
    co_yield std::move(opening);
    // Also ends here when the view opened but went away, or the component did, before this routine
    // resumed.
    if (!opened->view || !opened->object || !self) {
        Basic::Log::LogManager::LogFatal("DivozAdudozShowMainPopupLogic open ArtDivozAdudozUIPrefab Fail " +
                                             engine::ExceptionMessage(opened->error),
                                         opened->error, "Activity", "P1");
        co_return;
    }
    engine::Ref<engine::GameObject> object = opened->object;
    ArtDivozAdudozUIPrefab* view = opened->view;
    // Does nothing once the object is gone, so it may be called at any point below.
    auto close = [&object] {
        if (!object) return;
        if (auto* prefab = ArtCore::IArtPrefab::Get(object.Get())) prefab->OnClose();
    };
    auto& saved = Scheme();
    // Page type and reason are fixed here for the whole showing, so the closing act reports the
    // same values as the opening one even if the saved state changes meanwhile.
    const std::int32_t state = saved.State.As();
    const std::int32_t pageType = state == C::StateInGaming ? PageInTask : PageTaskResult;
    const std::int32_t showReason = _isUserClick ? ReasonIconClick : ReasonAuto;
    // The player is now looking at the progress, so both marks are cleared, even if no loop turns
    // up below.
    saved.ProgressChanged.Set(nullptr, false);
    saved.NeedCheckTaskFinished.Set(nullptr, false);
    const std::optional<ActivityLoop> loop = CurrentLoop();
    // Nothing to show: the view goes, so no empty popup holds the flow.
    if (!loop) {
        close();
        co_return;
    }
    const TaskStates states = GetTaskStates();
    Send(Zur::ZurActActivityPageShow{ActivityId(), pageType, showReason, loop->LoopId, {}});

    MainPopupSaved in;
    in.State = state;
    in.CurrentIndex = saved.CurrentIndex.As();
    in.IsFirstOpen = saved.IsFirstOpen.As();
    in.FinishedIndex = saved.FinishedIndex.As();
    in.LastShowIndex = saved.LastShowIndex.As();
    MainPopupModel model = BuildMainPopup(*loop, states, in);
    if (state == C::StateSettling) saved.IsFirstOpen.Set(nullptr, false);
    // Saved before the view is filled: the steps count as seen from here on, even when the view
    // has no data.
    saved.FinishedIndex.Set(nullptr, model.FinishedIndex);
    saved.LastShowIndex.Set(nullptr, model.LastShowIndex);

    auto data = view->Data();
    if (!data) co_return;
    const auto& s = view->Scheme();
    const ArtCore::ContextPtr c = ctx;
    s.isFirstOpen.Set(c, *data, Logic::Object(model.IsFirstOpen));
    s.title.Set(c, *data, Logic::Object(Text(TitleTextId, "Sweet Flight")));
    s.countdownTime.Set(c, *data, Logic::Object(SecondsLeft(*loop)));
    s.topItemData.Set(c, *data, Logic::Object::Make<SFItem>(model.TopItem));
    s.currentIndex.Set(c, *data, Logic::Object(model.CurrentIndex));
    // Left unset when the marker stays put, so the view gets no target to move to.
    if (model.ArrowIndex) s.arrowIndex.Set(c, *data, Logic::Object(*model.ArrowIndex));
    s.items.Set(c, *data, Logic::Object::Make<SFItemList>(model.Items));
    const char* content = model.ContentTextId == InGameTextId ? "Win levels in a row to climb!"
                          : model.ContentTextId == AllReachedTextId
                              ? "You reached the top! Claim your rewards."
                              : "The event is over. Claim the rewards you reached.";
    s.content.Set(c, *data, Logic::Object(Text(model.ContentTextId, content)));
    // Cleared once the view has its values. If a running climb fails to get this far, the next
    // opening is still the first one.
    saved.IsFirstOpen.Set(nullptr, false);

    const ArtCore::IArtKey<>* claimKey = &ArtDivozAdudoz::Art::ActionOnSFItemClaim;
    const ArtCore::IArtKey<>* introKey = &ArtDivozAdudoz::Def::IDivozAdudozUIPrefab::actionOnIntroClick;
    const ArtCore::IArtKey<>* closeKey = &ArtDivozAdudoz::Def::IDivozAdudozUIPrefab::actionOnPageClose;
    auto observer = view->On({claimKey, introKey, closeKey});
    // The lease lives in this routine's frame beside the observer, so it ends with any of the
    // returns below.
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        // A fresh holder for each turn, so a key from the previous press cannot be taken for a new
        // one; null after the wait means no press came.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object || !self) co_return;
        if (*arrived == introKey) {
            engine::Routine intro = self->OpenIntroPrefab();
            // Presses on the climb are not handled until this returns. The component or view may
            // go meanwhile, which the check after the next wait catches.
            co_yield std::move(intro);
            continue;
        }
        // The act goes out first, while the page is still there, and then the view closes and the
        // routine ends.
        if (*arrived == closeKey) {
            Send(Zur::ZurActActivityPageClickClose{ActivityId(), pageType, showReason, loop->LoopId, {}});
            close();
            co_return;
        }
        if (*arrived != claimKey || !object) continue;
        const Logic::Object pressedValue = ArtDivozAdudoz::Art::ActionOnSFItemClaim.As(*data);
        // Points into pressedValue, which therefore has to stay alive as long as pressed is used.
        const SFItem* pressed = pressedValue.As<SFItem>();
        if (!pressed || !*pressed) continue;
        // The top step is not a row: it keeps its own view and shows its claim there.
        const bool top = model.TopItem && (*pressed)->Index == model.TopItem->Index;
        SFItem found = top ? model.TopItem : nullptr;
        // Steps of one task share its id, and only the last of them has type 1 and pays, so the id
        // alone would find the wrong row.
        for (const auto& item : model.Items)
            if (!found && item->Id == (*pressed)->Id && item->Type == 1) found = item;
        // Checks the model's own item instead of the pressed value, so a step claimed earlier in
        // this showing is judged by its updated state.
        if (!found || !OnTaskClaim(*found)) continue;
        // Set as soon as the act is sent, without waiting for an answer. The item is shared with
        // the model's list, so a later press on the step finds it claimed.
        found->RewardStatus = C::TaskRewardStateClaimed;
        if (top)
            s.topItemData.Set(c, *data, Logic::Object::Make<SFItem>(found));
        else
            s.claimedItem.Set(c, *data, Logic::Object::Make<SFItem>(found));
    }
}

// A failure here is just logged: the intro is an extra, and the climb popup stays in use behind
// it.
engine::Routine DivozAdudozShowMainPopupLogic::OpenIntroPrefab() {
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext("DivozAdudozShowMainPopupLogic.OpenIntroPrefab");
    } catch (...) {
        Basic::Log::LogManager::LogInfo("DivozAdudozShowMainPopupLogic OpenIntroPrefab error: no context");
        co_return;
    }
    // Owned jointly with the callback, so neither result depends on this frame.
    auto opened = std::make_shared<ArtDivozAdudoz::Art::ArtDivozAdudozIntroPopupPrefab*>(nullptr);
    auto error = std::make_shared<std::exception_ptr>();
    engine::Routine opening = ArtDivozAdudoz::Open::DivozAdudozIntroUI(
        ctx, Logic::Object{},
        [opened, error](ArtDivozAdudoz::Art::ArtDivozAdudozIntroPopupPrefab* view, std::exception_ptr e) {
            *opened = view;
            *error = std::move(e);
        });
    co_yield std::move(opening);
    if (!*opened) {
        Basic::Log::LogManager::LogInfo("DivozAdudozShowMainPopupLogic OpenIntroPrefab error: " +
                                        engine::ExceptionMessage(*error));
        co_return;
    }
    ArtDivozAdudoz::Def::SFIntroData intro;
    intro.Title = Text(TitleTextId, "Sweet Flight");
    intro.FirstContent = Text(152404, "Win levels in a row to climb the tree.");
    intro.SecondContent = Text(152405, "Each flower you reach holds a reward.");
    intro.ThirdContent = Text(152406, "Losing a level takes you back down.");
    intro.SubTitle = Text(152407, "How to play");
    intro.ButtonTitle = Text(151005, "Got it");
    if (auto data = (*opened)->Data())
        (*opened)->Scheme().introData.Set(ctx, *data,
                                          Logic::Object::Make<ArtDivozAdudoz::Def::SFIntroData>(intro));
}

engine::Routine DivozAdudozShowRewardPopupLogic::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    engine::Routine open = OnOpen();
    co_yield std::move(open);
}

// Ends without showing anything when there is no host, no loop or no reward due, so the player
// never gets an empty reward popup.
engine::Routine DivozAdudozShowRewardPopupLogic::OnOpen() {
    auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (!host) co_return;
    const TaskStates states = GetTaskStates();
    const std::optional<ActivityLoop> loop = CurrentLoop();
    if (!loop) co_return;
    const std::string reward = SettledRewardText(*loop, states);
    if (reward.empty()) co_return;
    // The claim handler is static, so a press does not depend on this component still being alive.
    engine::Routine popup = host->OpenCommonRewardPopup(
        TitleId, DetailsId, ButtonId, reward, &DivozAdudozShowRewardPopupLogic::OnTaskClaim, nullptr);
    co_yield std::move(popup);
}

// Loop and states are read again at the press, so a task claimed while the popup was open is not
// sent twice. The ids are gathered before the first act goes out, so a state changed by an act
// does not disturb the walk.
void DivozAdudozShowRewardPopupLogic::OnTaskClaim() {
    const std::optional<ActivityLoop> loop = CurrentLoop();
    if (!loop) return;
    for (std::int32_t id : AvailableTasks(*loop, GetTaskStates())) Send(ActDivozAdudozOnRewardClaimed{id});
}

// Has to run before these popups are built by component name. A View field left empty falls back
// to the standard main view when the popup opens.
void RegisterPopupComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ArtDivozAdudoz::Art::RegisterDivozAdudozViews();
    ComponentRegistry::Register<DivozAdudozShowMainPopupLogic>(
        DivozAdudozShowMainPopupLogic::ComponentName, [](engine::Component& c, const ComponentFields& f) {
            static_cast<DivozAdudozShowMainPopupLogic&>(c).View = f.String("View");
        });
    ComponentRegistry::Register<DivozAdudozShowRewardPopupLogic>(
        DivozAdudozShowRewardPopupLogic::ComponentName, {});
}

}  // namespace ZurActivityDivozAdudoz
