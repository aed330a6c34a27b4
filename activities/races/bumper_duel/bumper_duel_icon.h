#pragma once
// The duel's home entrance icon, the entrance's race icon (countdown, status, corner mark, rank
// and the points flying in after a won level) and nothing more; its view asset is placed on the
// home entrance by an ActivityIconAssetView of type 12. A tap opens the main popup.
// Main thread only.
#include "activities/entrance/activity_icons.h"

namespace ActivityBumperDuel {

class ActivityBumperDuelIconView final : public Corvane::Activity::Icons::ActivityPvpIconViewReporter {
public:
    // The object of the icon's view: an asset makes its views after its other components, so the
    // first initialisation finds the view on it.
    engine::Ref<engine::GameObject> uiPrefabObject;

    void Init() override;

protected:
    // The duel's own system, read through the icon's view of it.
    void InitSystem() override;
};

// Brings the shown icon up to date at once.
void RefreshBumperDuelIcon();
// The icon's component type and its taps' popup.
void RegisterBumperDuelIcon();

}  // namespace ActivityBumperDuel
