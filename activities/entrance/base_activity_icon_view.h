#pragma once
// The base of every icon of the home activity entrance. The entrance parks an icon under its
// parking parent or places it in a slot of the top row or a side column; the icon says whether
// it shows (IconEnabled), whether it may be placed at all (IconEnabledAb) and after which
// activity updates it wants a refresh.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "state/rules/request_activities.h"

namespace Corvane::Activity::Entrance::Ui {

using ServerData::Requests::ActivityRelated::ActivityUpdateSource;

enum class ActivityEntranceLocation : std::int32_t { Top = 1, Left = 2, Right = 3 };

class BaseActivityIconView : public engine::Behaviour {
public:
    std::int32_t activityType = 0;
    ActivityEntranceLocation activityEntranceLocation = ActivityEntranceLocation::Top;
    // 1-based within the location.
    std::int32_t activityEntranceIndex = 0;
    bool iconActive = false;

    virtual void Init() {}
    virtual void UpdateUi() {}
    virtual bool IconEnabled() { return true; }
    // False: never placed.
    virtual bool IconEnabledAb() { return true; }
    virtual std::vector<ActivityUpdateSource> GetNeedUpdateSources() { return {}; }

    std::int32_t GetActivityType() const { return activityType; }
    void SetIconActive(bool show);
    void ResetIconActive();
    bool NeedChangeActiveState() { return IconEnabled() != iconActive; }
    // A child of `parent` at local position zero and scale one.
    void SetPatent(engine::GameObject* parent);
};

// Puts an object at a local position: the anchored position for a UI object.
void SetLocalPosition(engine::GameObject* object, float x, float y);
engine::Vector3 LocalPositionOf(engine::GameObject* object);

}  // namespace Corvane::Activity::Entrance::Ui
