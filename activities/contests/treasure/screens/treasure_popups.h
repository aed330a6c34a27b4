#pragma once
// The treasure events' popups: the event popup with the task track (the last task on top,
// scrolled to the current one), opened from the home icon; the reward popup of the home flow
// that pays every task reward waiting; and the guide popup.
//
//   TreasurePopupHelper::Open<GoldenTreasurePopup>();
//   TreasureGetRewardPopupHelper::CanShow(traits);   // the flow's condition
//
// They read the event and change it only through "gain_assets" and "claim_reward". Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/treasure/screens/treasure_progress_view.h"
#include "activities/contests/treasure/screens/treasure_screen_traits.h"
#include "activities/core/pve_system.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "ui_kit/scroll/base_scroll_cell.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
}
namespace Corvane::UI {
class CellButton;
class UiScrollView;
class UiScrollMask;
}  // namespace Corvane::UI
namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
}

namespace Corvane::Activity::Systems::Treasure {

using TreasureTaskPtr = std::shared_ptr<ServerData::Requests::ActivityRelated::Systems::PVE::IPveTask>;
using ServerData::Requests::ActivityRelated::Enums::TaskRewardState;

struct TreasureTaskRewardData {
    std::int32_t TaskId = 0;
    ServerData::Model::Reward2 Reward2Data;
    TaskRewardState RewardState = TaskRewardState::Unavailable;
};

class TreasureCellMeta final : public UI::BaseScrollCellMeta {
public:
    TreasureCellMeta() : BaseScrollCellMeta(0) {}
    std::int32_t ShowIndex = 0;
    TreasureTaskRewardData TaskDate;
    bool IsCurrent = false;
    bool IsEnd = false;
};

// One meta a task in track order, then reversed: the last task first.
std::vector<std::shared_ptr<TreasureCellMeta>> BuildCellMetas(const std::vector<TreasureTaskPtr>& tasks,
                                                              const TreasureTaskPtr& current);

class TreasureCellIndexView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> indexTextRed, indexTextGreen;
    engine::Ref<engine::GameObject> completedIcon, unCompleteIcon, currentGo, indexIconTop, indexIconBottom,
        indexIconNormal;

    void Init(std::int32_t index, TaskRewardState state, bool isCurrent, bool isEnd);
};

// What a tap on a task's reward opened: nothing, the reward's contents or the locked tip.
enum class TreasureTipKind { None, Assets, Text };

class TreasureTaskRewardView : public engine::Behaviour {
public:
    engine::Ref<TreasureTaskRewardItemView> taskRewardItemView;
    engine::Ref<engine::GameObject> taskRewardLockView, taskRewardClaimView, finishText;
    engine::Ref<UI::CellButton> boxButton;
    ArtCore::ObjectTemplate textBubblePopup, boxBubblePopup;
    engine::Ref<AnimationScript::Base::AnimationScriptBase> lockAni;

    void SetTraits(const TreasureScreenTraits& traits) { traits_ = &traits; }
    void InitTaskReward(const TreasureTaskRewardData& data, bool isCurrent);
    void OnClickTip();
    void OnClickClaimButton();
    // The locked-reward tip of this reward.
    std::string LockedTip() const;

    TreasureTipKind LastTip() const { return lastTip_; }
    const std::string& LastTipText() const { return lastTipText_; }
    std::int32_t LockPlays() const { return lockPlays_; }
    engine::GameObject* Bubble() const { return bubble_.Get(); }

private:
    void OpenBubble(const ArtCore::ObjectTemplate& bubbleTemplate, bool box);

    const TreasureScreenTraits* traits_ = &TreasureScreenTraits::Golden();
    TreasureTaskRewardData _rewardData;
    bool _isCurrent = false;
    TreasureTipKind lastTip_ = TreasureTipKind::None;
    std::string lastTipText_;
    std::int32_t lockPlays_ = 0;
    engine::Ref<engine::GameObject> bubble_;
};

class TreasureCellView : public UI::BaseScrollCell {
public:
    engine::Ref<TreasureTaskRewardView> rewardTaskView;
    engine::Ref<TreasureCellIndexView> indexView;

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    const std::shared_ptr<TreasureCellMeta>& CellMeta() const { return _cellMeta; }

private:
    std::shared_ptr<TreasureCellMeta> _cellMeta;
};

// A cell template and the cell type it makes.
struct TreasureSampleCell {
    std::int32_t cellType = 0;
    ArtCore::ObjectTemplate view;
};

class TreasureScrollView : public engine::Behaviour {
public:
    std::vector<TreasureSampleCell> sampleCells;
    engine::Ref<UI::UiScrollView> scrollView;
    engine::Ref<UI::UiScrollMask> mask;

    void SetTraits(const TreasureScreenTraits& traits) { traits_ = &traits; }
    void Init(const std::vector<std::shared_ptr<TreasureCellMeta>>& metas);
    void UpdateData(const std::vector<std::shared_ptr<TreasureCellMeta>>& metas);
    void CleanCell();
    void Release() { CleanCell(); }
    float GetPositionY(float h) const { return _contentValue / 2 - h; }

    const std::vector<engine::Ref<TreasureCellView>>& Cells() const { return _cells; }
    TreasureCellView* CurrentCell() const { return _currentCells.Get(); }
    float ContentValue() const { return _contentValue; }

private:
    const TreasureScreenTraits* traits_ = &TreasureScreenTraits::Golden();
    std::vector<engine::Ref<TreasureCellView>> _cells;
    float _contentValue = 0;
    engine::Ref<TreasureCellView> _currentCells;
};

class TreasurePopup : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {
public:
    engine::Ref<TreasureScrollView> scrollView;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::ui::Text> titleText, stateText;
    engine::Ref<TreasureProgressView> progressView;

    void CloseButtonPressed();
    const TreasureScreenTraits& Traits() const { return traits_; }

protected:
    explicit TreasurePopup(const TreasureScreenTraits& traits) : traits_(traits) {}
    void WillAppear() override;
    void WillDisappear() override;

private:
    void InitViews();
    void PageAct(bool show);

    const TreasureScreenTraits& traits_;
    std::vector<TreasureTaskPtr> _duzeVezuTasks;
    TreasureTaskPtr _currentTask;
};

class TreasureGuidePopup : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {
public:
    void CloseButtonPressed() { Popup(); }
    void PlayButtonPressed();

protected:
    explicit TreasureGuidePopup(const TreasureScreenTraits& traits) : traits_(traits) {}

private:
    const TreasureScreenTraits& traits_;
};

class TreasurePopupHelper {
public:
    // Pushes the popup; one that cannot open is logged and changes nothing.
    template <class Popup>
    static void Open(std::function<void()> closeAction = {}) {
        try {
            Home::Popup::PopupManager::Instance().Push<Popup>({}, closeAction);
        } catch (...) {
            OpenFailed(std::current_exception(), closeAction);
        }
    }
    static void OpenFailed(std::exception_ptr error, const std::function<void()>& closeAction);
};

// The reward popup of the home flow: every task whose free reward waits, in track order.
class TreasureGetRewardPopupHelper {
public:
    using PveSystem = ServerData::Requests::ActivityRelated::Systems::PVE::IPveSystem;

    static bool CanShow(const TreasureScreenTraits& traits);
    static void DoShow(const TreasureScreenTraits& traits, std::function<void()> finish);
    // Grants and records each listed task whose reward is still waiting, in one turn.
    static void OnClickClaim(const TreasureScreenTraits& traits, const std::vector<std::int32_t>& taskIds);
    // The list the last condition built.
    static std::vector<std::int32_t>& List(const TreasureScreenTraits& traits);
    static std::vector<TreasureTaskPtr> Waiting(const TreasureScreenTraits& traits);
};

class TreasureRewardPopupFlow final : public IActivityPopupFlow {
public:
    explicit TreasureRewardPopupFlow(const TreasureScreenTraits& traits) : traits_(traits) {}
    std::vector<ActivityFlowItem> GetFlowItems() override;

private:
    const TreasureScreenTraits& traits_;
};

// The popups' components for view assets and both reward flows. Once, at start-up.
void RegisterTreasurePopupViews();
void RegisterTreasurePopupFlows();

}  // namespace Corvane::Activity::Systems::Treasure

namespace Corvane::Activity::Systems::GoldenTreasure {
class GoldenTreasurePopup final : public Treasure::TreasurePopup {
public:
    GoldenTreasurePopup() : TreasurePopup(Treasure::TreasureScreenTraits::Golden()) {}
};
class GoldenTreasureGuidePopup final : public Treasure::TreasureGuidePopup {
public:
    GoldenTreasureGuidePopup() : TreasureGuidePopup(Treasure::TreasureScreenTraits::Golden()) {}
};
}  // namespace Corvane::Activity::Systems::GoldenTreasure

namespace Corvane::Activity::Systems::BountyTreasure {
class BountyTreasurePopup final : public Treasure::TreasurePopup {
public:
    BountyTreasurePopup() : TreasurePopup(Treasure::TreasureScreenTraits::Bounty()) {}
};
class BountyTreasureGuidePopup final : public Treasure::TreasureGuidePopup {
public:
    BountyTreasureGuidePopup() : TreasureGuidePopup(Treasure::TreasureScreenTraits::Bounty()) {}
};
}  // namespace Corvane::Activity::Systems::BountyTreasure

namespace Corvane::Activity::Systems::GoldenTreasure::IconView {
using GoldenTreasure::GoldenTreasurePopup;
}
namespace Corvane::Activity::Systems::BountyTreasure::IconView {
using BountyTreasure::BountyTreasurePopup;
}
