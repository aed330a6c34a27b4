/*
 * Runs the weekly contest tab: it writes the contest system's state into the keys of the opened
 * view and turns the view's actions into claims, bubbles and the intro. Start refreshes the panels
 * and then starts OpenWeeklyTab, which opens the view, writes its first keys and loops over its
 * actions until the view or this script is gone. Returning home, a network change and the contest
 * timer lead to UpdateListPrefab, which rewrites the list and button keys. Ranks count from 1 here
 * and the view's rows from 0, hence the `- 1` before calls into the view.
 */
#include "activities/contests/weekly_contest/tab/team_rank_weekly_contest_script.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_intro.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/network_utils.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/language/language_manager.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"

namespace Corvane::Activity::Systems::WeeklyContest {

namespace {

using ArtActivityWeeklyContest::Art::ArtWeeklyContestPopup;
using ArtActivityWeeklyContest::Def::WeeklyItem;
using ServerData::Actions::ActionCollection;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::ActivityUpdateSource;
using Helper = ::Teams::UI::Scripts::ActivitySystem::WeeklyContest::WeeklyContestIconHelper;
using Contest = ArtActivityWeeklyContest::Def::IWeeklyContestPopupPrefab;
namespace Rules = ServerData::Requests::ActivityRelated;

std::shared_ptr<Rules::Systems::WeeklyContest::WeeklyContestSystem> System() {
    return Request::GetSystem<Rules::Systems::WeeklyContest::WeeklyContestSystem>(
        Rules::ActivityType::WeeklyContest);
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The mask keeps taps off the tab while the new list slides in.
engine::Routine AfterClaim(engine::Ref<TeamRankWeeklyContestScript> self, std::function<void()> hide) {
    co_yield engine::WaitSeconds(2);
    // Hiding the mask does not depend on the script; only ending the claim needs it alive.
    if (hide) hide();
    if (self) self->EndClaim();
}

// A reward with no content still counts when it carries a head.
bool HasReward(const ServerData::Model::Reward2& reward) {
    return !reward.Content.empty() || reward.Head.has_value();
}

// Throws when there is no boot. Both callers are coroutines that catch this, log it and end, so
// the error does not leave the routine.
std::shared_ptr<ArtCore::ArtOpenContext> NewOpenContext(const char* name) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error(std::string("no boot to open ") + name + " in");
    return ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
}

// An action's whole-number parameter; none when it is missing or no whole number.
std::optional<std::int32_t> ActionIndex(const Logic::Object& action, const char* parameter) {
    const auto* map = action.As<Logic::Dictionary>();
    const Logic::Object value = map ? map->Get(parameter) : Logic::Object{};
    // The parameter may arrive as a number or as text. An action that is no dictionary leaves
    // `value` empty, fails both tests and gives none.
    if (const auto* number = value.As<std::int32_t>()) return *number;
    const auto* text = value.As<std::string>();
    if (!text) return std::nullopt;
    std::int32_t index = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, index);
    // The whole text must be used up: "7" gives 7, while "7a" stops before the end and gives none,
    // as do an empty text and a number too large for 32 bits. "-1" passes, and the tap handlers
    // read it as the current player.
    if (text->empty() || error != std::errc() || at != end) return std::nullopt;
    return index;
}

// Opens the intro, hands it the top style and waits for one close action. `openFinishCb` reports
// that opening is over, not that the intro was closed, and it is called on failure too, so a
// caller waiting on it is not left hanging.
engine::Routine OpenIntroSteps(std::function<void()> openFinishCb) {
    using ArtActivityWeeklyContest::Art::ArtWeeklyIntroPrefab;
    constexpr const char* name = "ArtWeeklyIntroPrefab.Open";
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext(name);
    } catch (...) {
        Basic::Log::LogManager::LogFatal(name, std::current_exception(), "Activity", "P1");
        if (openFinishCb) openFinishCb();
        co_return;
    }
    // Shared with the callback, which can then write its result even if this coroutine's frame is
    // already gone.
    auto opened = std::make_shared<engine::Ref<ArtWeeklyIntroPrefab>>();
    auto error = std::make_shared<std::exception_ptr>();
    engine::Routine opening = ArtActivityWeeklyContest::Open::WeeklyContestIntroPopup(
        ctx, Logic::Object{}, [opened, error](ArtWeeklyIntroPrefab* view, std::exception_ptr e) {
            *opened = engine::Ref<ArtWeeklyIntroPrefab>(view);
            *error = std::move(e);
        });
    co_yield std::move(opening);
    // Called before the error is looked at, so a failed open reports back as well.
    if (openFinishCb) openFinishCb();
    if (*error || !*opened) {
        if (*error) Basic::Log::LogManager::LogFatal(name, *error, "Activity", "P1");
        co_return;
    }
    auto* view = opened->Get();
    // The same value goes to the contest view's topItemType, so the intro and the contest agree on
    // the style.
    if (auto data = view->Data())
        view->Scheme().state.Set(ctx, *data,
                                 Logic::Object(WeeklyContestConfigHelper::GetWeeklyTopShowType()));
    auto observer = view->On({&ArtActivityWeeklyContest::Def::IWeeklyIntroPrefab::actionOnClickCloseButton});
    const ArtCore::ObserverLease lease{observer};
    // Either the close button or the intro's end: the routine is over.
    engine::Routine next = observer->Next([](const ArtCore::IArtKey<>*) {});
    co_yield std::move(next);
}

}  // namespace

// Builds the view's rows from the system's players in their order. Without a system the list is
// empty, which clears the view when it is written.
std::vector<WeeklyItem> TeamRankWeeklyContestScript::Items() {
    std::vector<WeeklyItem> items;
    auto system = System();
    if (!system) return items;
    std::int32_t rank = 0;
    for (const auto& player : system->GetAllPlayers()) {
        // Counted before the null check, so a missing player leaves a gap in the ranks: with the
        // second of three missing, the rows carry ranks 1 and 3.
        ++rank;
        if (!player) continue;
        WeeklyItem item;
        item.Name = player->GetName();
        item.TeamName = player->GetTeamName();
        item.IsGoldenName = player->IsVip();
        item.ScoreCount = player->GetCupCount();
        item.RankIndex = rank;
        item.ItemShowType = player->IsCurrentUser() ? 1 : 0;
        item.TeamLogoPath = ArtActivityWeeklyContest::Def::TeamLogoPathOf(player->GetTeamLogo());
        items.push_back(std::move(item));
    }
    return items;
}

void TeamRankWeeklyContestScript::Awake() {
    // With the switch off, `_registered` is not set here. Start, CreateListPrefab and OnDestroy
    // test that flag, so there is then no network handler, no view and nothing to remove.
    if (!Helper::GetWeeklyContestTabSwitch()) return;
    // The callback sits in a static slot and may be called after this script is gone; the Ref
    // turns such a call into nothing.
    engine::Ref<TeamRankWeeklyContestScript> self(this);
    Teams::TeamRankSwitchScript::OnUiRankPageDidAppear = [self] {
        if (self) self->ChangeTabToWeekly();
    };
    activityCallback_ = Rules::ActivityUpdateCallback(this, &TeamRankWeeklyContestScript::UpdateByActivity);
    Request::AddActivityAllUpdateCallback(activityCallback_);
    _registered = true;
}

void TeamRankWeeklyContestScript::Start() {
    // The view does not exist yet, so this settles the panels and tip texts while the key writes
    // drop out. OpenWeeklyTab writes the items itself once the view is open.
    UpdateByActivity(ActivityUpdateSource::BackToHome);
    CreateListPrefab();
    if (_registered)
        QxFramework::NetworkUtils::AddNetworkAvailableHandle(
            QxFramework::NetworkUtils::StateChange(this, &TeamRankWeeklyContestScript::UpdateByNetwork));
}

void TeamRankWeeklyContestScript::OnEnable() {
    if (rankScript) rankScript->OnChangeTab(WeeklyTab);
}

void TeamRankWeeklyContestScript::OnDestroy() {
    if (!_registered) return;
    Request::RemoveActivityAllUpdateCallback(activityCallback_);
    // Built again from the same object and method as in Start, since the handler added there was
    // not kept.
    QxFramework::NetworkUtils::RemoveNetworkAvailableHandle(
        QxFramework::NetworkUtils::StateChange(this, &TeamRankWeeklyContestScript::UpdateByNetwork));
}

void TeamRankWeeklyContestScript::UpdateByActivity(ActivityUpdateSource source) {
    // Other activity updates are ignored, so the list is not rebuilt, scrolled and posed again in
    // the middle of a claim on the tab.
    if (source != ActivityUpdateSource::BackToHome) return;
    UpdateListPrefab();
    // The icon's reminders are reset only while the page is the current one, that is, when the
    // player can have seen the new state.
    if (rootScript && rootScript->isCurrent) ResetIconHelper();
}

void TeamRankWeeklyContestScript::UpdateByNetwork(bool) {
    UpdateListPrefab();
}

// Marks the contest's state as seen for the icon: the golden mark only once the contest has
// expired, the last shown and last tipped ranks in every state.
void TeamRankWeeklyContestScript::ResetIconHelper() {
    if (Helper::GetContestState() == ContestState::Expired) Helper::SetGoldenClicked();
    Helper::ResetLastShowRank();
    Helper::ResetLastTipRank();
}

void TeamRankWeeklyContestScript::ChangeTabToWeekly() {
    // An index of 0 or more is a rank-up that PlayAnimationStart has posed but not played. It is
    // set back to -1 after playing, so showing the page again does not repeat the animation.
    if (_weeklyContestPopup && _playUpIndex >= 0) {
        _weeklyContestPopup->PlayItemAnim(_playUpIndex);
        _playUpIndex = -1;
    }
    ResetIconHelper();
}

// The one way this script writes view keys. Before the view is open, or when it has no data, the
// value is dropped, so the update methods may run at any time.
void TeamRankWeeklyContestScript::SetKey(const ArtCore::IArtKey<>& key, Logic::Object value) {
    auto* view = _weeklyContestPopup.Get();
    auto data = view ? view->Data() : nullptr;
    if (!data) return;
    std::shared_ptr<Logic::Pb::IContext> context = _openContext;
    data->SetAndChange(context, key.Keys(), std::move(value));
}

// Chooses which of the timer, list, tip and no-network panels are shown. False means only that the
// network is away; a contest that is not enabled still gives true, with the tip in place of the
// timer and the list.
bool TeamRankWeeklyContestScript::UpdateShowState() {
    if (!QxFramework::NetworkUtils::IsNetworkAvailable()) {
        Show(activityTimer, false);
        Show(activityList, false);
        Show(activityTipParent, false);
        Show(activityNoWifi, true);
        return false;
    }
    Show(activityNoWifi, false);
    const bool running = Helper::GetContestState() != ContestState::NotEnable;
    Show(activityTimer, running);
    Show(activityList, running);
    Show(activityTipParent, !running);
    if (running) {
        // The timer keeps this callback, so it holds a Ref and checks it instead of relying on the
        // script being alive.
        engine::Ref<TeamRankWeeklyContestScript> self(this);
        if (timerView)
            timerView->Init(ActivityId, [self] {
                if (self) self->UpdateListPrefab();
            });
        return true;
    }
    if (activityTip) {
        auto info = Request::GetInfo<Rules::System::Interface::IInfo>(Rules::ActivityType::WeeklyContest);
        auto meta = info ? info->GetMeta() : nullptr;
        // The level text is used only when the activity's data is there and says the level is too
        // low. Missing data falls through to the coming-soon text.
        if (meta && !meta->SwitchOnByLevel()) {
            std::string text = Text(700007, "Unlock at Level {0}");
            // Replaces the three characters of the marker: with start level 20 the fallback
            // becomes "Unlock at Level 20". A translation without the marker is shown as it is.
            if (auto at = text.find("{0}"); at != std::string::npos)
                text.replace(at, 3, std::to_string(meta->GetStartLevel()));
            activityTip->SetText(text);
        } else {
            activityTip->SetText(Text(151811, "Vov Ad Avivi Vir coming soon!"));
        }
    }
    return true;
}

// Writes the button's text and whether the contest is over. Without a contest system the button
// reads as "Continue".
void TeamRankWeeklyContestScript::UpdateShowType() {
    auto* view = _weeklyContestPopup.Get();
    auto system = System();
    if (!view) return;
    // Only a reward still waiting is claimed; once it is taken the button only goes on.
    auto* entry = system ? &system->GetRankTask().GetCurrentRankRewards() : nullptr;
    const bool reward = entry && HasReward(entry->GetTaskReward()) &&
                        entry->GetTaskRewardState() == Rules::Enums::TaskRewardState::Available;
    SetKey(view->Scheme().finishButtonText,
           Logic::Object(reward ? Text(151010, "Claim") : Text(151011, "Continue")));
    const auto state = Helper::GetContestState();
    // Both end states count as finished, so the claim layout stays when a completed contest
    // expires.
    SetKey(view->Scheme().isFinish,
           Logic::Object(state == ContestState::Completed || state == ContestState::Expired));
}

void TeamRankWeeklyContestScript::UpdateItemList() {
    if (auto* view = _weeklyContestPopup.Get())
        SetKey(view->Scheme().items, Logic::Object::Make<std::vector<WeeklyItem>>(Items()));
}

void TeamRankWeeklyContestScript::ScrollToCurrentIndex() {
    // Rank 5 becomes index 4, counted over all players; the view takes off the top three itself,
    // which makes it table row 1.
    if (auto* view = _weeklyContestPopup.Get()) view->ScrollToIndex(Helper::GetPlayerRank() - 1);
}

// Puts the player's row in its start pose when a rank-up is due and remembers the index. The
// animation itself waits for ChangeTabToWeekly, so it plays when the page appears and not behind
// another one.
void TeamRankWeeklyContestScript::PlayAnimationStart() {
    auto* view = _weeklyContestPopup.Get();
    if (!view) return;
    if (Helper::NeedShowRankUpAni()) {
        _playUpIndex = Helper::GetPlayerRank() - 1;
        view->SetItemAnimStart(_playUpIndex);
    } else {
        // No row has index -1, so no top cell is left waiting in its start pose.
        view->SetItemAnimStart(-1);
    }
}

// The common refresh. Without a network it stops after switching the panels, and the view keeps
// its last list.
void TeamRankWeeklyContestScript::UpdateListPrefab() {
    if (!UpdateShowState()) return;
    UpdateShowType();
    // The items go in before the scroll and the start pose, as both of those pick a row by its
    // index in the new list.
    UpdateItemList();
    ScrollToCurrentIndex();
    PlayAnimationStart();
}

void TeamRankWeeklyContestScript::CreateListPrefab() {
    if (!_registered || !weeklyRoot) return;
    // The routine gets a Ref, since it runs across waits in which this script may be destroyed.
    QxFramework::CoroutineUtil::StartCoroutine(OpenWeeklyTab(engine::Ref<TeamRankWeeklyContestScript>(this)));
}

// Called from the open callback with a view that is not null. Storing it here is what lets SetKey
// and the row calls take effect.
void TeamRankWeeklyContestScript::Opened(ArtWeeklyContestPopup* view) {
    _weeklyContestPopup = engine::Ref<ArtWeeklyContestPopup>(view);
    auto* object = view->GetGameObject();
    object->SetParent(weeklyRoot.Get());
    object->GetTransform()->localPosition = {};
    // For a rect the anchored position is set last, so the view ends at its anchor whatever the
    // local position gave.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()))
        rect->SetAnchoredPosition({0, 0});
    if (!Corvane::Home::TabBarConfig::IsTabBar()) NotTabBarWeeklyContestChange(*object);
}

// Adapts the view for a home screen without the tab bar: it sorts on a layer of its own, and the
// bottom bar moves to its lower place. A part that is not found is skipped.
void TeamRankWeeklyContestScript::NotTabBarWeeklyContestChange(engine::GameObject& view) {
    auto* group = view.GetComponent<engine::ui::Canvas>();
    if (!group) group = view.AddComponent<engine::ui::Canvas>();
    group->SetOverrideSorting(true);
    group->SetSortingLayerName(NoTabBarLayer);
    group->SetSortingOrder(NoTabBarSortingOrder);
    const int layer = engine::ui::Canvas::SortingLayerValue(NoTabBarLayer);
    // The buttons carry a sorting layer of their own and would not follow the canvas, so each one
    // is given the layer's value.
    for (auto* button : view.GetComponentsInChildren<ArtCore::ArtCommonButton>(true))
        button->SetSortingLayer(layer);
    engine::GameObject* list = view.FindChild("WeeklyList");
    auto* contest =
        list ? list->GetComponent<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup>() : nullptr;
    // The contest behaviour is looked for on the list object first and on the view's root after
    // that.
    if (!contest)
        contest = view.GetComponent<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup>();
    if (contest) contest->BottomLayoutPosition = {0, NoTabBarBottomY, 0};
    engine::GameObject* finish = list ? list->FindChild("finish") : nullptr;
    if (auto* layout = finish ? finish->GetComponent<Infrastructure::Layout::AutoLayout>() : nullptr)
        layout->SetBottomOffsetState(false);
}

// Opens the view and then serves its actions for as long as it lives. `self` is a Ref taken by
// value and is tested again after each wait, as the script can be destroyed while the routine is
// suspended.
engine::Routine TeamRankWeeklyContestScript::OpenWeeklyTab(engine::Ref<TeamRankWeeklyContestScript> self) {
    constexpr const char* name = "ArtWeeklyContestPopup.Open";
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        ctx = NewOpenContext(name);
    } catch (...) {
        Basic::Log::LogManager::LogFatal(name, std::current_exception(), "Activity", "P1");
        co_return;
    }
    if (!self) co_return;
    // Stored before opening, because SetKey writes with this context and may be called as soon as
    // Opened has kept the view.
    self->_openContext = ctx;
    auto error = std::make_shared<std::exception_ptr>();
    engine::Routine opening = ArtActivityWeeklyContest::Open::WeeklyContestTab(
        ctx, Logic::Object(Logic::Dictionary{}),
        [self, error](ArtWeeklyContestPopup* view, std::exception_ptr e) {
            *error = std::move(e);
            // If the script went away during the load, the view is not attached to anything here.
            if (view && self) self->Opened(view);
        });
    co_yield std::move(opening);
    if (*error) {
        Basic::Log::LogManager::LogFatal(name, *error, "Activity", "P1");
        co_return;
    }
    if (!self || !self->_weeklyContestPopup) co_return;
    engine::Ref<ArtWeeklyContestPopup> view = self->_weeklyContestPopup;
    self->SetKey(view->Scheme().title, Logic::Object(Text(151804, "Vov Ad Avivi Vir")));
    // The top style goes in before the items, since the first three players are shown in the top
    // view of that style.
    self->SetKey(view->Scheme().topItemType,
                 Logic::Object(WeeklyContestConfigHelper::GetWeeklyTopShowType()));
    self->SetKey(view->Scheme().needAnimation, Logic::Object(WeeklyContestConfigHelper::NeedPlayAnimation()));
    self->UpdateShowType();
    self->UpdateItemList();

    auto observer = view->On({&Contest::actionOnClickBox, &Contest::actionOnClickTeam,
                              &Contest::actionOnClickIntroButton, &Contest::actionOnClickFinishButton});
    // Declared outside the loop, so one lease spans all the waits and ends with the routine.
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        // Made anew for each wait and null at first, so a wait that ends without an action cannot
        // be taken for the previous key.
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        const ArtCore::IArtKey<>* key = *arrived;
        // No key: the view has closed.
        if (!key || !self || !view) co_return;
        // Keys are compared by address, so these must be the same static objects that were passed
        // to On.
        if (key == &Contest::actionOnClickBox) {
            // A tap whose parameter cannot be read is dropped and the loop waits for the next one.
            if (auto index = ActionIndex(observer->GetValue(), "rewardIndex")) self->OnClickBox(*index);
        } else if (key == &Contest::actionOnClickTeam) {
            if (auto index = ActionIndex(observer->GetValue(), "teamIndex")) self->OnClickTeam(*index);
        } else if (key == &Contest::actionOnClickIntroButton) {
            // The intro runs as a routine of its own, so this loop goes on taking actions while it
            // is open.
            OpenIntro(nullptr);
        } else if (key == &Contest::actionOnClickFinishButton) {
            self->OnClickFinishButton();
        }
    }
}

// Claims the current reward if one is waiting, moves the contest on and brings in the next list.
// With a reward the list follows its tip; otherwise it comes at once.
void TeamRankWeeklyContestScript::OnClickFinishButton() {
    auto system = System();
    // `_claiming` is set below and covers the time until AfterClaim ends the claim, so a second
    // tap in between cannot grant the reward twice.
    if (!system || _claiming) return;
    auto& task = system->GetRankTask();
    auto& entry = task.GetCurrentRankRewards();
    const bool waiting = entry.GetTaskRewardState() == Rules::Enums::TaskRewardState::Available &&
                         HasReward(entry.GetTaskReward());
    // Kept before the claim moves the entry on.
    const ServerData::Model::Reward2 reward = entry.GetTaskReward();
    // Also read before the claim, so the tip rises from the row the player held when tapping.
    const std::int32_t row = Helper::GetPlayerRank() - 1;
    _claiming = true;
    // The assets are granted only for a waiting reward, while "claim_reward" is sent in both
    // cases. A tap on "Continue" therefore moves the contest on without granting anything.
    if (waiting) {
        ActionCollection::TryDoAction(
            "gain_assets", {Logic::Object(ServerData::Helper::RewardHelper::ConvertRewardToStr(reward)),
                            Logic::Object(std::string(RewardSource))});
    }
    ActionCollection::TryDoAction(
        "claim_reward", {Logic::Object(ActivityId), Logic::Object(task.GetTaskId()), Logic::Object(0)});
    // The mask's own limit only guards a tip that never finishes; the claim hides it 2 s after.
    auto hide =
        Infrastructure::Layout::FullScreenClickMask::Instance()->ShowAutoHideMask(ClaimMaskLimitSeconds);
    engine::Ref<TeamRankWeeklyContestScript> self(this);
    // The second half of the claim, run after the tip or directly. It owns copies of `self` and
    // `hide`, because it can run long after this method has returned.
    auto next = [self, hide] {
        if (!self) {
            // AfterClaim cannot be started without the script, so the mask is taken away here.
            if (hide) hide();
            return;
        }
        self->StartRoutine(AfterClaim(self, hide));
        // The result is not used: the next list is written even if the network has gone in the
        // meantime.
        self->UpdateShowState();
        self->UpdateShowType();
        if (auto* view = self->_weeklyContestPopup.Get())
            self->SetKey(view->Scheme().nextItems, Logic::Object::Make<std::vector<WeeklyItem>>(Items()));
    };
    auto* box = _weeklyContestPopup ? _weeklyContestPopup->GetItemRewardPosition(row) : nullptr;
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    if (waiting && box && shows) {
        // The tip rises from the place's box before the new list comes in.
        if (shows->ShowTip(box->GetTransform(), reward, {0, 1.2f, 0}, next)) ++_tipsShown;
        // From here `next` belongs to the tip; returning keeps it from being run a second time
        // below.
        return;
    }
    next();
}

// Shows what a place's box holds. The index is a rank from 1, or -1 for the current player: rank 2
// reads rewards[1] and anchors the bubble at view row 1.
void TeamRankWeeklyContestScript::OnClickBox(std::int32_t rewardIndex) {
    auto system = System();
    auto* view = _weeklyContestPopup.Get();
    if (!system || !view) return;
    const std::int32_t rank = rewardIndex == -1 ? Helper::GetPlayerRank() : rewardIndex;
    const auto rewards = system->GetRankTask().GetRankRewards();
    // Also drops a player's rank of 0 or one beyond the last reward, so a place without a reward
    // entry shows nothing.
    if (rank < 1 || rank > static_cast<std::int32_t>(rewards.size())) return;
    auto* entry = rewards[static_cast<std::size_t>(rank - 1)];
    auto* box = view->GetItemRewardPosition(rank - 1);
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    if (!entry || !HasReward(entry->GetTaskReward()) || !box || !shows) return;
    if (shows->ShowBubble(box->GetTransform(), entry->GetTaskReward())) ++_bubblesShown;
}

// Shows the team bubble at a row's logo, with the same reading of ranks and -1 as OnClickBox, but
// bounded by the number of players. Players without a team name get no bubble.
void TeamRankWeeklyContestScript::OnClickTeam(std::int32_t teamIndex) {
    auto system = System();
    auto* view = _weeklyContestPopup.Get();
    if (!system || !view) return;
    const std::int32_t rank = teamIndex == -1 ? Helper::GetPlayerRank() : teamIndex;
    const auto players = system->GetAllPlayers();
    if (rank < 1 || rank > static_cast<std::int32_t>(players.size())) return;
    // Refers into the local `players`, which has to stay in scope until the bubble's parameters
    // are made.
    const auto& player = players[static_cast<std::size_t>(rank - 1)];
    if (!player || player->GetTeamName().empty()) return;
    auto* logo = view->GetItemLogoPosition(rank - 1);
    if (!logo) return;
    auto param = std::make_shared<ArtCore::ArtTeamBubbleParam>(player->GetTeamId(), logo->GetTransform(),
                                                               view->GetItemLogoCollider(rank - 1));
    try {
        Infrastructure::Bubble::BubbleManager::Instance().ShowBubble(param);
        // Reached only when ShowBubble did not throw, so a failed bubble is not counted.
        ++_teamBubblesShown;
    } catch (const std::exception&) {
        // A bubble that cannot be made is the bubble's fault, not the tapped row's.
        Basic::Log::LogManager::LogFatal("ShowBubble fail BubbleViewTeam", std::current_exception(), "Bubble",
                                         "P2");
    }
}

void TeamRankWeeklyContestScript::OpenIntro(std::function<void()> openFinishCb) {
    QxFramework::CoroutineUtil::StartCoroutine(OpenIntroSteps(std::move(openFinishCb)));
}

// Registers the view's behaviours, the contest view and the intro, and then this script with the
// loader that fills its references from the asset.
void RegisterTeamRankWeeklyContestScript() {
    using engine::view::ComponentFields;
    ArtActivityWeeklyContest::RegisterArtActivityWeeklyContest();
    ArtActivityWeeklyContest::RegisterWeeklyContestPopup();
    ArtActivityWeeklyContest::RegisterWeeklyContestIntro();
    engine::view::ComponentRegistry::Register<TeamRankWeeklyContestScript>(
        "TeamRankWeeklyContestScript", [](engine::Component& c, const ComponentFields& f) {
            auto& script = static_cast<TeamRankWeeklyContestScript&>(c);
            // The names have to match the fields in the view asset. The methods test these
            // references before use: a missing panel, tip or timer is passed over, while without
            // weeklyRoot the contest view is not opened at all.
            auto object = [&f](const char* name) {
                return engine::Ref<engine::GameObject>(f.RefObject(name));
            };
            script.weeklyRoot = object("weeklyRoot");
            script.activityTimer = object("activityTimer");
            script.activityList = object("activityList");
            script.activityNoWifi = object("activityNoWifi");
            script.activityTipParent = object("activityTipParent");
            script.activityTip = f.RefAs<engine::ui::Text>("activityTip");
            script.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            script.rankScript = f.RefAs<Teams::TeamRankScript>("rankScript");
            script.rootScript = f.RefAs<Teams::TeamRankSwitchScript>("rootScript");
        });
}

}  // namespace Corvane::Activity::Systems::WeeklyContest
