#pragma once
// What the home view asks of its top bar (lives, coins, stars): its set-up, its slide with the
// other bars and the star and coin fly-ins of a claimed reward. The top bar's component on the
// home scene implements it; without one the fly-ins end at once.
#include <cstdint>
#include <functional>

#include "home/view/home_anim.h"

namespace Corvane::Home::View {

class IHomeTopBar : public IHomeAnim {
public:
    virtual void InitView() = 0;
    // Coins fly to the coin counter (the classic fly-in); `finish` once they have landed.
    virtual void DoCoinOldClaimedAnimation(std::int32_t coins, std::function<void()> finish) = 0;
    // Stars fly to the star counter, classic or art fly-in; `finish` once they have landed.
    virtual void DoStarOldFlyAnimation(std::int32_t stars, std::function<void()> finish) = 0;
    virtual void DoStarNewFlyAnimation(std::int32_t stars, std::function<void()> finish) = 0;
};

}  // namespace Corvane::Home::View
