#include "activities/activity_zur_helper.h"

namespace Corvane::Activities {

namespace {

std::shared_ptr<IActivityLookup>& Slot() {
    static std::shared_ptr<IActivityLookup> lookup = std::make_shared<ActivityLookupStandIn>();
    return lookup;
}

}  // namespace

IActivityLookup& ActivityZurHelper::Lookup() {
    return *Slot();
}

void ActivityZurHelper::SetLookup(std::shared_ptr<IActivityLookup> lookup) {
    Slot() = lookup ? std::move(lookup) : std::make_shared<ActivityLookupStandIn>();
}

}  // namespace Corvane::Activities
