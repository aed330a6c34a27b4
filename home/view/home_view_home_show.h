#pragma once
// The root behaviour of the home page, the screen between levels: it sets the page up, slides
// its bars in and out under the counted input mask, runs the page-show flow of popups for the
// chance "home_page_show" (claiming the pending level rewards with their fly-ins) and reacts to
// leaving for a level or the story and to coming back.
//
// The home page enters a level only through acts: the play button raises
// "HomeViewShowNextLevel", which becomes ActCorePlayTriggerEnter for TileCorePlayController;
// ActCorePlayWillEnter and ActStoryWillEnter abort the flow and slide the bars out before the
// level or the story opens. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/flow/flow_executor.h"
#include "home/view/home_anim.h"
#include "home/view/home_tab_bar_controller.h"
#include "modules/act/i_zur_act_service.h"
#include "ui_kit/widgets/object_template.h"

namespace Basic::EventBus {
class EventParam;
}

namespace engine {
class Scene;
}

namespace Corvane::Home::View {

class BottomViewType2_HomeShow_Base;
class IHomeTopBar;

class HomeView_HomeShow : public engine::Behaviour {
public:
    static constexpr const char* HomeViewShowNextLevel = "HomeViewShowNextLevel";
    static constexpr const char* MiniGameSkippedEvent = "TilePullPinsEntry_MiniGameSkipped";
    static constexpr const char* MiniGamePageName = "ArtPullPinsScene";
    static constexpr const char* AssetCollectAnimEndEvent = "AssetCollectAnimEnd";
    static constexpr const char* HomeCameraName = "HomeCamera";
    static constexpr const char* StoryCameraName = "StoryCamera";

    void DoPageShowFlow();
    void AbortPageShowFlow();
    void ShowHome(bool needAnim, std::function<void()> finishCb);
    void HideHome(std::function<void()> onFinish);
    float GetHomeViewAnimationDelayTime() const { return buttonMoveTime * 0.5f; }
    void RefreshHomeView();
    void SetBgVisible(bool enable);
    void InitView();

    void OnLevelButtonClick();
    void OnStoryButtonClick();
    static constexpr const char* SettingSectionTag = "setting";
    void OnSettingButtonClick();

    bool Started() const { return started_; }
    bool IsHomeShow() const { return isHomeShow_; }
    Infrastructure::Flow::FlowExecutor* PageShowFlowExecutor() const { return pageShowFlowExecutor_.get(); }

    // The flow items this page registers, in registration order.
    static const std::vector<std::string>& FlowItemNames();
    // The home page that started last and still lives, or null.
    static HomeView_HomeShow* Current();
    IHomeTopBar* TopBar() const;

    // View settings.
    engine::Ref<engine::Component> topView;  // an IHomeTopBar
    engine::Ref<engine::GameObject> splash;
    engine::Ref<engine::Component> activityEntrance;  // an IHomeAnim
    engine::Ref<BottomViewType2_HomeShow_Base> bottomViewType2;
    // The text bubble of the weekly contest's rank tip.
    ArtCore::ObjectTemplate textBubblePopup;
    float buttonMoveTime = 0.18f;
    // How far the tab bar leaves, in its own units (10 layout units).
    float tabBarMoveOffset = HomeTabBarController::HiddenOffset;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine DelayedStart(engine::Ref<HomeView_HomeShow> self);
    static engine::Routine RefreshAndShow(engine::Ref<HomeView_HomeShow> self);
    static engine::Routine AbortAndHide(engine::Ref<HomeView_HomeShow> self);
    static engine::Routine ShowTimeline(engine::Ref<HomeView_HomeShow> self, float moveTime,
                                        std::function<void()> finishCb);
    static engine::Routine AfterSeconds(float seconds, std::function<void()> action);

    void RegisterFlowItems();
    void AttachCorePlayController();
    void ClaimFlowReward(const std::string& flowName, std::function<void()> complete);
    void OnFlowEnd(Infrastructure::Flow::FlowExecutor::FlowEndReason reason);
    void OnShowNextLevel(Basic::EventBus::EventParam* param);
    void OnRefreshEvent(Basic::EventBus::EventParam* param);
    // Back from the mini-game's page, which lies over the home page: its coins fly in then.
    void OnSceneUnloaded(const engine::Scene& scene);
    std::vector<IHomeAnim*> HomeAnims() const;
    std::vector<IHomeFlowObserver*> FlowObservers() const;

    std::unique_ptr<Infrastructure::Flow::FlowExecutor> pageShowFlowExecutor_;
    std::vector<engine::Ref<engine::Component>> homeFlowObservers_;
    std::vector<Zur::Unsubscribe> cancelActList_;
    std::vector<engine::Ref<engine::Component>> homeAnims_;
    // A member of HomeAnims(), after the bottom bar.
    mutable HomeTabBarController tabBarController_;
    bool started_ = false;
    bool isHomeShow_ = false;
    std::size_t sceneUnloadedToken_ = 0;
    // Counts flow runs, so a fly-in of an aborted run starts no further fly-in.
    int flowRun_ = 0;
};

}  // namespace Corvane::Home::View
