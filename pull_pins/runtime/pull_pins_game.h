#pragma once
// The controller on a level's root object, and what is global to the running level: its tuning,
// its state and the level it belongs to (one level runs at a time). Made, it takes over the
// collider registry, the tuning, the state and the gravity (scaled by its world scale); rules
// end the level through SetGameState, which tells the level's state receivers and, two seconds
// later, writes "actionOnSuccess" or "actionOnFail" on the scene view.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "pull_pins/runtime/game_types.h"
#include "pull_pins/runtime/pull_pins_game_params.h"
#include "ui_binding/views/art_prefab.h"

namespace ArtPullPins::Raw {

class PullPinsGame : public engine::Behaviour {
public:
    static const PullPinsGameParams& Params();
    static GameState State();
    // The controller made last; null once it is gone.
    static PullPinsGame* Current();
    // Nothing when `state` is the current one; else stores it, tells the current controller's
    // receivers in order and starts its deferred end.
    static void SetGameState(GameState state);

    // The scene view showing the level, set by it once the level is placed.
    engine::Ref<ArtCore::ArtPrefab> ppScenePrefab;

    static constexpr float kReportDelay = 2.0f;
    static constexpr float kSuccessUnmaskDelay = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine DeferredEnd(engine::Ref<PullPinsGame> self, bool success);

    std::vector<engine::Ref<engine::Behaviour>> receivers_;
};

}  // namespace ArtPullPins::Raw
