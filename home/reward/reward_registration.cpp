/*
 * Forwards the launch registration of the reward popup components to the Assets namespace.
 */
#include "home/reward/reward_registration.h"

#include "home/reward/assets_presentations.h"

namespace Corvane::Home::Popup {

void RegisterRewardPresentation() {
    Assets::RegisterRewardPresentationComponents();
}

}  // namespace Corvane::Home::Popup
