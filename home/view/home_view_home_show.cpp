/*
 * Runs the home page: it slides the bars in and out, works through the rewards and popups due when
 * the page shows, and turns taps into acts and events. Start hooks the page up, and a frame later
 * DelayedStart prepares the views and sets started_. Entering a level or the story aborts the flow
 * and hides the bars; coming back shows them and then runs the flow. Work that finishes late
 * checks isHomeShow_ to see whether the page is still shown, and flowRun_ to see whether its flow
 * is still the current one.
 */
#include "home/view/home_view_home_show.h"

#include <exception>
#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/popups/home_setting_popup.h"
#include "home/survey/user_survey_flow.h"
#include "home/view/bottom_view_type2.h"
#include "home/view/home_flow_popups.h"
#include "home/view/home_top_bar.h"
#include "home/view/home_view_helper.h"
#include "home/view/story_controller.h"
#include "home/view/top_view.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "level/bonus/bonus_info.h"
#include "level/bonus/bonus_manager.h"
#include "level/session/level_manager.h"
#include "modules/tile_acts/view_acts.h"
#include "remote_config/account/acc_sys.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/asset_enum.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/scroll/ui_section_manager.h"

namespace Corvane::Home::View {

namespace {

using engine::tween::Ease;
using FlowChance::FlowChanceConst;
using FlowChance::FlowChanceManager;
using Infrastructure::Flow::FlowExecutor;
using Infrastructure::Layout::FullScreenClickMask;

FullScreenClickMask& Mask() {
    return *FullScreenClickMask::Instance();
}

// Returned by value, because the fallback name belongs to a temporary ProductConfig that is gone
// once the function returns.
std::string CorePlayControllerName() {
    try {
        return Basic::Infrastructure::InfrastructureConfigMgr::Instance()
            .ProductConfig()
            .corePlayControllerName;
    } catch (const std::logic_error&) {
        // Product settings not read yet: the shipped name.
        return Basic::Infrastructure::ProductConfig{}.corePlayControllerName;
    }
}

// The interface type itself is not a component, so the cast crosses over to the component side of
// the same object. The Ref can then be tested later; an object that is no component gives an empty
// one.
template <class T>
engine::Ref<engine::Component> AsRef(T* member) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(member));
}

}  // namespace

// Each name serves twice: it is the flow item's name and the key under which BonusManager holds
// the prepared reward.
const std::vector<std::string>& HomeView_HomeShow::FlowItemNames() {
    static const std::vector<std::string> names{FlowChanceConst::ShowLevelFinishReward,
                                                FlowChanceConst::ShowMiniGameReward};
    return names;
}

namespace {
engine::Ref<HomeView_HomeShow>& CurrentHome() {
    static auto* current = new engine::Ref<HomeView_HomeShow>();  // never destroyed at exit
    return *current;
}
}  // namespace

// Null before a home page has started and after the current one is destroyed, so callers have to
// check it.
HomeView_HomeShow* HomeView_HomeShow::Current() {
    return CurrentHome().Get();
}

void HomeView_HomeShow::Start() {
    CurrentHome() = engine::Ref<HomeView_HomeShow>(this);
    // A second finger would reach the bars and the play button while the first one's tap runs.
    engine::ui::EventSystem::SetMultiTouchEnabled(false);
    RegisterFlowItems();
    homeAnims_.clear();
    // This order is the order in which the members are animated. The entrance has to stay last,
    // because HomeAnims puts the tab bar in just before it. A member that cannot slide is left
    // out.
    for (engine::Component* member :
         {topView.Get(), static_cast<engine::Component*>(bottomViewType2.Get()), activityEntrance.Get()})
        if (member && dynamic_cast<IHomeAnim*>(member)) homeAnims_.emplace_back(member);
    AttachCorePlayController();
    StartRoutine(DelayedStart(this));
    // After server data replaced the local state, the page shows the new numbers.
    ::AccSys::AccSys::Instance().AddDurnelUiSyncAction({this, &HomeView_HomeShow::RefreshHomeView});

    Basic::EventBus::EventBus::AddListener(HomeViewShowNextLevel,
                                           {this, &HomeView_HomeShow::OnShowNextLevel});
    Basic::EventBus::EventBus::AddListener(MiniGameSkippedEvent, {this, &HomeView_HomeShow::OnRefreshEvent});
    Basic::EventBus::EventBus::AddListener(AssetCollectAnimEndEvent,
                                           {this, &HomeView_HomeShow::OnRefreshEvent});
    if (auto* engine = engine::Engine::Current())
        sceneUnloadedToken_ = engine->Scenes().sceneUnloaded.Add(
            [self = engine::Ref<HomeView_HomeShow>(this)](engine::Scene& scene) {
                if (self) self->OnSceneUnloaded(scene);
            });

    auto* bus = Zur::IZurActService::GetInstance();
    // This return skips the rest of Start, so a hook that does not need the act service belongs
    // above it.
    if (!bus) return;
    engine::Ref<HomeView_HomeShow> self = this;
    cancelActList_.push_back(bus->On<Zur::ActCorePlayWillEnter>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ActCorePlayWillEnter&) {
            return AbortAndHide(self);
        }));
    cancelActList_.push_back(bus->On<Zur::ActStoryWillEnter>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ActStoryWillEnter&) {
            return AbortAndHide(self);
        }));
    cancelActList_.push_back(
        bus->On<Zur::ActStoryDidExit>([self](std::shared_ptr<Zur::IZurContext>, const std::string&,
                                             const Zur::ActStoryDidExit&) { return RefreshAndShow(self); }));
}

// The configured name has to be one that was registered, such as TileCorePlayController. With an
// unknown name the error is logged and the page starts without a level-entry controller.
void HomeView_HomeShow::AttachCorePlayController() {
    const std::string name = CorePlayControllerName();
    const auto* type = engine::view::ComponentRegistry::Find(name);
    if (!type) {
        Basic::Log::LogManager::LogFatal("CorePlayControllerName is not found: " + name, nullptr, "Home",
                                         "P0");
        return;
    }
    type->create(*GetGameObject());
}

// Takes a Ref, which is copied into the coroutine, so the test after the wait can tell whether the
// page was destroyed during that frame.
engine::Routine HomeView_HomeShow::DelayedStart(engine::Ref<HomeView_HomeShow> self) {
    co_yield engine::NextFrame;
    if (!self) co_return;
    self->InitView();
    self->RefreshHomeView();
    // Puts the bars in place at once. The tab bar is among the members too, but it has no bar
    // until Init below and is passed over.
    self->ShowHome(false, nullptr);

    engine::GameObject* homeCamera = nullptr;
    engine::GameObject* storyCamera = nullptr;
    if (auto* scene = self->GetGameObject()->GetScene()) {
        homeCamera = scene->FindRoot(HomeCameraName);
        storyCamera = scene->FindRoot(StoryCameraName);
    }
    // The page's first flow is not started in this routine; it is left to the story controller
    // through the second callback. Both callbacks test the page, as they may be called after it is
    // gone.
    auto* story = self->GetGameObject()->AddComponent<StoryController>();
    story->InitParam(
        homeCamera, storyCamera,
        [self](bool enable) {
            if (self) self->SetBgVisible(enable);
        },
        [self] {
            if (self) self->DoPageShowFlow();
        });
    self->tabBarController_.hiddenOffset = self->tabBarMoveOffset;
    self->tabBarController_.Init(
        self->GetGameObject()->GetComponentInChildren<Corvane::UI::UiSectionManager>());
    self->tabBarController_.ResetUiSectionView();
    // Set last: OnEnable and OnSceneUnloaded do nothing before this, so they cannot refresh views
    // that are not prepared yet.
    self->started_ = true;
}

// The first enable comes before Start and is left to DelayedStart. Later ones bring the bars back
// with the animation and run the flow.
void HomeView_HomeShow::OnEnable() {
    if (!started_) return;
    RuvelCoroutine::StartCoroutine(RefreshAndShow(this));
}

void HomeView_HomeShow::OnDisable() {
    AbortPageShowFlow();
    // Jumps to the hidden places without a slide, so the next enable has somewhere to slide the
    // bars in from.
    for (IHomeAnim* member : HomeAnims()) member->EndAnimation();
}

void HomeView_HomeShow::OnDestroy() {
    // Cleared only when it still points here. If a new home page has started before the old one is
    // destroyed, the reference already belongs to the new page and must stay.
    if (CurrentHome().Get() == this) CurrentHome() = {};
    if (auto* engine = engine::Engine::Current(); engine && sceneUnloadedToken_)
        engine->Scenes().sceneUnloaded.Remove(sceneUnloadedToken_);
    ::AccSys::AccSys::Instance().RemoveDurnelUiSyncAction({this, &HomeView_HomeShow::RefreshHomeView});
    // A listener is named by its object and method, so these pairs have to match the ones added in
    // Start.
    Basic::EventBus::EventBus::RemoveListener(HomeViewShowNextLevel,
                                              {this, &HomeView_HomeShow::OnShowNextLevel});
    Basic::EventBus::EventBus::RemoveListener(MiniGameSkippedEvent,
                                              {this, &HomeView_HomeShow::OnRefreshEvent});
    Basic::EventBus::EventBus::RemoveListener(AssetCollectAnimEndEvent,
                                              {this, &HomeView_HomeShow::OnRefreshEvent});
    for (auto& cancel : cancelActList_)
        if (cancel) cancel();
    cancelActList_.clear();
}

// Used on a later enable and after the story. It ends once the show animation is over, and the
// flow starts only then, so no popup opens over moving bars.
engine::Routine HomeView_HomeShow::RefreshAndShow(engine::Ref<HomeView_HomeShow> self) {
    if (!self) co_return;
    self->RefreshHomeView();
    // Shared with the callback, so the flag stays valid whichever of the two goes away first.
    auto finished = std::make_shared<bool>(false);
    self->ShowHome(true, [finished] { *finished = true; });
    // Back from a level or the story, the page opens on the home tab.
    self->tabBarController_.ResetUiSectionView();
    while (!*finished) co_yield engine::NextFrame;
    // Asked again after the wait, during which the page may have been hidden or destroyed. With a
    // popup open the flow is not started.
    if (self && self->isHomeShow_ && Popup::PopupManager::Instance().PopupCount() == 0)
        self->DoPageShowFlow();
}

// Ends when the bars have finished moving out, not when the hide begins. The flow is aborted
// first, so no further step starts while the page is leaving.
engine::Routine HomeView_HomeShow::AbortAndHide(engine::Ref<HomeView_HomeShow> self) {
    if (!self) co_return;
    self->AbortPageShowFlow();
    auto finished = std::make_shared<bool>(false);
    self->HideHome([finished] { *finished = true; });
    while (!*finished) co_yield engine::NextFrame;
}

// The action runs whether or not the page still exists, so it has to capture a Ref or shared state
// and not a bare pointer to the page.
engine::Routine HomeView_HomeShow::AfterSeconds(float seconds, std::function<void()> action) {
    co_yield engine::WaitSeconds(seconds);
    if (action) action();
}

// Without animation `finishCb` runs before this returns; with it, the callback comes from
// ShowTimeline. The flag is set first, as the timeline gives up when it finds the page hidden.
void HomeView_HomeShow::ShowHome(bool needAnim, std::function<void()> finishCb) {
    isHomeShow_ = true;
    if (!needAnim) {
        for (IHomeAnim* member : HomeAnims()) member->ResetAnimation();
        if (finishCb) finishCb();
        return;
    }
    Mask().Show();
    RuvelCoroutine::StartCoroutine(ShowTimeline(this, buttonMoveTime, std::move(finishCb)));
}

// On the shared host, so the mask's hide runs even when the page goes away meanwhile.
engine::Routine HomeView_HomeShow::ShowTimeline(engine::Ref<HomeView_HomeShow> self, float moveTime,
                                                std::function<void()> finishCb) {
    co_yield engine::WaitSeconds(0.2);
    // Taken down before the test below, so that leaving early cannot keep the mask from ShowHome
    // on the screen.
    Mask().Hide();
    // The callback runs on this path too; RefreshAndShow waits for it and would otherwise loop on.
    if (!self || !self->isHomeShow_) {
        if (finishCb) finishCb();
        co_return;
    }
    for (IHomeAnim* member : self->HomeAnims()) {
        const bool isEntrance =
            self->activityEntrance && dynamic_cast<IHomeAnim*>(self->activityEntrance.Get()) == member;
        if (isEntrance) {
            // The icons follow half a move later.
            engine::Ref<engine::Component> entrance = self->activityEntrance;
            // Holds a Ref to the component and casts again later, because the entrance may be
            // destroyed during the half move.
            RuvelCoroutine::StartCoroutine(AfterSeconds(moveTime * 0.5f, [entrance, moveTime] {
                if (auto* anim = dynamic_cast<IHomeAnim*>(entrance.Get()))
                    anim->ShowAnimation(moveTime, Ease::OutBack);
            }));
            continue;
        }
        member->ShowAnimation(moveTime, Ease::OutBack);
    }
    // Covers the late entrance as well. With a move of 0.4 s the bars take 0 to 0.4 and the
    // entrance 0.2 to 0.6, and 1.5 * 0.4 = 0.6.
    Mask().ShowAutoHideMask(1.5f * moveTime);
    co_yield engine::WaitSeconds(1.5 * moveTime);
    // Settles the members exactly on their shown places. It is skipped when a hide has begun
    // meanwhile, since it would pull the leaving bars back.
    if (self && self->isHomeShow_)
        for (IHomeAnim* member : self->HomeAnims()) member->ResetAnimation();
    if (finishCb) finishCb();
}

// The members wait half a move and then slide for a whole one. With buttonMoveTime at 0.4 they
// start at 0.2 and end at 0.6, which is when the mask ends and `onFinish` is due. Clearing the
// flag first stops a show that is still running.
void HomeView_HomeShow::HideHome(std::function<void()> onFinish) {
    isHomeShow_ = false;
    const float t = buttonMoveTime;
    Mask().ShowAutoHideMask(1.5f * t);
    for (IHomeAnim* member : HomeAnims()) member->HideAnimation(t, Ease::InBack, t * 0.5f);
    RuvelCoroutine::StartCoroutine(AfterSeconds(1.5f * t, std::move(onFinish)));
}

// Called after a server sync, on several events, at the end of a flow and on each return, so both
// updates must bear being repeated.
void HomeView_HomeShow::RefreshHomeView() {
    if (!bottomViewType2) return;
    bottomViewType2->UpdateState();
    bottomViewType2->UpdateIcon();
}

void HomeView_HomeShow::SetBgVisible(bool enable) {
    if (splash) splash->SetActive(enable);
}

// Adds click handlers, so it is meant to run once per page; DelayedStart is its one caller here. A
// second run would make one tap count twice.
void HomeView_HomeShow::InitView() {
    if (auto* top = TopBar()) top->InitView();
    if (bottomViewType2) {
        bottomViewType2->InitView();
        if (auto* play = bottomViewType2->playButton.Get()) {
            engine::Ref<HomeView_HomeShow> self = this;
            play->onClick.Add([self] {
                if (self) self->OnLevelButtonClick();
            });
        }
        // The story button belongs to this kind of bottom bar, not to the base type, hence the
        // cast. Its click sits on a Button on the same object as the view.
        if (auto* bar = dynamic_cast<BottomViewType2_HomeShow*>(bottomViewType2.Get());
            bar && bar->storyButtonView)
            if (auto* story = bar->storyButtonView->GetGameObject()->GetComponent<engine::ui::Button>()) {
                engine::Ref<HomeView_HomeShow> self = this;
                story->onClick.Add([self] {
                    if (self) self->OnStoryButtonClick();
                });
            }
    }
}

// The items go into a manager that outlives the page, so they capture a Ref. Starting a new page
// registers the same names again, bound to that page.
void HomeView_HomeShow::RegisterFlowItems() {
    UserSurvey::RegisterUserSurveyFlowItem();
    auto& flows = FlowChanceManager::Instance();
    engine::Ref<HomeView_HomeShow> self = this;
    for (const std::string& name : FlowItemNames()) {
        flows.RegisterFlowItem(
            name,
            [self, name](std::function<void()> complete) {
                // A step has to report back even without a page, or the flow would wait at it for
                // good.
                if (!self) {
                    if (complete) complete();
                    return;
                }
                self->ClaimFlowReward(name, std::move(complete));
            },
            [name] {
                // The step is due only while a reward is prepared under its name for the home
                // page.
                return BonusSystem::BonusManager::Instance().GetPreparedBonus(
                           name, FlowChanceConst::HomePageShow) != nullptr;
            },
            false);
    }
    HomeFlowPopups::RegisterFlowItems();
}

// Every path has to lead to `complete`, either directly or as the finish callback of the last
// fly-in, because the flow waits for it.
void HomeView_HomeShow::ClaimFlowReward(const std::string& flowName, std::function<void()> complete) {
    auto& bonuses = BonusSystem::BonusManager::Instance();
    auto bonus = bonuses.GetPreparedBonus(flowName, FlowChanceConst::HomePageShow);
    // The reward was there when the step was chosen, but it may have been claimed since.
    if (!bonus) {
        complete();
        return;
    }
    // Granted before any animation: the counters hold their numbers and count up with the fly-in.
    bonuses.ClaimBonus(bonus);
    std::int32_t coins = 0;
    std::int32_t stars = 0;
    // A bonus of another type leaves both counts at 0: it is still claimed above, but nothing
    // flies and the step completes at once.
    if (auto* info = dynamic_cast<BonusSystem::BonusInfo*>(bonus.get())) {
        coins = info->GetAssetCount(ServerData::Actions::ToInt(ServerData::Actions::AssetEnum::coin));
        stars = info->GetAssetCount(Level::LevelManager::Instance().LevelStarAsset());
    }
    IHomeTopBar* top = TopBar();
    if (!top || (coins <= 0 && stars <= 0)) {
        complete();
        return;
    }
    engine::Ref<HomeView_HomeShow> self = this;
    // Remembers which run this reward belongs to. If it is run 3 and the flow ends while the stars
    // fly, flowRun_ becomes 4 and the coins are not flown afterwards.
    const int run = flowRun_;
    // Serves as the finish callback of the stars, so the two fly-ins follow each other. With 3
    // stars and 50 coins the stars land first, then the coins fly, and their landing completes the
    // step; with 0 coins the stars' landing does.
    auto flyCoins = [self, coins, complete, run] {
        // The top bar is looked up again, as the page may be gone by the time the stars have
        // landed.
        IHomeTopBar* bar = self ? self->TopBar() : nullptr;
        if (coins <= 0 || !bar || self->flowRun_ != run) {
            complete();
            return;
        }
        ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtCore::ActType::TileHomeCoinAppear, {});
        bar->DoCoinOldClaimedAnimation(coins, complete);
    };
    if (stars > 0) {
        if (Top::TopView::IsNewHomepageFlyStarAnimation())
            top->DoStarNewFlyAnimation(stars, flyCoins);
        else
            top->DoStarOldFlyAnimation(stars, flyCoins);
    } else {
        flyCoins();
    }
}

void HomeView_HomeShow::DoPageShowFlow() {
    // The executor and the observer list are made on the first flow and kept. An observer added to
    // the page after that is not told about later flows.
    if (!pageShowFlowExecutor_) {
        homeFlowObservers_.clear();
        for (auto* observer : GetGameObject()->GetComponentsInChildren<IHomeFlowObserver>(true))
            if (auto ref = AsRef(observer)) homeFlowObservers_.push_back(ref);
        pageShowFlowExecutor_ = std::make_unique<FlowExecutor>();
        engine::Ref<HomeView_HomeShow> self = this;
        // The first action lets taps through by hiding the mask, the second blocks them by showing
        // it.
        pageShowFlowExecutor_->SetLogTag(FlowChanceConst::HomePageShow)
            .SetInteractionAction([] { Mask().Hide(); }, [] { Mask().Show(); })
            .AddCompleteWithReasonAction(
                FlowExecutor::CompleteWithReasonAction([self](FlowExecutor::FlowEndReason reason) {
                    if (self) self->OnFlowEnd(reason);
                }));
    }
    // A new number marks fly-ins left over from an earlier run as out of date.
    ++flowRun_;
    // The same executor is used again, so it is reset before the steps are added. The steps are
    // asked for on each run because what is due changes as rewards are prepared and claimed.
    pageShowFlowExecutor_->Reset();
    for (auto& step : FlowChanceManager::Instance().GetFlowActionsByChance(FlowChanceConst::HomePageShow))
        pageShowFlowExecutor_->AppendFlow(step);
    // Observers hear of the beginning before Resume, since a flow with no steps may end inside
    // that call and their finish would come first.
    for (IHomeFlowObserver* observer : FlowObservers()) observer->OnFlowBegin();
    pageShowFlowExecutor_->Resume();
}

void HomeView_HomeShow::AbortPageShowFlow() {
    if (pageShowFlowExecutor_) pageShowFlowExecutor_->Abort();
}

// Raises flowRun_ first so that late fly-ins stop. Rewards still prepared for the page are then
// claimed, so an ended flow does not leave them behind, and the refresh follows to show the new
// state. The sync scene opens after a completed flow only; with another reason the page may
// already be on its way out.
void HomeView_HomeShow::OnFlowEnd(FlowExecutor::FlowEndReason reason) {
    ++flowRun_;
    BonusSystem::BonusManager::Instance().ForceClaimBonus(FlowChanceConst::HomePageShow);
    for (IHomeFlowObserver* observer : FlowObservers()) observer->OnFlowFinish();
    RefreshHomeView();
    // The server's copy of the player is ahead: the sync loading scene takes it over.
    if (reason == FlowExecutor::FlowEndReason::Complete && ::AccSys::AccSys::Instance().NeedSync())
        if (auto& gotoSync = HomeViewHelper::GotoSyncLoadingScene()) gotoSync();
}

// The short mask keeps a double tap from counting twice. The tap raises an event instead of
// entering the level itself, so a tap here and a trigger from elsewhere take the same path through
// OnShowNextLevel.
void HomeView_HomeShow::OnLevelButtonClick() {
    Mask().ShowAutoHideMask(0.1f);
    Logic::Dictionary param;
    param.Set("level_index", Logic::Object(Level::LevelManager::Instance().GetCurrentLevelIndex()));
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, "home_level_click", param);
    Basic::EventBus::GenericEventParam<PreGamePopupSource> event(PreGamePopupSource::home);
    Basic::EventBus::EventBus::Trigger(HomeViewShowNextLevel, event);
}

void HomeView_HomeShow::OnShowNextLevel(Basic::EventBus::EventParam* param) {
    // Just the type of the parameter is checked; the source it carries makes no difference here.
    if (!dynamic_cast<Basic::EventBus::GenericEventParam<PreGamePopupSource>*>(param)) return;
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ActCorePlayTriggerEnter{});
}

void HomeView_HomeShow::OnRefreshEvent(Basic::EventBus::EventParam*) {
    RefreshHomeView();
}

// Other scenes are ignored. Once the mini game's scene is gone a reward may be waiting, so the
// flow runs again, unless the bars are hidden or a popup is open.
void HomeView_HomeShow::OnSceneUnloaded(const engine::Scene& scene) {
    if (!started_ || scene.Name() != MiniGamePageName) return;
    RefreshHomeView();
    if (isHomeShow_ && Popup::PopupManager::Instance().PopupCount() == 0) DoPageShowFlow();
}

void HomeView_HomeShow::OnStoryButtonClick() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    Zur::ActStoryTriggerEnter act;
    act.TriggerSource = "home";
    bus->Act(std::move(act));
}

void HomeView_HomeShow::OnSettingButtonClick() {
    // The tab bar's own settings page when it has one; the settings popup otherwise.
    auto* sections = GetGameObject()->GetComponentInChildren<Corvane::UI::UiSectionManager>();
    // All three are needed: tab bar mode, a section manager on the page, and a settings section in
    // it. If one is missing, the popup opens.
    if (TabBarConfig::IsTabBar() && sections && sections->ContainsSection(SettingSectionTag)) {
        sections->SetSelectPageTag(SettingSectionTag, true, "ChangeReasonUnknown");
        return;
    }
    // An exception stops here and is logged, so a popup that fails to open does not break the
    // button's click.
    try {
        Popup::PopupManager::Instance().Push<Popup::HomeSettingPopup>();
    } catch (...) {
        engine::Debug::LogError("the settings popup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
}

// Null when the field is empty or its component is no IHomeTopBar, so callers test the result.
IHomeTopBar* HomeView_HomeShow::TopBar() const {
    return dynamic_cast<IHomeTopBar*>(topView.Get());
}

// Built anew on each call from the Refs, which drops members destroyed since Start. The pointers
// are good for immediate use only; after a wait the list has to be asked for again.
std::vector<IHomeAnim*> HomeView_HomeShow::HomeAnims() const {
    // The top bar, the bottom bar, the tab bar, then the entrance icons.
    std::vector<IHomeAnim*> members;
    for (const auto& ref : homeAnims_) {
        auto* member = dynamic_cast<IHomeAnim*>(ref.Get());
        if (!member) continue;
        if (ref.Get() == activityEntrance.Get()) members.push_back(&tabBarController_);
        members.push_back(member);
    }
    // Without a usable entrance the loop has not added the tab bar, so it goes at the end. Either
    // way it is in the list exactly once.
    if (!activityEntrance || !dynamic_cast<IHomeAnim*>(activityEntrance.Get()))
        members.push_back(&tabBarController_);
    return members;
}

// Skips observers destroyed since the first flow collected them; before that flow the list is
// empty.
std::vector<IHomeFlowObserver*> HomeView_HomeShow::FlowObservers() const {
    std::vector<IHomeFlowObserver*> observers;
    for (const auto& ref : homeFlowObservers_)
        if (auto* observer = dynamic_cast<IHomeFlowObserver*>(ref.Get())) observers.push_back(observer);
    return observers;
}

}  // namespace Corvane::Home::View
