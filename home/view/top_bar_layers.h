#pragma once
// Two small behaviours of the top bar's layout: the full-screen coin layer behind the shop,
// whose tap closes the shop, and a reward view placed at its layout height when it is made.
#include "engine/behaviour.h"

namespace Corvane::Home::View {

class WholeCoinLayer : public engine::Behaviour {
public:
    // Closes the open shop popup; nothing when none is open.
    void OnClick();
};

class RewardView : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace Corvane::Home::View
