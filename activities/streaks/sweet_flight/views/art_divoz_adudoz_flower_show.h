#pragma once
// The first showing of a run's climb: the track starts low, scrolls up to the top step, whose
// flower opens, and back down to the marker; every closed flower opens as its row crosses a line
// on the way, one after another. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ArtDivozAdudoz::Art {

class ArtDivozAdudozUIPrefab;
class ArtDivozAdudozTaskUIPrefab;
class ArtDivozAdudozTopTaskUIPrefab;
class ArtDivozAdudozTableViewMoveAnim;

class ArtDivozAdudozFlowerOpenShowAnim final : public engine::Behaviour {
public:
    // Set on the view asset.
    float playFlowerOpenDelayTime = 0.5f;
    int toTopItemCount = 30;
    float topDaley = 2;
    engine::Ref<ArtDivozAdudozTableViewMoveAnim> divozAdudozTableViewMoveAnim;
    engine::Ref<ArtDivozAdudozTopTaskUIPrefab> topTaskUIPrefab;
    // Flowers below this object's height open.
    engine::Ref<engine::GameObject> worldOpenFlowerPositionGo;

    // Plays the show on `view` when `play`; from then on the flowers open as their rows cross
    // the line.
    void PlayFlowerOpenAnim(bool play, ArtDivozAdudozUIPrefab& view);
    engine::Routine PlayAnim();
    // After every move of the rows.
    void OnScrollViewContentPositionChange();
    engine::Routine DispatchAfter(float seconds, std::function<void()> action);
    void PlayCellSpineOpenAnim(const engine::Ref<ArtDivozAdudozTaskUIPrefab>& cell);
    float GetWorldOpenPositionY() const;

    bool Listening() const { return listening_; }
    // The tasks whose flowers have been started, in order.
    const std::vector<std::int32_t>& Opened() const { return hasPlaySpineOpenAnimIndex; }

private:
    engine::Ref<ArtDivozAdudozUIPrefab> divozAdudozUIPrefab;
    bool _isFirstOpen = false;
    bool listening_ = false;
    std::vector<std::int32_t> hasPlaySpineOpenAnimIndex;
};

// The show's component by the name the main view asset uses. Once.
void RegisterDivozAdudozFlowerShow();

}  // namespace ArtDivozAdudoz::Art
