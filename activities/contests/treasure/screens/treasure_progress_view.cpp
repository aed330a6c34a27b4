/*
 * Turns a task's count into what the progress bar shows, at once or as a run of one value a frame.
 * An animated update asks ProgressFrameValues for the whole path up front, and RunFrames then
 * shows it. A run is meant to end in Finish, which settles the text, the bar and _last before it
 * calls the caller back. pendingFinish_ holds that ending while the run is under way, so a newer
 * run or a hidden view can still deliver it.
 */
#include "activities/contests/treasure/screens/treasure_progress_view.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/cubic_bezier_curve.h"
#include "ui_kit/components/animator_callback.h"

namespace Corvane::Activity::Systems::Treasure {

namespace {

std::string Fraction(std::int32_t value, std::int32_t total) {
    return std::to_string(value) + "/" + std::to_string(total);
}

const Infrastructure::Animation::CubicBezier::CubicBezierCurve& Ease() {
    static const Infrastructure::Animation::CubicBezier::CubicBezierCurve curve(0.5, 1, 0.89, 1);
    return curve;
}

}  // namespace

// An empty result means there is nothing to animate, and the caller then goes straight to the end
// state. The start value must not lie above cur, which UpdateProgressWithAnimation ensures by
// resetting _last.
std::vector<float> ProgressFrameValues(const TreasureScreenTraits& traits, std::int32_t cur,
                                       std::int32_t total, float last) {
    std::vector<float> values;
    if (total <= 0) return values;
    if (traits.Eased) {
        const float change = static_cast<float>(cur) - last;
        // With ProgressFrame 60, going from 0 to 50 of 100 gives 30 frames, stretched to 45
        // because the bar does not fill. A change too small for one frame truncates to 0 and
        // yields no values.
        auto frames = static_cast<std::int32_t>(change / static_cast<float>(total) * traits.ProgressFrame);
        if (cur != total) frames = static_cast<std::int32_t>(static_cast<float>(frames) * 1.5f);
        for (std::int32_t i = 0; i < frames; ++i) {
            float v = static_cast<float>(Ease().Evaluate(static_cast<double>(i) / frames)) * change + last;
            // i / frames stays below 1, so the curve's end is not sampled; values within 0.1 of
            // the target snap to it.
            if (v > static_cast<float>(cur) - 0.1f) v = static_cast<float>(cur);
            values.push_back(v);
        }
        return values;
    }
    const auto frames =
        static_cast<std::int32_t>(static_cast<float>(cur) / static_cast<float>(total) * traits.ProgressFrame);
    // The added 1 makes up for the integer division, so the steps reach cur in time. With
    // ProgressFrame 48, 0 to 50 of 100 gives 24 frames and a step of 3: 3, 6 and so on to 48, then
    // 50 for the last 8 frames. Zero frames skip the division.
    const std::int32_t step = frames > 0 ? (cur - static_cast<std::int32_t>(last)) / frames + 1 : 0;
    auto v = static_cast<std::int32_t>(last);
    for (std::int32_t i = 0; i < frames; ++i) {
        v = std::min(v + step, cur);
        values.push_back(static_cast<float>(v));
    }
    return values;
}

// ---- reward item

void TreasureTaskRewardItemView::SetReward(const ServerData::Model::Reward2& reward) {
    _data = reward;
    UpdateUI();
}

void TreasureTaskRewardItemView::UpdateUI() {
    if (!artCurrencyView || !_data) return;
    using ServerData::Model::RewardType;
    // A box is shown by its own id and needs Head; a box without one falls through to its first
    // item.
    if (_data->Type == RewardType::Box && _data->Head) {
        artCurrencyView->SetCurrencyViewType("Normal");
        artCurrencyView->SetCurrencyType(static_cast<std::int32_t>(_data->Head->AssetId));
        return;
    }
    artCurrencyView->SetCurrencyViewType("Banner");
    if (_data->Content.empty()) return;
    const auto& first = _data->Content.front();
    artCurrencyView->SetCurrencyType(static_cast<std::int32_t>(first.AssetId));
    artCurrencyView->SetInfo(
        std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{first.Value, 0, 0}));
}

// ---- progress view

void TreasureProgressView::UpdateProgress(std::int32_t cur, std::int32_t total,
                                          const ServerData::Model::Reward2* reward) {
    _last = static_cast<float>(cur);
    SetProgressText(Fraction(cur, total));
    SetBarProgress(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.f);
    if (reward && rewardItemView) rewardItemView->SetReward(*reward);
}

// Moves the text and the next run's start value but leaves the bar's width as it is.
void TreasureProgressView::UpdateProgressNoProgress(std::int32_t cur, std::int32_t total,
                                                    const ServerData::Model::Reward2* reward) {
    _last = static_cast<float>(cur);
    SetProgressText(Fraction(cur, total));
    if (reward && rewardItemView) rewardItemView->SetReward(*reward);
}

void TreasureProgressView::UpdateProgressWithAnimation(std::int32_t cur, std::int32_t total,
                                                       const ServerData::Model::Reward2* nextReward,
                                                       std::function<void()> onFinished) {
    if (cur == 0) {
        if (onFinished) onFinished();
        SetProgressText(Fraction(0, total));
        SetBarProgress(0);
        return;
    }
    if (cur == total) {
        if (rewardAnimator) rewardAnimator->SetTrigger(ShowReward);
        Act(ArtConst::ActType::TopTreasureHomeProgressFull);
    }
    // A value below the one last settled starts again from an empty bar: after 80, a move to 20
    // runs from 0 to 20, not backwards.
    if (static_cast<float>(cur) < _last) {
        _last = 0;
        SetBarProgress(0);
    }
    // Stored for the reward animation's callback; a null nextReward keeps the one stored earlier.
    if (nextReward) _nextReward = *nextReward;
    auto values = ProgressFrameValues(Traits(), cur, total, _last);
    if (_last < static_cast<float>(cur)) Act(ArtConst::ActType::TopTreasureHomeProgress);
    // A run that is cut short still ends: the bar shows where it was going.
    if (auto pending = std::move(pendingFinish_)) {
        // Cleared before the call because a moved-from function has no defined content, and so
        // that a callback starting another run cannot fire this ending twice.
        pendingFinish_ = nullptr;
        StopRoutine(run_);
        running_ = false;
        pending();
    }
    if (values.empty() || !GetGameObject()->ActiveInHierarchy()) {
        Finish(cur, total, std::move(onFinished));
        return;
    }
    running_ = true;
    // The copy of onFinished must be taken here, before the next statement moves it into the
    // routine. Just one of the two copies gets called.
    pendingFinish_ = [this, cur, total, onFinished] { Finish(cur, total, onFinished); };
    run_ = StartRoutine(RunFrames(engine::Ref<TreasureProgressView>(this), std::move(values), cur, total,
                                  std::move(onFinished)));
}

// Static, with a counted reference instead of this, because the view may be destroyed between two
// frames; self is therefore tested again after each yield. The values are owned by the routine,
// which outlives the call that started it.
engine::Routine TreasureProgressView::RunFrames(engine::Ref<TreasureProgressView> self,
                                                std::vector<float> values, std::int32_t cur,
                                                std::int32_t total, std::function<void()> onFinished) {
    for (const float v : values) {
        if (!self) co_return;
        self->SetProgressText(Fraction(static_cast<std::int32_t>(v), total));
        self->SetBarProgress(v / static_cast<float>(total));
        co_yield engine::NextFrame;
    }
    if (!self) co_return;
    self->running_ = false;
    // The routine delivers the ending itself from here, so OnDisable must no longer find one to
    // deliver.
    self->pendingFinish_ = nullptr;
    self->Finish(cur, total, std::move(onFinished));
}

void TreasureProgressView::Finish(std::int32_t cur, std::int32_t total, std::function<void()> onFinished) {
    running_ = false;
    SetProgressText(Fraction(cur, total));
    if (cur == total) {
        // A full bar empties at once, ready for the next task, while the text keeps showing
        // total/total.
        _last = 0;
        SetBarProgress(0);
    } else {
        _last = static_cast<float>(cur);
        SetBarProgress(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.f);
    }
    Act(ArtConst::ActType::TopTreasureHomeProgressEnd);
    // Last, so that the callback finds settled state and may start the next run.
    if (onFinished) onFinished();
}

void TreasureProgressView::OnDisable() {
    // A hidden bar does not leave its caller waiting.
    if (auto pending = std::move(pendingFinish_)) {
        pendingFinish_ = nullptr;
        StopRoutine(run_);
        pending();
    }
}

void TreasureProgressView::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
    if (progressTextShadow) progressTextShadow->SetText(text);
}

void TreasureProgressView::SetBarProgress(float p) {
    if (!progressBar) return;
    const auto size = progressBar->SizeDelta();
    // StartWidth is the width at share 0. With totalWidth 200 and StartWidth 20, a share of 0.5
    // gives 120, and BarShare turns 120 back into 0.5.
    progressBar->SetSizeDelta({totalWidth * p + Traits().StartWidth, size.y});
}

float TreasureProgressView::BarShare() const {
    if (!progressBar || totalWidth <= 0) return 0;
    return (progressBar->SizeDelta().x - Traits().StartWidth) / totalWidth;
}

void TreasureProgressView::InitRewardAnimationCallback() {
    if (!rewardDisappearCallback) return;
    engine::Ref<TreasureProgressView> self(this);
    // Swaps in the stored reward once the old one has disappeared, then resets the trigger that
    // UpdateProgressWithAnimation set on a full bar.
    rewardDisappearCallback->Init([self] {
        if (!self) return;
        if (self->_nextReward && self->rewardItemView) self->rewardItemView->SetReward(*self->_nextReward);
        if (self->rewardAnimator) self->rewardAnimator->ResetTrigger(ShowReward);
    });
}

void TreasureProgressView::PlayCollectParticleSystem() {
    if (collectParticleSystem) collectParticleSystem->Play();
}

void TreasureProgressView::Act(ArtConst::ActType act) {
    ArtCore::ArtMonoBehaviour::Act(this, act, Logic::Object{});
}

}  // namespace Corvane::Activity::Systems::Treasure
