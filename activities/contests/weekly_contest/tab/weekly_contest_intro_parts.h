#pragma once
// The intro's own behaviours: the picture of the contest's look and the close control that only
// answers once the intro's show animation has armed it.
//
// Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace ArtActivityWeeklyContest::View {

// One of three pictures by the contest's look (1, 2, 3; anything else the first).
class ArtActivityWeeklyContestStateView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> state1, state2, state3;

    void SetState(std::int32_t state);
};

// Closes the intro on a press, once armed; the show animation's "SetCanClick" event arms it, so a
// tap while the intro still comes in is not taken as "continue".
class ArtActivityWeeklyContestCloseView : public engine::Behaviour {
public:
    static constexpr const char* CanClickEvent = "SetCanClick";

    // The intro's root; the nearest view above this object when unset.
    engine::Ref<engine::GameObject> intro;

    void SetCanClick() { _canClick = true; }
    bool CanClick() const { return _canClick; }
    void OnClick();

protected:
    void Awake() override;

private:
    bool _canClick = false;
};

void RegisterWeeklyContestIntroParts();

}  // namespace ArtActivityWeeklyContest::View
