/*
 * Runs the race's popups as routines. A script's Open gets its view through OpenPopupView, fills
 * the view's scheme keys from the race logic and the saved scheme where it has values to show,
 * then waits for the view's keys through NextKey until one closes the popup. State that must
 * outlive a wait sits in shared pointers or in Refs, which are tested again after the wait, since
 * the view or the script may be gone by then. The progress popup also records what it has shown,
 * opens the intro and milestone popups through OpenModuleScript, and starts the payout of a
 * finished race.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_popups.h"

#include <exception>
#include <utility>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/exception_text.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/open/zur_open.h"
#include "modules/host/i_zur_tile_temp.h"
#include "ui_binding/views/art_open_context.h"

namespace ZurActivityDivoVaruv {

namespace {

namespace Art = ArtActivityDivoVaruv::Art;
namespace Def = ArtActivityDivoVaruv::Def;
using ZurActivityDivoVaruvInterface::Scheme;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void LogProblem(const std::string& text) {
    Basic::Log::LogManager::LogFatal(text, nullptr, "Activity", "P1");
}

// Looks the race logic up anew on each call and may give null, which callers check. The function
// shares its name with the Logic namespace; `Logic::` still means the namespace, because a name
// before `::` is never looked up as a function.
DivoVaruvMainLogic* Logic() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
}

std::int32_t ActivityId() {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

// Gives 0 when there is no race logic or no current loop, so a page report can still be sent.
std::int32_t CurLoopId(DivoVaruvMainLogic* logic) {
    return logic && logic->GetCurAvailableLoop() ? logic->GetCurAvailableLoop()->LoopId : 0;
}

// Without an act service the act is dropped silently.
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

// Ticks are divided by ten million to get seconds, so 15,000,000 ticks ahead is 1.5. The result is
// negative once `end` has passed. The popups put this remaining time, not a point in time, into
// their endTimeStamp keys.
double SecondsTo(const QxFramework::DateTime& end) {
    return static_cast<double>(end.Ticks() - QxFramework::DateTime::Now().Ticks()) / 1e7;
}

// Drops the fraction toward zero: 1.5 becomes 1 and -0.5 becomes 0.
std::int32_t Seconds(double value) {
    return static_cast<std::int32_t>(value);
}

// Here Config is the template parameter, the script's own config component, and hides the Config()
// function used elsewhere. A missing component or an empty View falls back to the given path.
template <class Config>
std::string ViewOf(engine::Behaviour& script, const char* fallback) {
    auto* config = script.GetGameObject()->GetComponent<Config>();
    return config && !config->View.empty() ? config->View : std::string(fallback);
}

// An opened view of the package, and the keys it reports.
template <class View>
struct Opened {
    // A plain pointer that does not notice the view's end; `object` is the reference that is
    // tested before closing.
    View* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
};

// Takes its strings by value because a routine outlives the call that made it, and references to
// the caller's temporaries would dangle. The outcome is left in `opened`: a view, or an error and
// no view.
template <class View>
engine::Routine OpenView(std::string route, std::string path, std::shared_ptr<Opened<View>> opened) {
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        opened->ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(route, ""));
    } catch (...) {
        // A failure to make the context is kept as data instead of thrown, so OpenPopupView logs
        // it in the same way as a view that fails to open.
        opened->error = std::current_exception();
        co_return;
    }
    engine::Routine open = ArtCore::IArtPrefab::Open<View>(
        opened->ctx, std::move(path), Logic::Object{},
        [opened](View* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        },
        nullptr, {}, true);
    co_yield std::move(open);
}

// The first steps of every popup script: its config's view opened under "<script>.Open", or the
// script's failure line logged and no view.
template <class View, class Config>
engine::Routine OpenPopupView(engine::Ref<engine::Behaviour> script, const char* scriptName,
                              const char* viewName, const char* fallbackPath,
                              std::shared_ptr<Opened<View>> opened) {
    // `script` is dereferenced for its config before the wait, so it must be alive when this
    // routine starts to run.
    const std::string name = scriptName;
    engine::Routine open = OpenView<View>(name + ".Open", ViewOf<Config>(*script, fallbackPath), opened);
    co_yield std::move(open);
    // The script can be destroyed while its view loads, so it is tested again along with the view
    // and its object. Clearing `view` on the other path lets callers test that one field.
    if (opened->view && opened->object && script) co_return;
    opened->view = nullptr;
    LogProblem(name + " open " + viewName + " Fail " + engine::ExceptionMessage(opened->error));
}

// Anything other than a bool in the data counts as not tapped, so a popup opened without data is
// reported as opened by the flow.
bool ByTap(const Logic::Object& data) {
    const bool* click = data.As<bool>();
    return click && *click;
}

// The page reports of one showing: show reason 0 for a tap, 1 for the flow; the current loop's id.
struct PageReports {
    std::int32_t pageType = 0;
    std::int32_t showReason = 1;
    std::int32_t loopId = 0;

    // The values are taken once, so the shown and closed reports name the same page, reason and
    // loop even if the race changes or is cleared while the popup is up.
    PageReports(std::int32_t page, bool byTap, DivoVaruvMainLogic* logic)
        : pageType(page), showReason(byTap ? 0 : 1), loopId(CurLoopId(logic)) {}
    void Shown() const { Send(Zur::ZurActActivityPageShow{ActivityId(), pageType, showReason, loopId, {}}); }
    void Closed() const {
        Send(Zur::ZurActActivityPageClickClose{ActivityId(), pageType, showReason, loopId, {}});
    }
};

// Page type 2 once the joined race is over, else 1.
std::int32_t RacePage(DivoVaruvMainLogic* logic) {
    return logic && logic->CheckJoinedActivityFinished() ? 2 : 1;
}

// Waits for the next of `keys`; none when the view went.
struct KeyWait {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    // Disposes the observer on every way out of the routine, including when the routine is
    // destroyed during a wait.
    ~KeyWait() {
        if (observer) observer->Dispose();
    }
};

// The observer is taken by reference and has to outlive the wait; the callers' KeyWait sees to
// that. The key comes back through `arrived`, where null means that no key came.
engine::Routine NextKey(ArtCore::IArtPrefabObserver& observer,
                        std::shared_ptr<const ArtCore::IArtKey<>*> arrived) {
    *arrived = nullptr;
    engine::Routine next = observer.Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
    co_yield std::move(next);
}

// An object that is already gone is ignored, so this can be called after the view ended by itself.
void Close(engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto* prefab = ArtCore::IArtPrefab::Get(object.Get())) prefab->OnClose();
}

}  // namespace

// Opens another popup script by its asset path and waits for it, handing on `byTap` as the data
// that the script reads with ByTap. The instance is held as a Ref, so nothing is released when the
// open failed or the object has already gone.
engine::Routine OpenModuleScript(std::string route, std::string path, bool byTap) {
    auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
    Zur::ZurOpenResult<Zur::IZurLogicScript<>> onResult = [instance, route](Zur::IZurLogicScript<>* script,
                                                                            std::exception_ptr error) {
        if (error) LogProblem(route + " " + engine::ExceptionMessage(error));
        if (auto* component = dynamic_cast<engine::Component*>(script))
            *instance = engine::Ref<engine::GameObject>(component->GetGameObject());
    };
    engine::Routine open = Zur::ZurOpen::Open<Zur::IZurLogicScript<>>(
        nullptr, std::move(path), Logic::Object(byTap), std::move(onResult));
    co_yield std::move(open);
    // Released only after the yielded routine has ended; an earlier release would take the
    // instance away from under the open.
    if (*instance) Corvane::Assets::Snap::ReleaseInstance(instance->Get());
}

engine::Routine ShowDivoVaruvStartPopupLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                         Logic::Object data) {
    _isUserClick = ByTap(data);
    // Tested after each wait in the key loop, since the script may be destroyed while the popup is
    // up.
    engine::Ref<ShowDivoVaruvStartPopupLogicScript> self = this;
    using View = Art::ArtDivoVaruvSignUpUIPrefab;
    auto opened = std::make_shared<Opened<View>>();
    engine::Routine open = OpenPopupView<
        View, ZurActivityDivoVaruvInterface::ZurActivityDivoVaruvInterfaceShowDivoVaruvStartPopupConfig>(
        this, "ShowDivoVaruvStartPopupLogicScript", "ArtDivoVaruvSignUpUIPrefab", Art::SignUpViewPath,
        opened);
    co_yield std::move(open);
    if (!opened->view) co_return;
    auto* logic = Logic();
    const PageReports page(0, _isUserClick, logic);
    page.Shown();
    auto data2 = opened->view->Data();
    if (!data2) co_return;
    const auto& s = opened->view->Scheme();
    const ArtCore::ContextPtr c = opened->ctx;
    s.title.Set(c, *data2, Logic::Object(Text(DivoVaruvTexts::Title, "Ball Blitz")));
    s.desc.Set(c, *data2,
               Logic::Object(Text(DivoVaruvTexts::StartDesc,
                                  "Win a level to earn unlimited lives and join Ball Blitz!")));
    s.btnText.Set(c, *data2, Logic::Object(Text(DivoVaruvTexts::StartButton, "Play")));
    // Without race logic the countdown is given 0.
    s.endTimeStamp.Set(c, *data2, Logic::Object(Seconds(logic ? SecondsTo(logic->GetActivityEndTime()) : 0)));
    const ArtCore::IArtKey<>* closeKey = &Def::IDivoVaruvSignUpUIPrefab::actionOnCloseBtnClick;
    const ArtCore::IArtKey<>* continueKey = &Def::IDivoVaruvSignUpUIPrefab::actionOnContinueClick;
    // Arriving keys are compared by address, so the same pointers serve for subscribing and for
    // the tests in the loop.
    KeyWait wait{opened->view->On({closeKey, continueKey})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextKey(*wait.observer, arrived);
        co_yield std::move(next);
        // A null key means the view has ended, so there is nothing left to close or report.
        if (!*arrived || !self) co_return;
        if (*arrived == closeKey) {
            page.Closed();
            Close(opened->object);
            co_return;
        }
        // Playing on closes the view before moving to the game and sends no close report; that
        // report belongs to the close button.
        if (*arrived == continueKey) {
            Close(opened->object);
            if (auto* host = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false))
                host->GotoGame("ball blitz");
            co_return;
        }
    }
}

// Shows the leaderboard, multiplier and current milestone of a running race, or the result of a
// finished one. The values are worked out and handed to the view first, then the saved "last
// shown" values are moved on, and only then are keys awaited.
engine::Routine ShowDivoVaruvProgressPopupLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                            Logic::Object data) {
    _isUserClick = ByTap(data);
    engine::Ref<ShowDivoVaruvProgressPopupLogicScript> self = this;
    using View = Art::ArtDivoVaruvUIPrefab;
    auto opened = std::make_shared<Opened<View>>();
    engine::Routine open = OpenPopupView<
        View, ZurActivityDivoVaruvInterface::ZurActivityDivoVaruvInterfaceShowDivoVaruvProgressPopupConfig>(
        this, "ShowDivoVaruvProgressPopupLogicScript", "ArtDivoVaruvUIPrefab", Art::MainViewPath, opened);
    co_yield std::move(open);
    if (!opened->view) co_return;
    auto* m = Logic();
    auto& saved = Scheme();
    const PageReports page(RacePage(m), _isUserClick, m);
    // Fixed at opening. A race that runs out while the popup is up is still treated as running
    // here and gets no payout from this showing.
    const bool finished = page.pageType == 2;
    page.Shown();

    const std::vector<std::int32_t> ladder = RatioLadder();
    Def::MultiplyData multiply;
    multiply.CurMultiply = RatioAt(saved.CurPvpRatioIndex.As());
    multiply.MultiplyList = ladder;
    const std::string lastMultiply = "x" + std::to_string(RatioAt(saved.LastUIRatioIndex.As()));
    // Only a rise is flagged: an index going from 1 to 2 is a change, one set back from 3 to 0 is
    // not.
    const bool multiplyChange = !finished && saved.CurPvpRatioIndex.As() > saved.LastUIRatioIndex.As();

    const bool hasPve = m && m->CheckHasPve();
    std::shared_ptr<const DivoVaruvMainLogic::Task> task = hasPve ? m->GetCurPveTask() : nullptr;
    if (hasPve && !task) LogProblem("DivoVaruv progress popup: no current milestone; no bar is shown");
    Def::ProgressData progress;
    std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData> reward;
    // Without a current milestone both progress and reward stay unset, and the checks further down
    // skip their keys.
    if (task) {
        progress.Progress = m->GetCurPveHasCount();
        progress.MaxProgress = task->Requirement;
        reward = FirstReward(*task);
    }

    RankingList list = m ? m->GetRankingData() : RankingList{};
    if (!m) LogProblem("DivoVaruv progress popup: no race logic; nothing to rank");
    // Saved places count from 1 and the list from 0, so a saved 5 and then 2 give last = 4 and cur
    // = 1. A saved 0 gives -1, which lies outside the list and leads to no climb.
    const std::int32_t cur = saved.PvpRankIndex.As() - 1;
    const std::int32_t last = saved.LastUIPvpRankIndex.As() - 1;
    const bool effect = [] {
        auto* config = Config();
        return config && config->PvpEffectSwitch();
    }();
    // The order matters. The old row is copied before GetSelfRankingData sets the CellType of the
    // player's row, so it does not carry that mark; the self copy comes last and restores the
    // visibility that SetAnimData may have taken away.
    std::optional<RankingData> lastRow = GetLastRankingData(list, last, cur, effect);
    SetAnimData(list, last, cur, finished, effect);
    std::optional<RankingData> selfRow = GetSelfRankingData(list, cur, finished);

    auto viewData = opened->view->Data();
    if (!viewData) co_return;
    const auto& s = opened->view->Scheme();
    const ArtCore::ContextPtr c = opened->ctx;
    // A finished race counts as having progress even without a milestone, but the reward and
    // progress keys still need a task to be filled.
    const bool hasProgress = finished || (hasPve && task);
    s.title.Set(c, *viewData, Logic::Object(Text(DivoVaruvTexts::Title, "Ball Blitz")));
    s.desc.Set(c, *viewData,
               Logic::Object(Text(DivoVaruvTexts::ProgressDesc,
                                  "Beat consecutive levels on your first try to collect more targets!")));
    s.multiplyData.Set(c, *viewData, Logic::Object::Make<Def::MultiplyData>(multiply));
    s.lastMultiply.Set(c, *viewData, Logic::Object(lastMultiply));
    s.multiplyChangeState.Set(c, *viewData, Logic::Object(multiplyChange));
    s.endTimeStamp.Set(c, *viewData, Logic::Object(Seconds(m ? SecondsTo(m->GetActivityEndTime()) : 0)));
    s.hasProgress.Set(c, *viewData, Logic::Object(hasProgress));
    if (hasProgress && reward)
        s.rewardData.Set(c, *viewData, Logic::Object::Make<ArtActivityDivoVaruv::Def::RewardData>(*reward));
    if (selfRow) s.selfRankingData.Set(c, *viewData, Logic::Object::Make<Def::RankingData>(*selfRow));
    s.isFinish.Set(c, *viewData, Logic::Object(finished));
    if (hasProgress && task)
        s.progressData.Set(c, *viewData, Logic::Object::Make<Def::ProgressData>(progress));
    s.rankingDataList.Set(c, *viewData, Logic::Object::Make<Def::RankingList>(list));
    // GetLastRankingData does not know whether the race is finished, so that case is ruled out
    // here. The key is then set to an empty object, not skipped.
    if (lastRow && !finished)
        s.lastRankingData.Set(c, *viewData, Logic::Object::Make<Def::RankingData>(*lastRow));
    else
        s.lastRankingData.Set(c, *viewData, Logic::Object{});
    // True only when the flow opened the popup and the race was still running; a tap never sets
    // it.
    s.firstFlowState.Set(c, *viewData, Logic::Object(!_isUserClick && !finished));

    // A place whose reward row is empty has nothing to pay, so the race is cleared at once. This
    // has to follow the code above, which still reads the race's end time, milestone and ranking.
    if (finished && m) {
        const auto prize = m->GetPvpRewardDataByRank(saved.PvpRankIndex.As());
        if (prize.AssetList.empty()) m->ActivityEnd();
    }
    // What was just shown becomes the "last" of the next showing. Moved any earlier, last would
    // equal current and neither a climb nor a multiplier change would appear. It is done before
    // the key wait, so the showing counts however the popup ends.
    saved.LastUIPvpRankIndex.Set(nullptr, saved.PvpRankIndex.As());
    saved.LastUIRatioIndex.Set(nullptr, saved.CurPvpRatioIndex.As());

    const ArtCore::IArtKey<>* introKey = &Def::IDivoVaruvUIPrefab::actionOnIntroBtnClick;
    const ArtCore::IArtKey<>* closeKey = &Def::IDivoVaruvUIPrefab::actionOnCloseBtnClick;
    const ArtCore::IArtKey<>* rewardKey = &Def::IDivoVaruvUIPrefab::actionOnRewardClick;
    const ArtCore::IArtKey<>* continueKey = &Def::IDivoVaruvUIPrefab::actionOnContinueClick;
    KeyWait wait{opened->view->On({introKey, closeKey, rewardKey, continueKey})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextKey(*wait.observer, arrived);
        co_yield std::move(next);
        if (!*arrived || !self) co_return;
        // The intro and milestone popups are waited for to their end, and the loop then goes on
        // with the same observer. The continue skips the script test, which is made after the next
        // key.
        if (*arrived == introKey) {
            engine::Routine child =
                OpenModuleScript("ShowDivoVaruvProgressPopupLogicScript.OpenIntroPopup", DescPopupPath, true);
            co_yield std::move(child);
            continue;
        }
        if (*arrived == rewardKey) {
            engine::Routine child =
                OpenModuleScript("ShowDivoVaruvProgressPopupLogicScript.OpenRewardPopup", PvePopupPath, true);
            co_yield std::move(child);
            continue;
        }
        if (*arrived == closeKey || *arrived == continueKey) {
            // Both keys close the view, but only the close button is reported as a page close.
            if (*arrived == closeKey) page.Closed();
            Close(opened->object);
            // The place pays only once the race is over; a running race only closes.
            auto* logic = Logic();
            // The view is closed before the reward routine starts. The logic is looked up again
            // because `m` was fetched before the waits and may no longer be valid.
            if (finished && logic) {
                engine::Routine pay = logic->GetShowPvpReward();
                co_yield std::move(pay);
            }
            co_return;
        }
    }
}

// Lists the loop's milestones with the current one's progress. Each missing piece only leaves its
// own keys unset, so the popup still opens and can be closed when there is no loop or no
// milestone.
engine::Routine ShowDivoVaruvPvePopupLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                       Logic::Object data) {
    _isUserClick = ByTap(data);
    engine::Ref<ShowDivoVaruvPvePopupLogicScript> self = this;
    using View = Art::ArtDivoVaruvRewardUIPrefab;
    auto opened = std::make_shared<Opened<View>>();
    engine::Routine open = OpenPopupView<
        View, ZurActivityDivoVaruvInterface::ZurActivityDivoVaruvInterfaceShowDivoVaruvPvePopupConfig>(
        this, "ShowDivoVaruvPvePopupLogicScript", "ArtDivoVaruvRewardUIPrefab", Art::RewardViewPath, opened);
    co_yield std::move(open);
    if (!opened->view) co_return;
    auto* m = Logic();
    const PageReports page(RacePage(m), _isUserClick, m);
    // The conditional mixes a reference with a temporary, so its result is a new optional bound to
    // `loop`. What is shown comes from this copy, which later changes to the race do not touch.
    const auto& loop = m ? m->GetCurAvailableLoop() : std::optional<DivoVaruvMainLogic::Loop>{};
    auto task = m ? m->GetCurPveTask() : nullptr;
    if (!m || !loop || !task)
        LogProblem("DivoVaruv milestone popup: no race, loop or milestone; nothing to show");
    page.Shown();
    auto viewData = opened->view->Data();
    if (!viewData) co_return;
    const auto& s = opened->view->Scheme();
    const ArtCore::ContextPtr c = opened->ctx;
    s.title.Set(c, *viewData, Logic::Object(Text(DivoVaruvTexts::Title, "Ball Blitz")));
    // The countdown uses the loop's own RealEndTime, where the start and progress popups ask the
    // logic for the activity's end time.
    if (loop) s.endTimeStamp.Set(c, *viewData, Logic::Object(Seconds(SecondsTo(loop->RealEndTime))));
    if (task) {
        Def::ProgressData progress;
        progress.Progress = m->GetCurPveHasCount();
        progress.MaxProgress = task->Requirement;
        s.progressData.Set(c, *viewData, Logic::Object::Make<Def::ProgressData>(progress));
        if (auto reward = FirstReward(*task))
            s.rewardData.Set(c, *viewData,
                             Logic::Object::Make<ArtActivityDivoVaruv::Def::RewardData>(*reward));
    }
    // A loop is present only when `m` is not null, so the lambda may use `m` unchecked. It runs
    // inside MilestoneItems, before the next wait, and is not kept.
    if (loop)
        s.itemList.Set(c, *viewData,
                       Logic::Object::Make<Def::RewardItemList>(
                           MilestoneItems(loop->Tasks, [m](std::int32_t id) { return m->GetPveState(id); })));
    const ArtCore::IArtKey<>* closeKey = &Def::IDivoVaruvRewardUIPrefab::actionOnCloseBtnClick;
    KeyWait wait{opened->view->On({closeKey})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    for (;;) {
        engine::Routine next = NextKey(*wait.observer, arrived);
        co_yield std::move(next);
        if (!*arrived || !self) co_return;
        if (*arrived == closeKey) {
            page.Closed();
            Close(opened->object);
            co_return;
        }
    }
}

// The simplest of the popups: no values to fill, no page reports and a single key, so one wait is
// enough and no loop is needed.
engine::Routine ShowDivoVaruvDescPopupLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                        Logic::Object) {
    using View = Art::ArtDivoVaruvRuleUIPrefab;
    auto opened = std::make_shared<Opened<View>>();
    engine::Routine open = OpenPopupView<
        View, ZurActivityDivoVaruvInterface::ZurActivityDivoVaruvInterfaceShowDivoVaruvDescPopupConfig>(
        this, "ShowDivoVaruvDescPopupLogicScript", "ArtDivoVaruvRuleUIPrefab", Art::RuleViewPath, opened);
    co_yield std::move(open);
    if (!opened->view) co_return;
    const ArtCore::IArtKey<>* tapKey = &Def::IDivoVaruvRuleUIPrefab::actionOnTapToContinue;
    KeyWait wait{opened->view->On({tapKey})};
    auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
    engine::Routine next = NextKey(*wait.observer, arrived);
    co_yield std::move(next);
    // Reached both after a tap and when the view ended by itself; Close ignores an object that has
    // gone. No script member is used after the wait, so the script is not tested again.
    Close(opened->object);
}

// Registers the package's views first and then the popup scripts. The names are plain strings, so
// renaming a class does not change the name it is registered under.
void RegisterDivoVaruvPopups() {
    using engine::view::ComponentRegistry;
    Art::RegisterDivoVaruvViews();
    ComponentRegistry::Register<ShowDivoVaruvStartPopupLogicScript>("ShowDivoVaruvStartPopupLogicScript", {});
    ComponentRegistry::Register<ShowDivoVaruvProgressPopupLogicScript>(
        "ShowDivoVaruvProgressPopupLogicScript", {});
    ComponentRegistry::Register<ShowDivoVaruvPvePopupLogicScript>("ShowDivoVaruvPvePopupLogicScript", {});
    ComponentRegistry::Register<ShowDivoVaruvDescPopupLogicScript>("ShowDivoVaruvDescPopupLogicScript", {});
}

}  // namespace ZurActivityDivoVaruv
