#pragma once
// Shrinks its object evenly on screens smaller than the standard one (or than the size given
// here), and never grows it.
#include "engine/behaviour.h"

namespace Infrastructure::Component {

class SampleAutoSize : public engine::Behaviour {
public:
    // Above 0: replaces the standard screen width or height.
    float autoWidth = -1;
    float autoHeight = -1;

    void AutoSizeScale();

protected:
    void Awake() override { AutoSizeScale(); }
};

}  // namespace Infrastructure::Component
