/*
 * Keeps a single process-wide lookup function, which registration replaces and the typed getter
 * calls.
 */
#include "activities/activity_module.h"

#include <utility>

namespace Corvane::Activities {

namespace {
ActivityModule::TeamServiceLookup& TheLookup() {
    static ActivityModule::TeamServiceLookup lookup;
    return lookup;
}
}  // namespace

void ActivityModule::RegisterTeamDataServiceGetFunc(TeamServiceLookup lookup) {
    TheLookup() = std::move(lookup);
}

std::shared_ptr<void> ActivityModule::Lookup(std::type_index type) {
    // The getter casts the result back without a check, so the lookup must return a pointer
    // converted from exactly the interface type asked for.
    const auto& lookup = TheLookup();
    return lookup ? lookup(type) : nullptr;
}

}  // namespace Corvane::Activities
