#pragma once
// A heart that flies once: made from its template under the view when the view starts, played
// through its animation group, and removed when the group ends.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

class FlyLifeView : public engine::Behaviour {
public:
    ArtCore::ObjectTemplate lifeGo;

    void PlayFlyLifeAni();

protected:
    void Start() override { PlayFlyLifeAni(); }
};

}  // namespace Corvane::Home::View
