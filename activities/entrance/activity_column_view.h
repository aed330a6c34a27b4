#pragma once
// A side column of the entrance: on a phone its icons grow with the screen's height beyond the
// standard shape; a pad keeps scale one. A column of six icons is shrunk further.
#include "engine/behaviour.h"

namespace Corvane::Activity::Entrance::Ui {

class ActivityColumnView : public engine::Behaviour {
public:
    void Layout(bool needExpandIconCount, float extraScale);
    // The scale for a screen of this size (not a pad).
    static float ScaleFor(float screenWidth, float screenHeight);
};

}  // namespace Corvane::Activity::Entrance::Ui
