#pragma once
// The activities' lookup behind ActivityZurHelper: the client systems answer from the helper's
// registry first; this answers the rest from the rule systems of the activity manager, as the
// feature modules' host reads them (state, meta, tile collection, task track). The top entrance is
// the home entrance's, which ActivityZurHelper keeps once it has placed an icon; before that, the
// first rule event of the entrance table's top row that can be joined or runs.
#include "activities/activity_zur_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated {
class ActivityObject;
}

namespace Corvane::Activities {

// A rule system that the host reads through a view of its own (the pass answers its tasks,
// keys and purchase); the lookup hands that view out in place of the plain one.
class IHostReadableSystem {
public:
    virtual ~IHostReadableSystem() = default;
    // `self` is the rule system itself, kept alive by the view.
    virtual std::shared_ptr<ISystem> HostSystem(
        std::shared_ptr<ServerData::Requests::ActivityRelated::ActivityObject> self) = 0;
};

class ActivityLookup final : public IActivityLookup {
public:
    // None when the manager has no info of the type.
    std::shared_ptr<const IInfo> GetInfo(std::int32_t activityType) override;
    // None when the manager has no system of the type.
    std::shared_ptr<ISystem> GetSystem(std::int32_t activityType) override;
    IActivityLogicScript* GetActivityLogicScript(std::int32_t) override { return nullptr; }
    std::int32_t TopActivityType() override;
};

}  // namespace Corvane::Activities
