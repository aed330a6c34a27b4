#pragma once
// Counts an entrance icon's bar up through a list of steps instead of jumping: each step animates
// the current count over a fixed number of frames (the last stretch at half speed), a filled bar
// starts again from zero towards the next target 0.12 seconds later, and the owner hears every
// filled bar and the end. The routines run on the main-thread runner, not on the view, so they go
// on while the view is hidden.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_kit/views/art_view.h"

namespace ArtTile::ArtActivityIcon {

class ArtActivityIconProgressAnim : public ArtCore::ArtView {
public:
    // (the count to reach, the bar's target during the step)
    using Step = std::pair<std::int32_t, std::int32_t>;
    static constexpr int ProgressFrame = 60;

    engine::Ref<ArtActivityIconProgressView> _progressView;

    // Plays the steps in order; onProgressFull after every step but the last, onFinished once
    // after the last. Needs at least one step: an empty list plays nothing and calls nothing.
    void Play(std::vector<Step> addProgress, std::function<void()> onFinished,
              std::function<void()> onProgressFull);
    void SetCurProgress(std::int32_t progress);
    void SetMaxProgress(std::int32_t progress);
    std::int32_t GetCurProgress() const;
    // At once: the maximum when it differs, the count when either differed, then onFinished.
    void Set(std::int32_t cur, std::int32_t total, const std::function<void()>& onFinished);
    // At once, to the count after the `addNum`-th unit of the steps (the first step's units
    // start above startPro, a later step's above 0), with that step's target; onProgressFull
    // when that fills the bar. addNum 0 or no steps: onFinished at once; more units than the
    // steps hold: nothing at all.
    void Set(std::int32_t addNum, std::int32_t startPro, const std::vector<Step>& addProgress,
             const std::function<void()>& onFinished, const std::function<void()>& onProgressFull);

private:
    struct Chain;
    static void RunStep(const std::shared_ptr<Chain>& chain, Step step, std::function<void()> done);
    static engine::Routine PlayNext(std::shared_ptr<Chain> chain, Step step, std::function<void()> done);
    static engine::Routine FrameAnimation(std::shared_ptr<Chain> chain, std::int32_t cur,
                                          std::function<void()> done);
    static void Post(engine::Routine routine);
};

}  // namespace ArtTile::ArtActivityIcon
