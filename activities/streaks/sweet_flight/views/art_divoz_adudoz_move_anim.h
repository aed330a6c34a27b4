#pragma once
// How the climb's track moves from one row to another: the rows scroll and the bee flies to the
// new row, up after won levels (revealing the claims of the available steps it reaches) and down
// after a loss (taking off, falling and landing); past row 0 it flies on to the top step. Each
// move is timed per row, for at most `limitCount` rows. Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/tween/tween.h"

namespace ArtDivozAdudoz::Art {

class ArtDivozAdudozUIPrefab;
class ArtDivozAdudozSpine;
class ArtDivozAdudozBeeStateHelper;

// The timing table of the track's moves and the rows' scroll.
class ArtDivozAdudozTableViewMoveAnim final : public engine::Behaviour {
public:
    // Moves to the top step are timed as this many rows.
    static constexpr int TopItemCount = 4;

    // Set on the view asset: seconds per row and the easing, by first showing and direction.
    float arrowScrollFirstUpTime = 1.0f;
    float arrowScrollFirstDownTime = 1.0f;
    float arrowScrollUpTime = 1.0f;
    float arrowScrollDownTime = 1.0f;
    engine::anim::AnimationCurve arrowScrollFirstUpCurve = DefaultCurve();
    engine::anim::AnimationCurve arrowScrollFirstDownCurve = DefaultCurve();
    engine::anim::AnimationCurve arrowScrollUpCurve = DefaultCurve();
    engine::anim::AnimationCurve arrowScrollDownCurve = DefaultCurve();
    int limitCount = 15;

    float GetAnimationTime(bool isFirstOpen, bool isUp) const;
    const engine::anim::AnimationCurve& GetAnimationCurve(bool isFirstOpen, bool isUp) const;
    // Rows a move is timed for.
    int GetOffsetCount(int start, int end) const;
    static int GetTableScrollToIndex(int end) { return end < 0 ? 0 : end; }

    // Scrolls the rows so that row max(end, 0) is centred, over the move's time.
    void PlayTableMove(bool isFirstOpen, int startIndex, int endIndex, ArtDivozAdudozUIPrefab& table);
    // Scrolls from row `startIndex` to row 0; ends 0.2 s before the scroll does. The top step
    // stands above the rows, so nothing moves on to it.
    engine::Routine PlayTableMoveTop(bool isFirstOpen, int startIndex,
                                     engine::Ref<ArtDivozAdudozUIPrefab> table);

    static engine::anim::AnimationCurve DefaultCurve() {
        return engine::anim::AnimationCurve::EaseInOut(0, 0, 1, 1);
    }

protected:
    void OnDestroy() override;

private:
    engine::tween::TweenPtr scroll_;
};

class ArtDivozAdudozBeeMoveAnim final : public engine::Behaviour {
public:
    // Set on the view asset.
    engine::Ref<ArtDivozAdudozTableViewMoveAnim> tableViewMoveAnim;
    engine::Ref<ArtDivozAdudozSpine> beeSpine;
    engine::Ref<ArtDivozAdudozBeeStateHelper> beeStateHelper;
    float upDaley = 0;
    float downDaley1 = 0.5f;
    float downDaley2 = 0.5f;

    // The whole move of `table`'s bee from row `startIndex` to `endIndex` (−1: the top step); at
    // its end the bee follows its row again and "currentIndex" reads `endIndex`.
    engine::Routine PlayArrowAnimToGo(bool isFirstOpen, int startIndex, int endIndex,
                                      engine::Ref<ArtDivozAdudozUIPrefab> table);
    void PlayBeeMoveAnim(bool isFirstOpen, int startIndex, int endIndex, ArtDivozAdudozUIPrefab& table);
    void PlayBeeMoveTopAnim(bool isFirstOpen, bool isUp, ArtDivozAdudozUIPrefab& table);

    bool ClaimRevealOn() const { return _isUpdateVisibleCell; }
    // The tween of the bee's flight, null before the first.
    const engine::tween::TweenPtr& PathTween() const { return path_; }

    // The bee has reached or passed a row this far above it (world units).
    static bool Reached(float rowAboveBee) { return rowAboveBee < 0.1f; }

protected:
    void OnDestroy() override;

private:
    void SetState(int state);

    bool _isUpdateVisibleCell = false;
    engine::tween::TweenPtr path_;
    engine::tween::TweenPtr top_;
};

// The components by the names the main view asset uses. Once.
void RegisterDivozAdudozMoveAnims();

}  // namespace ArtDivozAdudoz::Art
