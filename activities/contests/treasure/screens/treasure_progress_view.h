#pragma once
// The treasure events' progress bar, on the home icon and in the event popup: "{0}/{1}", a bar
// whose width follows the share, the reward of the task, and a run of one step a frame from the
// value shown to a new one (eased over up to 60 frames for Deduve Dirurezo, linear steps over up
// to 48 for Revizo Zavavuzi). A full bar plays the reward animation, whose end shows the next
// reward.
//
//   progressView->UpdateProgressWithAnimation(50, 100, &nextReward, [] { ... });   // 45 frames
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/contests/treasure/screens/treasure_screen_traits.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/string_hash.h"
#include "state/rules/reward2.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui
namespace engine::anim {
class Animator;
}
namespace engine::fx {
class ParticleSystem;
}
namespace Infrastructure::Component {
class AnimatorCallback;
}
namespace ArtCurrency::View {
class ArtCurrencyView;
}

namespace Corvane::Activity::Systems::Treasure {

// The values the bar shows, one a frame, on its way from `last` to `cur` of `total`.
std::vector<float> ProgressFrameValues(const TreasureScreenTraits& traits, std::int32_t cur,
                                       std::int32_t total, float last);

// A task's reward on the bar or in a track cell: a box by its id, otherwise its first item.
class TreasureTaskRewardItemView : public engine::Behaviour {
public:
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;

    void SetReward(const ServerData::Model::Reward2& reward);
    const std::optional<ServerData::Model::Reward2>& Reward() const { return _data; }
    void UpdateUI();

private:
    std::optional<ServerData::Model::Reward2> _data;
};

class TreasureProgressView : public engine::Behaviour {
public:
    static constexpr std::int32_t ShowReward = engine::anim::StringToHash("ShowReward");

    engine::Ref<engine::ui::RectTransform> progressBar;
    engine::Ref<engine::ui::Text> progressText, progressTextShadow;
    engine::Ref<TreasureTaskRewardItemView> rewardItemView;
    engine::Ref<Infrastructure::Component::AnimatorCallback> rewardDisappearCallback;
    engine::Ref<engine::anim::Animator> rewardAnimator;
    engine::Ref<engine::fx::ParticleSystem> collectParticleSystem;
    float totalWidth = 0;

    void SetTraits(const TreasureScreenTraits& traits) { traits_ = &traits; }
    const TreasureScreenTraits& Traits() const { return *traits_; }

    void UpdateProgress(std::int32_t cur, std::int32_t total, const ServerData::Model::Reward2* reward);
    void UpdateProgressNoProgress(std::int32_t cur, std::int32_t total,
                                  const ServerData::Model::Reward2* reward);
    // Runs the bar to cur of total; onFinished when it got there.
    void UpdateProgressWithAnimation(std::int32_t cur, std::int32_t total,
                                     const ServerData::Model::Reward2* nextReward,
                                     std::function<void()> onFinished);
    void SetProgressText(const std::string& text);
    void SetBarProgress(float p);
    void InitRewardAnimationCallback();
    void PlayCollectParticleSystem();

    float Last() const { return _last; }
    bool Running() const { return running_; }
    // The bar's share, as its width says.
    float BarShare() const;

protected:
    void OnDisable() override;

private:
    static engine::Routine RunFrames(engine::Ref<TreasureProgressView> self, std::vector<float> values,
                                     std::int32_t cur, std::int32_t total, std::function<void()> onFinished);
    void Act(ArtConst::ActType act);
    void Finish(std::int32_t cur, std::int32_t total, std::function<void()> onFinished);

    const TreasureScreenTraits* traits_ = &TreasureScreenTraits::Golden();
    std::optional<ServerData::Model::Reward2> _nextReward;
    float _last = 0;
    bool running_ = false;
    std::function<void()> pendingFinish_;
    engine::RoutineHandle run_;
};

}  // namespace Corvane::Activity::Systems::Treasure
