#pragma once
// The answer to the play button's act (ActCorePlayTriggerEnter): the due mini-game level, else
// the refill-lives offer when the player has no life to spend, else the current level, entered
// once the home page has answered ActCorePlayWillEnter. Lives on the home view's object.
#include <memory>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "level/progress/level_info.h"
#include "modules/act/i_zur_act_service.h"

namespace Corvane::Home::View {

class TileCorePlayController : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "TileCorePlayController";
    // "Can not got to Game levelIndex: ..." comes with this toast.
    static constexpr int LevelMissingTipId = 100002;

    // Every part of the level has its template on the device; false for a level without parts.
    static bool CanGotoGameScene(const Level::LevelInfo& levelInfo);
    // A life to spend: a counted one, or unlimited lives running.
    static bool HasLifeToPlay();

    // The answer itself, as the act bus runs it.
    static engine::Routine OnActCorePlayTriggerEnter();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zur::Unsubscribe cancelOnActCorePlayNeedEnter_;
};

}  // namespace Corvane::Home::View
