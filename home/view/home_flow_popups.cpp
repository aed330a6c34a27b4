/*
 * Supplies the home page-show flow with its popup items, each a check that says whether the item
 * is due and a show function that must call its completion for the flow to go on.
 * RegisterFlowItems hands these pairs to the flow manager under their names. State can change
 * between check and show, so the main story and guide items test it again and complete at once
 * when nothing is left to show. Completions are wrapped by Once, because a close, a timer and an
 * error path may all reach the same one. RegisterHomePopupViews separately connects the home
 * popups to the life manager and the settings screen.
 */
#include "home/view/home_flow_popups.h"

#include <exception>
#include <memory>
#include <utility>

#include "activities/core/weekly_contest_icon_helper.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/ui/canvas.h"
#include "engine/waits.h"
#include "home/bubbles/text_bubble.h"
#include "home/bubbles/text_bubble_popup.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/life_clock.h"
#include "home/popups/small_home_popups.h"
#include "home/reward/story_reward_popup_helper.h"
#include "home/view/bottom_view_type2.h"
#include "home/view/disk_utils.h"
#include "home/view/home_view_home_show.h"
#include "home/view/life_recover_manager.h"
#include "level/bonus/bonus_manager.h"
#include "play/guides/strong_guide_popup_main_story.h"
#include "state/config/client_config.h"
#include "story/story_data_manager.h"
#include "story/story_view_service.h"
#include "teams/team_services.h"
#include "teams/views/team_tab_mark_leaderboard.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View {

namespace {

using FlowChance::FlowChanceConst;
using FlowChance::FlowChanceManager;

constexpr const char* ShowTeamGuildPopupName = "ShowTeamGuildPopup";

// Lives as long as the process, not the page, so coming back to the home page does not repeat a
// settled storage check.
bool diskFullPopped = false;

// Calls `complete` once, whichever path gets there first.
std::function<void()> Once(std::function<void()> complete) {
    // The callback sits behind a shared pointer because std::function is copied freely: all copies
    // of the wrapper then share one pending call, and using one empties the others.
    auto pending = std::make_shared<std::function<void()>>(std::move(complete));
    return [pending] {
        if (!*pending) return;
        // Taken out and cleared before the call, so a completion that reaches this wrapper again
        // finds nothing to run. An empty callback is simply skipped.
        auto call = std::move(*pending);
        *pending = nullptr;
        call();
    };
}

// After the mask's short hold, so a tap of the page below cannot land in the opening popup.
engine::Routine OpenStoryReward(std::shared_ptr<Home::BonusSystem::IBonusInfo> bonus, bool isActivityReward,
                                std::function<void()> done) {
    co_yield engine::WaitSeconds(HomeFlowPopups::MainStoryMaskSeconds);
    // Only a BonusInfo carries a reward string; any other kind of bonus opens the popup with an
    // empty text.
    const auto* info = dynamic_cast<const Home::BonusSystem::BonusInfo*>(bonus.get());
    const std::string rewardText = info ? info->GetBonusStr() : std::string();
    // The capture keeps the bonus alive until the popup claims it, which may be long after this
    // routine has ended.
    auto onClaim = [bonus] { Home::BonusSystem::BonusManager::Instance().ClaimBonus(bonus); };
    // The story list after a finished scene belongs to the story, which is not built yet: with
    // no scene there is nothing more to show.
    auto onEnd = [done] { done(); };
    try {
        if (isActivityReward)
            Popup::StoryRewardPopupHelper::ShowActivityStoryReward(onEnd, onClaim, rewardText, {});
        else
            Popup::StoryRewardPopupHelper::PlayGetMainStoryReward(onEnd, onClaim, rewardText, {}, {});
    } catch (...) {
        engine::Debug::LogError("the story reward did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
        // The flow waits on this call, so a popup that throws must still complete. It does no harm
        // if onEnd has already run, since the caller passes a callback wrapped by Once.
        done();
    }
}

}  // namespace

bool HomeFlowPopups::CanShowDiskFullPopup() {
    if (diskFullPopped) return false;
    const std::int32_t freeMb = DiskUtils::GetAvailableSpace();
    const std::int32_t limit = Config::ClientConfig::GameIntValue("disk_full_limit", 0);
    // With a limit of 200, 150 MB free shows the warning, while 200 MB or a negative reading does
    // not. A limit of 0, the default, turns the warning off, and that no also settles the check
    // for the rest of the process.
    const bool show = limit > 0 && freeMb >= 0 && freeMb < limit;
    // A yes is used up only by the warning itself: the flow may ask and then not run the item.
    if (!show) diskFullPopped = true;
    return show;
}

void HomeFlowPopups::DoShowDiskFullPopup(std::function<void()> complete) {
    // Set before the popup is pushed, so a warning that fails to open also counts as used and is
    // not tried again in the next flow.
    diskFullPopped = true;
    auto done = Once(std::move(complete));
    try {
        // The free space is read again here, so the popup may show a slightly different figure
        // from the one that passed the check.
        Popup::PopupManager::Instance().Push<Popup::DiskFullPopup>(
            std::make_shared<Popup::DiskFullPopupParam>(DiskUtils::GetAvailableSpace()), done);
        return;
    } catch (...) {
        engine::Debug::LogError("DiskFullPopup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    done();
}

bool HomeFlowPopups::CanShowMainStoryReward() {
    // ShowMainStoryReward looks the bonus up with the same two keys; change them together, or the
    // check and the popup will disagree.
    return BonusSystem::BonusManager::Instance().GetPreparedBonus(FlowChanceConst::ShowMainStoryReward,
                                                                  FlowChanceConst::HomePageShow) != nullptr;
}

void HomeFlowPopups::ShowMainStoryReward(std::function<void()> complete) {
    auto done = Once(std::move(complete));
    auto bonus = BonusSystem::BonusManager::Instance().GetPreparedBonus(FlowChanceConst::ShowMainStoryReward,
                                                                        FlowChanceConst::HomePageShow);
    // Claimed elsewhere since the flow asked.
    if (!bonus) {
        done();
        return;
    }
    // Read now, because the bonus is moved into the routine below.
    const bool isActivityReward = bonus->ExtraInfo().count(StoryActivityRewardKey) != 0;
    // The mask stays up for the same time that OpenStoryReward waits, so keep both on this
    // constant.
    Infrastructure::Layout::FullScreenClickMask::Instance()->ShowAutoHideMask(MainStoryMaskSeconds);
    auto routine = OpenStoryReward(std::move(bonus), isActivityReward, std::move(done));
    QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

namespace {

// The story is open, its current scene has been drawn and the player has entered no scene yet;
// the guide's own finished mark stands for a story button that was used.
bool StoryGuideDue() {
    // The cheap tests come first: a closed story or a finished guide ends the question before any
    // scene data is read.
    if (!TileStory::StoryViewService::StoryIsOpen() ||
        MainStory::StrongGuidePopupMainStory::IsGuideFinished())
        return false;
    auto& story = TileStory::StoryDataManager::Instance();
    auto scene = story.currentSceneData();
    if (!scene || !scene->isSceneShown) return false;
    // One entered scene is enough to say no, even if it is not the current one. Null entries are
    // skipped.
    for (const auto& any : story.GetAllScenes())
        if (any && any->IsSceneEntered()) return false;
    return true;
}

}  // namespace

bool HomeFlowPopups::CanShowTownStrongGuidePopup() {
    return Config::ClientConfig::GameIntValue("story_home_guide_type", 0) != 0 && StoryGuideDue();
}

void HomeFlowPopups::ShowTownStrongGuidePopup(std::function<void()> complete) {
    auto done = Once(std::move(complete));
    auto* home = HomeView_HomeShow::Current();
    // The guide's condition is tested again before the copy is made, so no copy exists to clean up
    // when the answer is no. Once made, the copy belongs to this function, which destroys it on
    // close or on failure.
    engine::GameObject* copy = home && home->bottomViewType2 && StoryGuideDue()
                                   ? home->bottomViewType2->CopyStoryButtonTransform()
                                   : nullptr;
    if (!copy) {
        done();
        return;
    }
    MainStory::StoryBeginnerGuideUiInput input;
    input.Target = copy->GetTransform();
    // The guide may outlive the page, so the abort goes through a reference that is tested first.
    engine::Ref<HomeView_HomeShow> page = home;
    input.AbortHomeFlow = [page] {
        if (page) page->AbortPageShowFlow();
    };
    // Type 0 never passes the check, type 2 makes the shadow not clickable, and any other value
    // leaves it clickable.
    input.IsShadowCanClick = Config::ClientConfig::GameIntValue("story_home_guide_type", 0) != 2;
    engine::Ref<engine::GameObject> copyRef = copy;
    try {
        MainStory::StrongGuidePopupMainStory::Push(std::move(input), [done, copyRef] {
            // The flow goes on before the copied button is destroyed.
            done();
            if (copyRef) engine::GameObject::Destroy(copyRef.Get());
        });
    } catch (...) {
        engine::Debug::LogError("the story guide did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
        // Push may have closed the guide before it threw. The reference test and the Once wrapper
        // keep the copy from being destroyed twice and the flow from completing twice.
        if (copyRef) engine::GameObject::Destroy(copyRef.Get());
        done();
    }
}

bool HomeFlowPopups::CanShowWeeklyTip() {
    using Activities::WeeklyContest::WeeklyContestIconHelper;
    // With the contest's tab switched off, neither tip is considered.
    return WeeklyContestIconHelper::GetWeeklyContestTabSwitch() &&
           (WeeklyContestIconHelper::NeedShowUpTip() || WeeklyContestIconHelper::NeedShowDownTip());
}

namespace {

// The tip's bubble: the page's template, with its popup behaviour added when the art has none.
ArtTile::ArtBubble::Bubble::TextBubblePopup* MakeTipBubble(const HomeView_HomeShow* home,
                                                           engine::GameObject* parent) {
    using ArtTile::ArtBubble::Bubble::TextBubblePopup;
    if (!home || !home->textBubblePopup) return nullptr;
    // Made as a child of the given parent, so it is destroyed together with the leaderboard mark
    // it points at.
    engine::GameObject* root = home->textBubblePopup.Instantiate(parent);
    if (!root) return nullptr;
    auto* popup = root->GetComponent<TextBubblePopup>();
    if (!popup) {
        popup = root->AddComponent<TextBubblePopup>();
        // A behaviour added here has no body set, so it is looked up among the children of the
        // copy.
        popup->bubble = root->GetComponentInChildren<ArtTile::ArtBubble::Bubble::TextBubbleBodyView>(true);
    }
    return popup;
}

// A bubble destroyed with its tab still lets the flow go on.
engine::Routine CloseTipLater(engine::Ref<ArtTile::ArtBubble::Bubble::TextBubblePopup> bubble,
                              std::function<void()> done) {
    co_yield engine::WaitSeconds(HomeFlowPopups::WeeklyTipSeconds);
    // Closing through the bubble runs its own close callback, which does the clean-up as well as
    // completing the flow. Only when the bubble is gone is the completion called directly.
    if (bubble)
        bubble->OnClickClose();
    else
        done();
}

}  // namespace

void HomeFlowPopups::DoShowWeeklyTip(std::function<void()> complete) {
    using Activities::WeeklyContest::WeeklyContestIconHelper;
    using ArtTile::ArtBubble::Bubble::TextBubblePopup;
    // The close callback and the timer both hold this wrapper, so the flow moves on once whichever
    // comes first.
    auto done = Once(std::move(complete));
    auto* mark = Teams::TeamTabMarkLeaderboard::Instance();
    if (!mark) {
        done();
        return;
    }
    auto* home = HomeView_HomeShow::Current();
    TextBubblePopup* bubble = nullptr;
    try {
        bubble = MakeTipBubble(home, mark->GetGameObject());
    } catch (...) {
        engine::Debug::LogError("the weekly contest tip did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    // Reached with null when there is no page, no template or no copy, and also after the logged
    // exception.
    if (!bubble) {
        done();
        return;
    }
    engine::Ref<TextBubblePopup> bubbleRef = bubble;
    engine::Ref<Corvane::UI::UiSectionManager> sections =
        home ? home->GetGameObject()->GetComponentInChildren<Corvane::UI::UiSectionManager>() : nullptr;
    // Filled only when a section manager is found. The close callback holds the same pointer and
    // tests the manager before using the token, so an unset token is not passed to Remove.
    auto token = std::make_shared<engine::Signal<int, std::string>::Token>();
    if (sections)
        *token = sections->OnSelectIndexWillChange.Add([bubbleRef](int, const std::string&) {
            // The close destroys the bubble.
            if (bubbleRef) bubbleRef->OnClickClose();
        });
    // In tab bar mode the bubble may reach the screen's edge, and style 3 alone changes the arrow
    // height. Otherwise the bubble gets its own canvas with overridden sorting, so its drawing
    // order comes from the "Ui" layer and not from the mark it hangs under.
    if (TabBarConfig::IsTabBar()) {
        bubble->SetMinEdgeDistance(0);
        if (TabBarConfig::TabBarStyle() == 3) bubble->SetBubbleArrowHeight(WeeklyTipArrowHeight);
    } else {
        auto* canvas = bubble->GetGameObject()->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = bubble->GetGameObject()->AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("Ui");
        canvas->SetSortingOrder(0);
    }
    auto closeCb = [done, bubbleRef, sections, token] {
        WeeklyContestIconHelper::ResetLastTipRank();
        // The flow goes on first, so anything it runs at once still finds the listener and the
        // bubble in place.
        done();
        if (sections) sections->OnSelectIndexWillChange.Remove(*token);
        // The tab's mark may have taken the bubble with it, hence the test.
        if (bubbleRef) engine::GameObject::Destroy(bubbleRef->GetGameObject());
    };
    bubble->Show(WeeklyContestIconHelper::GetShowTipString(),
                 ArtCore::WorldSpace::Position(mark->GetTransform()), closeCb);
    // Started after Show, so the seconds count from when the bubble appears. The routine gets the
    // completion too, for the case where the bubble no longer exists to close itself.
    QxFramework::CoroutineUtil::StartCoroutine(CloseTipLater(bubbleRef, done));
}

bool HomeFlowPopups::CanShowTeamGuildPopup() {
    return Teams::TeamServices::Guide()->CanGuide();
}

void HomeFlowPopups::ShowTeamGuildPopup(std::function<void()> complete) {
    // The guide service decides when to call back; the wrapper turns repeated calls into one.
    Teams::TeamServices::Guide()->DoGuide(Once(std::move(complete)));
}

void HomeFlowPopups::RegisterFlowItems() {
    // The items are static functions and hold no page. Those that need one look up the current
    // page when they run, so the registration does not depend on a particular page staying alive.
    auto& flows = FlowChanceManager::Instance();
    flows.RegisterFlowItem(FlowChanceConst::ShowMainStoryReward, &HomeFlowPopups::ShowMainStoryReward,
                           &HomeFlowPopups::CanShowMainStoryReward, true);
    flows.RegisterFlowItem(ShowTownStrongGuidePopupName, &HomeFlowPopups::ShowTownStrongGuidePopup,
                           &HomeFlowPopups::CanShowTownStrongGuidePopup, true);
    flows.RegisterFlowItem(ShowWeeklyContestTipsName, &HomeFlowPopups::DoShowWeeklyTip,
                           &HomeFlowPopups::CanShowWeeklyTip, true);
    flows.RegisterFlowItem(FlowChanceConst::ShowDiskFullPopup, &HomeFlowPopups::DoShowDiskFullPopup,
                           &HomeFlowPopups::CanShowDiskFullPopup, true);
    flows.RegisterFlowItem(ShowTeamGuildPopupName, &HomeFlowPopups::ShowTeamGuildPopup,
                           &HomeFlowPopups::CanShowTeamGuildPopup, true);
}

void HomeFlowPopups::ResetForTests() {
    diskFullPopped = false;
}

void RegisterHomePopupViews() {
    Popup::RegisterHomePopupComponents();
    Popup::DiskFullPopup::SetSettingsOpener(&DiskUtils::GotoSettings);
    // Each hook that needs the manager's instance looks it up when called, so installing the clock
    // does not require a manager to exist yet. With none, adding or removing a listener and asking
    // for a sync do nothing.
    Popup::LifeClock::Install(Popup::LifeClockHooks{[] { return LifeRecoverMananger::GetLifeShowString(); },
                                                    [](const core::Delegate<void()>& listener) {
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            manager->OnRefresh.push_back(listener);
                                                    },
                                                    [](const core::Delegate<void()>& listener) {
                                                        // The listener passed here must match the one that
                                                        // was added, or it stays in the refresh list.
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            RemoveRefresh(manager->OnRefresh, listener);
                                                    },
                                                    [] {
                                                        if (auto* manager = LifeRecoverMananger::Instance())
                                                            manager->SyncServer();
                                                    }});
}

}  // namespace Corvane::Home::View
