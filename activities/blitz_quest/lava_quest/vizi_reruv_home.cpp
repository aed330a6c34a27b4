/*
 * Decides which race popup the home screen opens and runs it to its end. A tap on the icon and the
 * automatic popup flow both read the race's state and lead to the sign-up, race or result screens;
 * sequences of screens go through RunFlow, where a step starts once the one before has called its
 * done callback. A screen is described by a ScreenSpec, and RunScreen opens it, writes its values,
 * waits for a button, closes it and finishes. The finish callback carries control onward, so a new
 * way out of a screen or step has to call it too.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_home.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/blitz_quest/lava_quest/views/art_vizi_reruv_views.h"
#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/network_utils.h"
#include "engine/exception_text.h"
#include "engine/ui/view/component_registry.h"
#include "home/popup_stack/flow/flow_executor.h"
#include "home/popup_stack/home_services.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "modules/host/i_zur_tile_temp.h"
#include "state/rules/game_actions.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ActivityViziReruv {

namespace {

using ArtCore::IArtKey;
using ArtCore::IArtPrefab;
using Infrastructure::Flow::AutoReleaseFlowAction;
using Infrastructure::Flow::FlowAction;
using Infrastructure::Flow::FlowExecutor;
using H = ViziReruvDataHelper;

constexpr std::int32_t ActivityId = ViziReruvConst::ViziReruvActivityId;

ZurActivityViziReruvInterface::Gen::IZurActivityViziReruvInterfaceConfig* ModuleConfig() {
    return ZurActivityViziReruvInterface::App::Instance().Config();
}

// Looked up at each use rather than kept, and may be null, which the callers test for.
ZurTile::IZurTileTemp* Host() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
}

// 0 stands for a missing race as well as for a race without a loop.
std::int32_t LoopIdOf(const std::shared_ptr<IViziReruv>& race) {
    const auto* loop = race ? race->GetCurLoopInfo() : nullptr;
    return loop ? loop->Id : 0;
}

template <class T>
void Send(T act) {
    // Without a service the act is dropped, so reporting never holds up a popup.
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// The third value tells how the page came up: 0 for a tap by the user, 1 for the automatic flow.
void PageShown(std::int32_t pageType, bool isUserClick) {
    Send(Zur::ZurActActivityPageShow{
        ActivityId, pageType, isUserClick ? 0 : 1, LoopIdOf(ViziReruvTileHelper::GetViziReruv()), {}});
}

void PageClosed(std::int32_t pageType, bool isUserClick) {
    Send(Zur::ZurActActivityPageClickClose{
        ActivityId, pageType, isUserClick ? 0 : 1, LoopIdOf(ViziReruvTileHelper::GetViziReruv()), {}});
}

void Call(const Callback& cb) {
    if (cb) cb();
}

// A finish that runs once, whoever calls it.
Callback Once(Callback cb) {
    // Copies of the returned callback share one holder, so a call through any of them uses it up
    // for all. The holder is emptied before the call, so a finish that leads back here finds
    // nothing left to run.
    auto held = std::make_shared<Callback>(std::move(cb));
    return [held] {
        if (*held) std::exchange(*held, nullptr)();
    };
}

// Throws without a boot; RunScreen catches that and finishes the screen, so a waiting flow still
// moves on.
std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext(const std::string& name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("no boot to open " + name + " in");
    return ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
}

// Flows keep themselves alive until they end; an ended one goes at the next start.
std::vector<std::shared_ptr<FlowExecutor>>& LiveFlows() {
    // Allocated and never deleted, so no static destructor runs over the flows when the program
    // exits.
    static auto* flows = new std::vector<std::shared_ptr<FlowExecutor>>();
    return *flows;
}

// Runs the steps in order and then the finish callback. A step may return long before it is done,
// as when a screen is open; calling its done callback is what lets the next one start. A step that
// never calls it leaves the flow waiting.
void RunFlow(const std::string& tag, std::vector<std::function<void(Callback)>> steps, Callback finishCb) {
    auto& live = LiveFlows();
    std::erase_if(live, [](const auto& flow) { return flow->GetState() == FlowExecutor::State::Idle; });
    auto flow = std::make_shared<FlowExecutor>();
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    // The order of the two callbacks matters: the first takes the click mask away, the second puts
    // it up. Both do nothing when there is no mask.
    flow->SetLogTag(tag).SetInteractionAction(
        [mask] {
            if (mask) mask->Hide();
        },
        [mask] {
            if (mask) mask->Show();
        });
    // The last step hands over to the caller.
    steps.push_back([finish = Once(std::move(finishCb))](Callback done) {
        finish();
        done();
    });
    for (auto& step : steps) {
        auto action = AutoReleaseFlowAction::Get([step = std::move(step)](FlowAction& self) {
            // The done callback may be held by a screen for longer than the action lives. The weak
            // pointer keeps it from extending that life, and turns a late call into nothing.
            std::weak_ptr<FlowAction> weak = self.shared_from_this();
            step([weak] {
                if (auto held = weak.lock()) held->Complete();
            });
        });
        flow->AppendFlow(action);
    }
    // The list's pointer keeps the flow alive after this function returns, while its steps still
    // wait for their screens.
    live.push_back(flow);
    flow->Resume();
}

// Ties a button to what it does. The key is compared by address, so it must point at the same key
// object that the view reports.
struct ScreenAction {
    const IArtKey<>* key = nullptr;
    // Null: the screen keeps waiting for the next action.
    Callback action;
};

// What differs from one screen to another; RunScreen holds the part they share. The parts are used
// in the order open, write, onShown, then the matching action and finishCb.
struct ScreenSpec {
    std::string contextName;
    std::string fatalLocal;
    std::string fatalRemote;
    // Opens the view and hands the result, a view or an error, to the callback. RunScreen reads
    // that result once the returned routine has ended.
    std::function<engine::Routine(std::shared_ptr<ArtCore::ArtOpenContext>, ArtCore::OpenResult<IArtPrefab>)>
        open;
    // Fills the view's values before onShown runs.
    std::function<void(IArtPrefab&, const ArtCore::ContextPtr&)> write;
    Callback onShown;
    std::vector<ScreenAction> actions;
    Callback finishCb;
};

// Runs one screen from its context to its finish. The spec is taken by value because it has to
// live in the coroutine's frame across the waits. A failure to get a context or a view is logged
// and then finishes like a closed screen, so the flow behind it does not stall.
engine::Routine RunScreen(ScreenSpec spec) {
    Callback finish = Once(std::move(spec.finishCb));
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext(spec.contextName);
    } catch (...) {
        Basic::Log::LogManager::LogFatal(spec.contextName + ": no context", std::current_exception(), "Log",
                                         "P1");
        finish();
        co_return;
    }
    struct Opened {
        IArtPrefab* view = nullptr;
        engine::Ref<engine::GameObject> object;
        std::exception_ptr error;
    };
    // Shared with the result callback rather than kept as a plain local, so a callback that
    // outlives this routine still writes to live memory.
    auto opened = std::make_shared<Opened>();
    engine::Routine opening = spec.open(ctx, [opened](IArtPrefab* view, std::exception_ptr error) {
        opened->view = view;
        // The raw view pointer cannot tell that its object has been destroyed. The reference is
        // kept beside it to be tested after each wait.
        if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
        opened->error = std::move(error);
    });
    co_yield std::move(opening);
    // Both the view and its object are needed. The message then follows the resource setting: the
    // local text when ResLocation is true, the remote one otherwise.
    if (!opened->view || !opened->object) {
        Basic::Log::LogManager::LogFatal(
            ViziReruvArtHelper::ResLocation() ? spec.fatalLocal : spec.fatalRemote, opened->error, "Log",
            "P1");
        Basic::Log::LogManager::LogInfo(spec.contextName + ": " + engine::ExceptionMessage(opened->error));
        finish();
        co_return;
    }
    engine::Ref<engine::GameObject> object = opened->object;
    IArtPrefab* view = opened->view;
    // Must come before onShown. The reward screen claims its reward there, and its coins and heads
    // have to be read from the race before that.
    spec.write(*view, ctx);
    std::vector<const IArtKey<>*> keys;
    for (const auto& a : spec.actions) keys.push_back(a.key);
    auto observer = view->On(keys);
    // A guard, so that the observer is released on each way out of the loop, and also when the
    // routine is destroyed while it waits.
    struct Dispose {
        std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
        ~Dispose() {
            if (observer) observer->Dispose();
        }
    } dispose{observer};
    Call(spec.onShown);
    for (;;) {
        // A fresh slot for each wait: null afterwards means that the wait ended without a key, not
        // that an old key is still there.
        auto arrived = std::make_shared<const IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        // The view is gone or the observer has ended, so no button can come any more. The screen
        // finishes without running an action.
        if (!*arrived || !object) {
            finish();
            co_return;
        }
        for (const auto& a : spec.actions) {
            // A key with a null action matches nothing here, so the outer loop waits for the next
            // button and the screen stays open.
            if (a.key != *arrived || !a.action) continue;
            // The prefab is looked up again from its object and tested, as it may have been
            // destroyed during the wait. It is closed before the action runs, so whatever the
            // action opens does not meet this screen still up.
            if (object)
                if (auto* prefab = IArtPrefab::Get(object.Get()); prefab && !prefab->IsDestroyed())
                    prefab->OnClose();
            // The action comes before the finish, because the finish can start the next step of a
            // flow, and that step chooses what to do by the race's state.
            a.action();
            finish();
            co_return;
        }
    }
}

template <class T>
void SetKey(const ArtCore::ArtKey<T>& key, IArtPrefab& view, const ArtCore::ContextPtr& ctx,
            Logic::Object value) {
    // A view without data drops the value quietly.
    if (auto data = view.Data()) key.Set(ctx, *data, std::move(value));
}

// Turns the typed result of an opener into the loose one the screen routine waits on.
template <class Interface>
ArtCore::OpenResult<Interface> Loose(ArtCore::OpenResult<IArtPrefab> cb) {
    // The typed view pointer converts to the base one by itself, so the interface has to derive
    // from IArtPrefab.
    return [cb = std::move(cb)](Interface* view, std::exception_ptr error) { cb(view, std::move(error)); };
}

// Accepts letters, digits, "_" and "-": "summer_2" passes, "a/b" and an empty name do not. The
// cast is needed because isalnum is undefined for negative char values.
bool PlainName(const std::string& name) {
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return !name.empty();
}

}  // namespace

std::shared_ptr<IViziReruv> ViziReruvTileHelper::GetViziReruv() {
    // The cast gives null when there is no such system or when it is of another type, so callers
    // have one case to test.
    return std::dynamic_pointer_cast<IViziReruv>(
        Corvane::Activities::ActivityZurHelper::GetSystemBase(ActivityId));
}

// An unset or empty type takes the default without a word, while a name with other characters is
// logged first. Either way the caller gets a name it can use.
std::string ViziReruvArtHelper::GetActivityUiType() {
    auto* config = ModuleConfig();
    const std::string uiType = config ? config->UiType().value_or("") : std::string();
    if (uiType.empty()) return DefaultUiType;
    if (!PlainName(uiType)) {
        Basic::Log::LogManager::LogInfo("ViziReruv ui type is no plain name, using Default: " + uiType);
        return DefaultUiType;
    }
    return uiType;
}

bool ViziReruvArtHelper::ResLocation() {
    auto* config = ModuleConfig();
    return config && config->ResLocation();
}

void ViziReruvArtHelper::Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) boot->Post(std::move(routine));
}

// Texts, label and countdown are read when this is called, not when the screen has loaded, so they
// show the race as it was at that moment.
engine::Routine ViziReruvArtHelper::OpenSignUp(Callback onShown, Callback startCb, Callback finishCb,
                                               Callback onClickClose) {
    auto race = ViziReruvTileHelper::GetViziReruv();
    const auto [enable, label] = H::GetSignUpBtnLabelInfo(race.get());
    return OpenSignUpOrFinish(H::ViziReruvSignUpContent(race.get()),
                              H::ViziReruvSignUpButtonTitle(race.get()), H::GetCountdown(race.get()), enable,
                              label, std::move(onShown), std::move(startCb), std::move(finishCb),
                              std::move(onClickClose));
}

// The sign-up screen reused for an ended race: the end texts, -1 in place of a countdown and no
// label. There is no start callback, so pressing the button just closes the screen and finishes.
engine::Routine ViziReruvArtHelper::OpenFinish(Callback onShown, Callback finishCb, Callback onClickClose) {
    return OpenSignUpOrFinish(H::ViziReruvEndContent(), H::ViziReruvEndButtonTitle(), -1, false,
                              std::string(), std::move(onShown), nullptr, std::move(finishCb),
                              std::move(onClickClose));
}

engine::Routine ViziReruvArtHelper::OpenSignUpOrFinish(std::string desc, std::string btnText,
                                                       std::int32_t countdown, bool enableLabel,
                                                       std::string labelText, Callback onShown,
                                                       Callback startCb, Callback finishCb,
                                                       Callback onClickClose) {
    using I = ArtViziReruv::Def::IViziReruvSignUpUIPrefab;
    const std::string uiType = GetActivityUiType();
    const bool res = ResLocation();
    ScreenSpec spec;
    spec.contextName = "ArtViziReruvSignUpUIPrefab.Open";
    spec.fatalLocal = "ArtViziReruvSignUpUIPrefab Local Addressable Load Fail";
    spec.fatalRemote = "ArtViziReruvSignUpUIPrefab Remote Addressable Load Fail";
    spec.open = [uiType, res](auto ctx, ArtCore::OpenResult<IArtPrefab> cb) {
        return ArtViziReruv::Open::ViziReruvSignUpUI(std::move(ctx), uiType, res, {},
                                                     Loose<I>(std::move(cb)));
    };
    // Captures copies, since it runs from the screen's routine after this function has returned.
    // If the view is not of the expected interface, nothing is written, but the screen still waits
    // for its buttons.
    spec.write = [=](IArtPrefab& view, const ArtCore::ContextPtr& c) {
        const auto* typed = dynamic_cast<I*>(&view);
        if (!typed) return;
        const auto& s = typed->Scheme();
        SetKey(s.endTimeStamp, view, c, Logic::Object(countdown));
        SetKey(s.title, view, c, Logic::Object(H::ViziReruvUiTitle()));
        SetKey(s.desc, view, c, Logic::Object(desc));
        SetKey(s.btnText, view, c, Logic::Object(btnText));
        SetKey(s.btnLabelEnable, view, c, Logic::Object(enableLabel));
        SetKey(s.btnLabelText, view, c, Logic::Object(labelText));
    };
    spec.onShown = std::move(onShown);
    // Both buttons end in finishCb, so the finish alone does not tell a start from a close. The
    // steps after it have to look at the race's state.
    spec.actions = {{&I::actionOnStartClick, [startCb] { Call(startCb); }},
                    {&I::actionOnCloseBtnClick, [onClickClose] { Call(onClickClose); }}};
    spec.finishCb = std::move(finishCb);
    return RunScreen(std::move(spec));
}

engine::Routine ViziReruvArtHelper::OpenStart(Callback onShown, Callback finishCb) {
    using I = ArtViziReruv::Def::IViziReruvStartUIPrefab;
    const std::string uiType = GetActivityUiType();
    const bool res = ResLocation();
    ScreenSpec spec;
    spec.contextName = "ArtViziReruvStartUIPrefab.Open";
    spec.fatalLocal = "ArtViziReruvStartUIPrefab Local Addressable Load Fail";
    spec.fatalRemote = "ArtViziReruvStartUIPrefab Remote Addressable Load Fail";
    spec.open = [uiType, res](auto ctx, ArtCore::OpenResult<IArtPrefab> cb) {
        return ArtViziReruv::Open::ViziReruvStartUI(std::move(ctx), uiType, res, {}, Loose<I>(std::move(cb)));
    };
    spec.write = [](IArtPrefab& view, const ArtCore::ContextPtr& c) {
        const auto* typed = dynamic_cast<I*>(&view);
        if (!typed) return;
        const auto& s = typed->Scheme();
        SetKey(s.title, view, c, Logic::Object(H::ViziReruvUiTitle()));
        SetKey(s.heads, view, c,
               Logic::Object::Make<ArtViziReruv::Def::HeadList>(H::GetShowHeadsItemDataList()));
        SetKey(s.desc, view, c, Logic::Object(H::ViziReruvStartContent()));
        SetKey(s.tapToContinue, view, c, Logic::Object(H::ViziReruvTapToContinue()));
    };
    spec.onShown = std::move(onShown);
    // An empty lambda is not a null action: it has nothing to do, but it lets the tap close the
    // screen and finish. With nullptr the tap would be ignored.
    spec.actions = {{&I::actionOnTapToContinueClick, [] {}}};
    spec.finishCb = std::move(finishCb);
    return RunScreen(std::move(spec));
}

engine::Routine ViziReruvArtHelper::OpenActivity(Callback onShown, Callback finishCb, Callback onClickClose) {
    using I = ArtViziReruv::Def::IViziReruvActivityUIPrefab;
    const std::string uiType = GetActivityUiType();
    const bool res = ResLocation();
    ScreenSpec spec;
    spec.contextName = "ArtViziReruvActivityUIPrefab.Open";
    spec.fatalLocal = "ViziReruvActivityUI Local Addressable Load Fail";
    spec.fatalRemote = "ViziReruvActivityUI Remote Addressable Load Fail";
    spec.open = [uiType, res](auto ctx, ArtCore::OpenResult<IArtPrefab> cb) {
        return ArtViziReruv::Open::ViziReruvActivityUI(std::move(ctx), uiType, res, {},
                                                       Loose<I>(std::move(cb)));
    };
    spec.write = [](IArtPrefab& view, const ArtCore::ContextPtr& c) {
        const auto* typed = dynamic_cast<I*>(&view);
        if (!typed) return;
        const auto& s = typed->Scheme();
        // The current and next values come from separate reads of the race, so the race must not
        // move between these calls. Nothing here waits, so they run in one go.
        const auto [current, currentCount, info] = H::GetActivityDetail();
        const auto [next, leftCount] = H::GetActivityNextDetail();
        const bool success = H::IsSuccess();
        auto race = ViziReruvTileHelper::GetViziReruv();
        SetKey(s.maxLevel, view, c, Logic::Object(ViziReruvConst::TargetProgress));
        SetKey(s.currentLevel, view, c, Logic::Object(current));
        SetKey(s.nextLevel, view, c, Logic::Object(next));
        SetKey(s.totalCount, view, c, Logic::Object(ViziReruvConst::TotalPlayersCount));
        SetKey(s.currentCount, view, c, Logic::Object(currentCount));
        SetKey(s.leftCount, view, c, Logic::Object(leftCount));
        SetKey(s.endTimeStamp, view, c, Logic::Object(H::GetCountdown(race.get())));
        SetKey(s.headsInfo, view, c, Logic::Object::Make<ArtViziReruv::Def::ViziReruvJumpAnimInfo>(info));
        SetKey(s.successTitle, view, c, Logic::Object(H::ViziReruvUiTitle()));
        SetKey(s.successDesc, view, c, Logic::Object(H::ViziReruvThroughLevelContent()));
        SetKey(s.levelDesc, view, c, Logic::Object(H::ViziReruvLevelDesc()));
        SetKey(s.playerDesc, view, c, Logic::Object(H::ViziReruvPlayerDesc()));
        SetKey(s.failTitle, view, c, Logic::Object(H::ViziReruvUiTitle()));
        SetKey(s.failDesc, view, c, Logic::Object(H::ViziReruvFailContent()));
        SetKey(s.state, view, c, Logic::Object(success));
        // The prompt changes to claiming when the step just won reaches the target. A failed step
        // keeps the "continue" text, whatever its next progress is.
        const bool lastStep = next == ViziReruvConst::TargetProgress && success;
        SetKey(s.tapToContinue, view, c,
               Logic::Object(lastStep ? H::ViziReruvTapToClaim() : H::ViziReruvTapToContinue()));
        SetKey(s.isShowContinue, view, c, Logic::Object(H::CanShowTapToContinue()));
        SetKey(s.introData, view, c,
               Logic::Object::Make<ArtViziReruv::Def::IntroData>(H::GetViziReruvIntroData()));
    };
    spec.onShown = std::move(onShown);
    // Null on purpose: the button leaves the race screen open and waiting. The rules it needs are
    // already written under introData.
    spec.actions = {{&I::actionOnIntrobtnClick, nullptr},
                    {&I::actionOnTapToContinueClick, [] {}},
                    {&I::actionOnCloseBtnClick, [onClickClose] { Call(onClickClose); }}};
    spec.finishCb = std::move(finishCb);
    return RunScreen(std::move(spec));
}

engine::Routine ViziReruvArtHelper::OpenReward(Callback onShown, Callback finishCb) {
    using I = ArtViziReruv::Def::IViziReruvRewardUIPrefab;
    const std::string uiType = GetActivityUiType();
    const bool res = ResLocation();
    ScreenSpec spec;
    spec.contextName = "ArtViziReruvRewardUIPrefab.Open";
    spec.fatalLocal = "ArtViziReruvRewardUIPrefab Local Addressable Load Fail";
    spec.fatalRemote = "ArtViziReruvRewardUIPrefab Remote Addressable Load Fail";
    spec.open = [uiType, res](auto ctx, ArtCore::OpenResult<IArtPrefab> cb) {
        return ArtViziReruv::Open::ViziReruvRewardUI(std::move(ctx), uiType, res, {},
                                                     Loose<I>(std::move(cb)));
    };
    spec.write = [](IArtPrefab& view, const ArtCore::ContextPtr& c) {
        const auto* typed = dynamic_cast<I*>(&view);
        if (!typed) return;
        const auto& s = typed->Scheme();
        // Here the players left are the winners, the current player among them; the reward text
        // takes one off to name the others.
        const auto [next, leftCount] = H::GetActivityNextDetail();
        (void)next;
        SetKey(s.title, view, c, Logic::Object(H::ViziReruvRewardTitle()));
        SetKey(s.selfReward, view, c, Logic::Object(H::GetViziReruvReward()));
        SetKey(s.heads, view, c,
               Logic::Object::Make<ArtViziReruv::Def::HeadList>(H::GetFinalShowHeadsItemDataList()));
        SetKey(s.win, view, c, Logic::Object(H::ViziReruvWinDesc()));
        SetKey(s.desc, view, c, Logic::Object(H::ViziReruvRewardContent(leftCount)));
        SetKey(s.tapToClaim, view, c, Logic::Object(H::ViziReruvTapToClaim()));
    };
    spec.onShown = std::move(onShown);
    spec.actions = {{&I::actionOnTapToClaim, [] {}}};
    spec.finishCb = std::move(finishCb);
    return RunScreen(std::move(spec));
}

// Takes either the full open data or a bare bool, which means a tap or not, with nothing to call
// at the end. Data of any other type leaves the earlier data_ in use. The routine ends as soon as
// the popups are started, so waiting for it does not wait for them; FinishCb does that.
engine::Routine ViziReruvHomeLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object data) {
    if (const auto* open = data.As<ViziReruvHomeOpenData>())
        data_ = *open;
    else if (const bool* tap = data.As<bool>())
        data_ = {*tap, nullptr};
    if (data_.IsUserClick)
        OnClickIcon();
    else
        OnFlow(data_.FinishCb);
    co_return;
}

// A tap has no flow waiting behind it, so the popups get a null finish and the ways out without a
// popup simply return. Without a network a tip is shown instead of the race.
void ViziReruvHomeLogicScript::OnClickIcon() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Corvane::Home::IHomeServices::Instance().ShowTips(
            Basic::Language::LanguageManager::Instance().GetTextWithId(
                151012, "You need an internet connection to see your progress!"),
            3);
        return;
    }
    auto race = ViziReruvTileHelper::GetViziReruv();
    if (!race) return;
    switch (race->GetCurActivityState()) {
        case ActivityStateV2::Enrolling:
            ShowSignUpFlow(nullptr, true);
            break;
        case ActivityStateV2::Racing:
            ShowDetailPopup(nullptr, true);
            break;
        case ActivityStateV2::Settling:
            // The icon invites the tap with "Open" after a win and "Finished" after a loss or the
            // loop's end: each result opens its own screens.
            ShowSettlingPopup(nullptr, true);
            break;
        default:
            break;
    }
}

void ViziReruvHomeLogicScript::OnFlow(Callback finishCb) {
    auto race = ViziReruvTileHelper::GetViziReruv();
    // The flow goes on even when the race is gone.
    if (!race) {
        Call(finishCb);
        return;
    }
    // The first popup that may be shown wins, in the order sign-up, race, result. With none of
    // them the finish is called at once, so the home flow goes on.
    if (race->CanShowSignUpPopup())
        ShowSignUpFlow(std::move(finishCb), false);
    else if (race->CanShowRacingPopup())
        ShowDetailPopup(std::move(finishCb), false);
    else if (race->CanShowSettlingPopup())
        ShowSettlingPopup(std::move(finishCb), false);
    else
        Call(finishCb);
}

// The steps also run on after a sign-up that was closed without starting. The race is then still
// enrolling, and both later steps see that and finish at once without a screen. After a start, the
// race should be in the racing state by the time the second step looks.
void ViziReruvHomeLogicScript::ShowSignUpFlow(Callback finishCb, bool isUserClick) {
    RunFlow("ViziReruvSignUp",
            {[isUserClick](Callback done) { ShowSignUpPopup(std::move(done), isUserClick); },
             [](Callback done) { ShowSignUpSuccessPopup(std::move(done)); },
             [isUserClick](Callback done) { ShowDetailPopup(std::move(done), isUserClick); }},
            std::move(finishCb));
}

// The start button raises a trigger on the host with the activity's id; nothing in this step
// changes the race directly. A close is reported as a page event instead, and both then go on to
// finishCb.
void ViziReruvHomeLogicScript::ShowSignUpPopup(Callback finishCb, bool isUserClick) {
    ViziReruvArtHelper::Post(ViziReruvArtHelper::OpenSignUp(
        [isUserClick] {
            TriggerPopupShownEvent(ViziReruvConst::ViziReruvSignUpPopupShown);
            PageShown(PageJoinTask, isUserClick);
        },
        [] {
            if (auto* host = Host()) host->EventTrigger(ViziReruvConst::TriggerOnStartClick, ActivityId);
        },
        std::move(finishCb), [isUserClick] { PageClosed(PageJoinTask, isUserClick); }));
}

void ViziReruvHomeLogicScript::ShowSignUpSuccessPopup(Callback finishCb) {
    auto race = ViziReruvTileHelper::GetViziReruv();
    // Covers the sign-up that was closed: a race that is not running has no start to show, so the
    // step is passed over.
    if (race && race->GetCurActivityState() != ActivityStateV2::Racing) {
        Call(finishCb);
        return;
    }
    ViziReruvArtHelper::Post(ViziReruvArtHelper::OpenStart(nullptr, std::move(finishCb)));
}

// Shows the race screen for a running race and also for a settled one, where it plays the last
// step. While enrolling or closing there is no step to show, and the finish is called right away.
void ViziReruvHomeLogicScript::ShowDetailPopup(Callback finishCb, bool isUserClick) {
    auto race = ViziReruvTileHelper::GetViziReruv();
    if (race && (race->GetCurActivityState() == ActivityStateV2::Closing ||
                 race->GetCurActivityState() == ActivityStateV2::Enrolling)) {
        Call(finishCb);
        return;
    }
    // State and result are taken before the screen loads and captured by the callbacks, so the
    // shown and closed reports agree on the page even if the race moves on meanwhile.
    const bool settling = race && race->GetCurActivityState() == ActivityStateV2::Settling;
    const std::int32_t result = race ? race->GetSettlingResult() : ViziReruvConst::RacingResultWin;
    const std::int32_t pageType = settling ? PageTaskResult : PageInTask;
    ViziReruvArtHelper::Post(ViziReruvArtHelper::OpenActivity(
        [settling, result, pageType, isUserClick] {
            // A running race counts as the success popup, as does a settled win. A timeout that
            // gets here raises no popup trigger, though the page is still reported.
            if (!settling || result == ViziReruvConst::RacingResultWin)
                TriggerPopupShownEvent(ViziReruvConst::ViziReruvSuccessPopupShown);
            else if (result == ViziReruvConst::RacingResultFail)
                TriggerPopupShownEvent(ViziReruvConst::ViziReruvFailPopupShown);
            PageShown(pageType, isUserClick);
        },
        std::move(finishCb), [pageType, isUserClick] { PageClosed(pageType, isUserClick); }));
}

// The result picks the screens: a loss replays the fall on the race screen, a win goes through the
// claim flow, a timeout gets the end screen. Any other result finishes without a popup.
void ViziReruvHomeLogicScript::ShowSettlingPopup(Callback finishCb, bool isUserClick) {
    auto race = ViziReruvTileHelper::GetViziReruv();
    if (!race) {
        Call(finishCb);
        return;
    }
    switch (race->GetSettlingResult()) {
        case ViziReruvConst::RacingResultFail:
            ShowDetailPopup(std::move(finishCb), isUserClick);
            break;
        case ViziReruvConst::RacingResultWin:
            ShowClaimRewardFlow(std::move(finishCb), isUserClick);
            break;
        case ViziReruvConst::RacingResultTimeout:
            ShowTimeoutPopup(std::move(finishCb), isUserClick);
            break;
        default:
            Call(finishCb);
            break;
    }
}

// Uses the sign-up screen in its ended form, but reports it as a result page.
void ViziReruvHomeLogicScript::ShowTimeoutPopup(Callback finishCb, bool isUserClick) {
    ViziReruvArtHelper::Post(ViziReruvArtHelper::OpenFinish(
        [isUserClick] {
            TriggerPopupShownEvent(ViziReruvConst::ViziReruvTimeoutPopupShown);
            PageShown(PageTaskResult, isUserClick);
        },
        std::move(finishCb), [isUserClick] { PageClosed(PageTaskResult, isUserClick); }));
}

void ViziReruvHomeLogicScript::ShowClaimRewardFlow(Callback finishCb, bool isUserClick) {
    // Taken before the reward screen moves the race on; nothing flies without a won race's data.
    const std::int32_t coins = H::GetViziReruvReward();
    // Three steps: the race screen with the winning step, the reward screen, then the coins flying
    // to the home screen. The coin amount is captured by value, so the last step does not depend
    // on what the race says after the claim.
    RunFlow("ViziReruvClaimReward",
            {[isUserClick](Callback done) { ShowDetailPopup(std::move(done), isUserClick); },
             [](Callback done) { ShowRewardPopup(std::move(done)); },
             [coins](Callback done) {
                 auto* host = Host();
                 // No coins or no host means no animation to wait for. The step must still call
                 // done, or the flow would stop here.
                 if (coins <= 0 || !host) {
                     Call(done);
                     return;
                 }
                 auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
                 // Clicks are blocked while the coins fly. The mask goes before done is called, so
                 // what follows can be clicked; the animation's callback is therefore what gives
                 // the screen back to the player.
                 if (mask) mask->Show();
                 host->PlayHomeCoinAnim(coins, [done, mask] {
                     if (mask) mask->Hide();
                     Call(done);
                 });
             }},
            std::move(finishCb));
}

// The claim runs when the screen is shown, not when it is tapped. The tap just closes the screen
// and lets the flow go on to the coins.
void ViziReruvHomeLogicScript::ShowRewardPopup(Callback finishCb) {
    ViziReruvArtHelper::Post(ViziReruvArtHelper::OpenReward([] { ClaimReward(); }, std::move(finishCb)));
}

// Grants the coins first, then raises the popup trigger, then saves the race's record. A refused
// grant returns before the other two, so the record is not saved as if the reward had been given.
// True means that coins were granted.
bool ViziReruvHomeLogicScript::ClaimReward() {
    auto race = ViziReruvTileHelper::GetViziReruv();
    const std::int32_t coins = H::GetViziReruvReward();
    // For 250 coins the asset text is "100_250". With no coins the grant is skipped, yet the
    // trigger and the save below still run.
    if (coins > 0 && !Corvane::ServerData::Actions::ActionCollection::TryDoAction(
                         "gain_assets", {Logic::Object("100_" + std::to_string(coins)),
                                         Logic::Object(std::string("lava_quest"))})) {
        Basic::Log::LogManager::LogInfo("ViziReruv reward not granted: " + std::to_string(coins));
        return false;
    }
    TriggerPopupShownEvent(ViziReruvConst::ViziReruvRewardPopupShown);
    // The share and the seen reward go into one save.
    if (auto system = std::dynamic_pointer_cast<ViziReruvSystem>(race);
        system && system->Record() && ActivityCore::TileProvider::IsInitialize())
        ActivityCore::TileProvider::SaveBytes(ActivityCore::Core::UserData::KeyOf(ActivityId),
                                              system->Record()->GetBytes());
    return coins > 0;
}

void ViziReruvHomeLogicScript::TriggerPopupShownEvent(const std::string& popupName) {
    if (auto* host = Host()) host->EventTrigger(ViziReruvConst::TriggerOnPopupShown, ActivityId, popupName);
}

// Registers the views these popups open as well as the script itself, whose View name is read from
// the asset's fields.
void RegisterViziReruvHome() {
    ArtViziReruv::Art::RegisterViziReruvViews();
    engine::view::ComponentRegistry::Register<ViziReruvHomeLogicScript>(
        ViziReruvHomeLogicScript::ComponentName,
        [](engine::Component& c, const engine::view::ComponentFields& f) {
            static_cast<ViziReruvHomeLogicScript&>(c).View = f.String("View");
        });
}

}  // namespace ActivityViziReruv
