/*
 * Moves a progress bar through a list of steps, or puts it straight at the result. Play builds a
 * shared state and runs the first step; RunStep finishes at once or posts FrameAnimation, whose
 * end calls stepFinished, which posts PlayNext for the following step until the list is used up.
 * The routines hold a Chain instead of this component. The bar's maximum has to match the first
 * step before Play, because the first step does not write it.
 */
#include "home/tile_art/art_activity_icon_progress_anim.h"

#include <algorithm>
#include <memory>

#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/waits.h"

namespace ArtTile::ArtActivityIcon {

// Shared by the routines of one Play. If the view is null when a step starts, that step finishes
// at once, so the callbacks still arrive.
struct ArtActivityIconProgressAnim::Chain {
    engine::Ref<ArtActivityIconProgressView> view;
};

void ArtActivityIconProgressAnim::Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

void ArtActivityIconProgressAnim::Play(std::vector<Step> addProgress, std::function<void()> onFinished,
                                       std::function<void()> onProgressFull) {
    if (addProgress.empty()) return;
    auto chain = std::make_shared<Chain>();
    chain->view = _progressView;
    struct State {
        std::vector<Step> steps;
        std::size_t index = 0;
        std::function<void()> onFinished, onProgressFull;
        std::function<void()> stepFinished;
    };
    auto state = std::make_shared<State>();
    state->steps = std::move(addProgress);
    state->onFinished = std::move(onFinished);
    state->onProgressFull = std::move(onProgressFull);
    // Holds the state only weakly: the running step holds the action.
    state->stepFinished = [weak = std::weak_ptr<State>(state), chain] {
        auto s = weak.lock();
        if (!s) return;
        ++s->index;
        if (s->index == s->steps.size()) {
            if (s->onFinished) s->onFinished();
            return;
        }
        // Reported before the 0.12 second wait, while the bar still shows the finished step.
        if (s->onProgressFull) s->onProgressFull();
        Post(PlayNext(chain, s->steps[s->index], [s] { s->stepFinished(); }));
    };
    RunStep(chain, state->steps[0], [state] { state->stepFinished(); });
}

void ArtActivityIconProgressAnim::RunStep(const std::shared_ptr<Chain>& chain, Step step,
                                          std::function<void()> done) {
    auto* view = chain->view.Get();
    // A step the bar already shows is done without a frame, so done can run inside the Play call
    // itself.
    if (!view || (step.first == view->GetCurrentProgress() && step.second == view->GetMaxProgress())) {
        if (done) done();
        return;
    }
    Post(FrameAnimation(chain, step.first, std::move(done)));
}

// The arguments are taken by value because the coroutine outlives the caller's variables across
// the wait.
engine::Routine ArtActivityIconProgressAnim::PlayNext(std::shared_ptr<Chain> chain, Step step,
                                                      std::function<void()> done) {
    co_yield engine::WaitSeconds(0.12);
    if (auto* view = chain->view.Get()) {
        // The reset comes before RunStep, which compares with the current count, and
        // FrameAnimation then starts from it.
        view->SetCurrentProgress(0);
        view->SetMaxProgress(step.second);
    }
    RunStep(chain, step, std::move(done));
}

engine::Routine ArtActivityIconProgressAnim::FrameAnimation(std::shared_ptr<Chain> chain, std::int32_t cur,
                                                            std::function<void()> done) {
    auto* first = chain->view.Get();
    const float start = first ? static_cast<float>(first->GetCurrentProgress()) : 0.0f;
    const float end = static_cast<float>(cur);
    const float duration = 1;
    float step = 1.0f / ProgressFrame;
    float time = 0;
    bool slowed = false;
    for (;;) {
        // Time advances by frames, not by the clock: 1/60 a frame until it passes 0.85, then
        // 1/120, so a step takes about 70 frames at any frame rate.
        if (!slowed && time > 0.85f * duration) {
            step = duration / 120;
            slowed = true;
        }
        time += step;
        if (auto* view = chain->view.Get())
            view->SetCurrentProgress(
                static_cast<std::int32_t>(start + std::clamp(time, 0.0f, 1.0f) * (end - start)));
        co_yield engine::NextFrame;
        if (time > duration) break;
    }
    // Writes the integer target itself, since the frames go through float and truncation: from 0
    // to 3, time 0.5 gives 1.5 and shows 1.
    if (auto* view = chain->view.Get()) view->SetCurrentProgress(cur);
    if (done) done();
}

void ArtActivityIconProgressAnim::SetCurProgress(std::int32_t progress) {
    if (_progressView) _progressView->SetCurrentProgress(progress);
}

void ArtActivityIconProgressAnim::SetMaxProgress(std::int32_t progress) {
    if (_progressView) _progressView->SetMaxProgress(progress);
}

std::int32_t ArtActivityIconProgressAnim::GetCurProgress() const {
    return _progressView ? _progressView->GetCurrentProgress() : 0;
}

void ArtActivityIconProgressAnim::Set(std::int32_t cur, std::int32_t total,
                                      const std::function<void()>& onFinished) {
    if (_progressView) {
        const bool maxDiffers = _progressView->GetMaxProgress() != total;
        if (maxDiffers) _progressView->SetMaxProgress(total);
        if (maxDiffers || _progressView->GetCurrentProgress() != cur) _progressView->SetCurrentProgress(cur);
    }
    if (onFinished) onFinished();
}

// Counts units across the steps. With startPro 3, steps (5,5) and (4,10) and addNum 4, the first
// step holds 2 units and the second starts at 0, so its second unit is the fourth and the bar gets
// 2 of 10.
void ArtActivityIconProgressAnim::Set(std::int32_t addNum, std::int32_t startPro,
                                      const std::vector<Step>& addProgress,
                                      const std::function<void()>& onFinished,
                                      const std::function<void()>& onProgressFull) {
    if (addNum == 0 || addProgress.empty()) {
        if (onFinished) onFinished();
        return;
    }
    std::int32_t earlier = 0;
    for (std::size_t s = 0; s < addProgress.size(); ++s) {
        const std::int32_t from = s == 0 ? startPro : 0;
        const std::int32_t units = addProgress[s].first - from;
        for (std::int32_t i = 0; i < units; ++i)
            if (earlier + i + 1 == addNum) {
                const std::int32_t v = from + 1 + i;
                Set(v, addProgress[s].second, onFinished);
                // onFinished has already run inside Set, so here it comes before onProgressFull.
                if (v == addProgress[s].second && onProgressFull) onProgressFull();
                return;
            }
        if (units > 0) earlier += units;
    }
}

}  // namespace ArtTile::ArtActivityIcon
