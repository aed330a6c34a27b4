#pragma once
// The balloon rise's strip on the level pass and level failed popups: the task under way from the
// snapshot taken before the level's result, as a marker on a row of step marks that rises one step
// for a won level (with the "full" flourish when that win completes the task) and falls to the
// bottom for a lost one. One progress row per level type: hard levels use the second, super-hard
// the third, every other type the first. Beside the row the task's reward (a box as its box icon
// whose tap shows its contents, anything else as its first item with its count) and the event's
// countdown.
//
//   BalloonRiseStrip::Install();  // the popups' strips from here on
//
// Main thread only; the marker moves on a routine of the strip's object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/balloon_rise/balloon_rise_level_view.h"
#include "activities/contests/balloon_rise/balloon_rise_system.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "state/rules/reward2.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace Corvane::Activity::Entrance::Ui {
class ActivityTimerView;
}

namespace Corvane::Activity::BalloonRise {

using ServerData::Requests::ActivityRelated::Systems::BalloonRise::BalloonRiseClientTaskData;

// One progress row of the strip's view asset: the marker moves between the start and end points
// over `animationDuration`, and the step marks are made after the mark template under their parent.
class BalloonRiseLevelProgressView final : public engine::Behaviour {
public:
    static constexpr float RowHeight = 300;
    float animationDuration = 0.5f;
    engine::Ref<engine::ui::RectTransform> startTransform, endTransform;
    engine::Ref<engine::ui::RectTransform> intervalStartTransform, intervalEndTransform;
    engine::Ref<engine::GameObject> intervalParent, intervalItem;
    engine::Ref<engine::ui::RectTransform> marker;
    engine::Ref<engine::GameObject> full;
    engine::Ref<engine::ui::Text> progressText, titleText;

    void InitView(const BalloonRiseClientTaskData& data);
    void PlayIncreaseAnimation();
    void PlayDecreaseAnimation();
    void ResetAnimationStart();
    void Release();
    // The completed task's glow around the balloon, once it has stopped at the top.
    void PlayFull();
    static constexpr float FullSeconds = 1.2f;

    // The marker's progress now (a whole number once it has stopped) and the maximum.
    float MarkerProgress() const { return marker_; }
    std::int32_t Progress() const { return progress_; }
    std::int32_t MaxProgress() const { return max_; }
    bool Moving() const { return moving_; }
    // The step marks' heights above the start of their row, bottom to top.
    std::vector<float> MarkPositions() const;
    std::string CounterText() const;
    bool FullShown() const;

private:
    void Place(float progress);
    void Play(std::int32_t from, std::int32_t to);
    static engine::Routine Move(engine::Ref<BalloonRiseLevelProgressView> self, float from, float to,
                                float seconds);
    static engine::Routine Glow(engine::Ref<BalloonRiseLevelProgressView> self);

    std::int32_t progress_ = 0, max_ = 0;
    float marker_ = 0;
    bool moving_ = false;
    std::vector<engine::Ref<engine::GameObject>> marks_;
};

// The task's reward on the strip: a box shows its box icon ("Normal") and its contents in a
// bubble on a tap; any other reward its first item ("Banner") with that item's count.
class BalloonRiseTaskRewardItemView final : public engine::Behaviour {
public:
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;
    engine::Ref<engine::ui::Text> countText;

    void SetReward(const ServerData::Model::Reward2& reward);
    // The reward's button: the box's contents, when a bubble can show.
    void TipAssetsBubblePopup();

    const ServerData::Model::Reward2& Reward() const { return reward_; }
    // How many bubbles a tap has shown.
    int BubblesShown() const { return bubbles_; }

private:
    ServerData::Model::Reward2 reward_;
    int bubbles_ = 0;
};

class BalloonRiseStrip final : public BalloonRiseLevelView {
public:
    using SnapshotSource = std::function<std::optional<BalloonRiseClientTaskData>()>;
    // Makes the strip's view under a parent; null when it cannot.
    using ViewLoader =
        std::function<engine::GameObject*(const std::string& path, engine::GameObject* parent)>;
    static constexpr const char* ViewPath =
        "Assets/AddressableResources/Prefab/Home/ActivitySystems/BalloonRise/BalloonRiseLevelView.prefab";
    static constexpr const char* ObjectName = "BalloonRiseLevelView";
    static constexpr const char* IntroButtonName = "IntroButton";

    // The strip from its view asset through the content catalogs, or through `loader` when given.
    // A view that does not load leaves a strip that shows nothing.
    BalloonRiseStrip(engine::GameObject* parent, SnapshotSource source, ViewLoader loader = nullptr);
    ~BalloonRiseStrip() override;

    void InitView(Home::Level::LevelType levelType) override;
    void ShowView(bool show) override;
    void SetShowAniDelay(float seconds) override { showDelay_ = seconds; }
    void PlayShowAnimation(LevelPopupEnum levelPopup) override;
    void CloseView() override;

    // The popups' strips read the running event (activity 7).
    static void Install();
    // The view asset's components. Once; Install does it.
    static void RegisterComponents();
    static std::optional<BalloonRiseClientTaskData> RunningSnapshot();
    // The strip's button: the event's introduction.
    static void OnClickIntroBtn();

    // 1, 2 or 3: the row shown; 0 when none is.
    int ShownRow() const;
    BalloonRiseLevelProgressView* Row(int row) const;
    bool Shown() const;
    BalloonRiseTaskRewardItemView* RewardView() const { return rewardView_.Get(); }
    Entrance::Ui::ActivityTimerView* TimerView() const { return timerView_.Get(); }
    // The "full" flourish has played.
    bool FullPlayed() const { return *fullPlayed_; }
    engine::GameObject* Object() const { return root_.Get(); }

private:
    static engine::Routine ShowAnimation(engine::Ref<engine::GameObject> root,
                                         engine::Ref<BalloonRiseLevelProgressView> row, float delay,
                                         LevelPopupEnum popup, bool completes, std::shared_ptr<bool> full);

    SnapshotSource source_;
    engine::Ref<engine::GameObject> root_;
    std::vector<engine::Ref<BalloonRiseLevelProgressView>> rows_;
    engine::Ref<BalloonRiseTaskRewardItemView> rewardView_;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView_;
    std::optional<BalloonRiseClientTaskData> snapshot_;
    std::int32_t levelType_ = 0;
    float showDelay_ = 0.3f;
    std::shared_ptr<bool> fullPlayed_ = std::make_shared<bool>(false);
};

}  // namespace Corvane::Activity::BalloonRise
