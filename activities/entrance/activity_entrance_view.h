#pragma once
// The home screen's activity entrance: a top row and two side columns of slots around the home
// screen's centre, one icon per running event. Icons that are not placed wait under the parking
// parent. It refreshes on the activity manager's notifications, the client activities' updates,
// the plug-ins' and the downloader's changes, the return to the foreground and account syncs,
// slides with the home screen's own animations, and hosts the page-show flow item
// "ShowActivityCollectAnimation" that flies the items won into their icons.
//
// Everything it registers at start-up it withdraws when destroyed, and nothing of anyone else.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/entrance/activity_column_view.h"
#include "activities/entrance/activity_entrance_controller.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/view/home_anim.h"

namespace ArtTile::Outlet {
class IArtTileHomeActivityIconPlugin;
class IArtTileHomeActivityCollectPlugin;
}  // namespace ArtTile::Outlet

namespace Corvane::AnimationScript::Base {
class AnimationScriptGroup;
}

namespace Corvane::Activity::Entrance::Ui {

class ActivityEntranceView : public engine::Behaviour,
                             public Home::View::IHomeAnim,
                             public Home::View::IHomeFlowObserver {
public:
    static constexpr const char* BackHome = "BackHome";
    static constexpr const char* ShowActivityCollectAnimation = "ShowActivityCollectAnimation";
    static constexpr float SmallScaleSize = 0.85f;
    static constexpr float OriginPositionY = 6.8f;
    static constexpr float MoveUpPositionY = 8.52f;
    static constexpr float HiddenOffset = 5.0f;
    static constexpr float GroupInterval = 0.15f;

    // The activity of the first icon shown in the top row; kept while the row is empty.
    static std::int32_t TopActivityType() { return Activities::ActivityZurHelper::TopActivityType(); }
    static bool NeedExpandHomeEntranceIconCount();

    // Set on the view asset.
    engine::Ref<engine::GameObject> top, left, right;
    engine::Ref<engine::GameObject> topAni, leftAni, rightAni, teamLeftBottom, teamRightBottom;
    engine::Ref<engine::GameObject> iconParentView;
    std::vector<engine::Ref<engine::GameObject>> topIconViews, leftIconViews, rightIconViews;
    std::vector<engine::Ref<BaseActivityIconView>> iconViews;
    std::vector<engine::Ref<ActivityColumnView>> columnViews;

    void ShowAnimation(float time, engine::tween::Ease ease) override { ShowAnimation(time, ease, 0); }
    void ShowAnimation(float time, engine::tween::Ease ease, float delay);
    void HideAnimation(float time, engine::tween::Ease ease, float delay) override;
    void ResetAnimation() override;
    void EndAnimation() override;
    void OnFlowBegin() override {}
    void OnFlowFinish() override;

    void UpdateByActivity(ServerData::Requests::ActivityRelated::ActivityUpdateSource source);
    void OnFlowSkip();
    void UpdateWhenPluginActiveChange();
    void UpdateSystemCallback(std::int32_t source);
    void ApplicationToForegroundOnMainThread(bool isInGameScene);

    bool CanPlayAllCollectAnimAsg();
    void PlayAllCollectAnimAsg(std::function<void()> finishCb);
    void PlayAllCollectAnimAsgByBackHome();

    const Data::ActivityEntranceController* Controller() const { return _controller.get(); }
    // The views refreshed after the source, in order; one entry per view.
    std::vector<BaseActivityIconView*> UpdateListOf(
        ServerData::Requests::ActivityRelated::ActivityUpdateSource source) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct CollectAnimStruct {
        std::int32_t Order = 0;
        AnimationScript::Base::AnimationScriptGroup* Group = nullptr;
        ArtTile::Outlet::IArtTileHomeActivityCollectPlugin* Plugin = nullptr;
        std::string DebugName;
    };

    void OnDurnelUiSync();
    void SetUpColumns();
    void InitIcons();
    void InitViews();
    void InitActivityFlows();
    void InitActivityUpdate();
    void Subscribe();
    void Unsubscribe();
    void UpdateEntrancesLayout();
    void PlaceLocation(ActivityEntranceLocation location,
                       const std::vector<engine::Ref<engine::GameObject>>& slots);
    BaseActivityIconView* FindView(std::int32_t activityType, bool placedOnly) const;
    std::vector<engine::GameObject*> AnimatedObjects() const;
    std::vector<CollectAnimStruct> IconCollectEntries();
    std::vector<CollectAnimStruct> PluginCollectEntries() const;

    std::unique_ptr<Data::ActivityEntranceController> _controller;
    std::unique_ptr<ActivityViewFlowHelper> _activityViewFlowHelper;
    std::map<ServerData::Requests::ActivityRelated::ActivityUpdateSource,
             std::vector<engine::Ref<BaseActivityIconView>>>
        _updateIconViewDic;
    std::vector<ArtTile::Outlet::IArtTileHomeActivityIconPlugin*> plugins_;
    std::vector<std::shared_ptr<Activities::ISystemBase>> subscribedSystems_;
    bool subscribed_ = false;
    bool started_ = false;
};

}  // namespace Corvane::Activity::Entrance::Ui
