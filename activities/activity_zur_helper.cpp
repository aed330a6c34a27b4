/*
 * Routes activity queries between two sources held in process-wide state. Client systems
 * registered by their scripts are searched first by id, and the installed lookup answers when none
 * matches. The top activity works the same way: a stored value wins, and the lookup is asked only
 * while none is stored. Registry, lookup and top activity are reset separately.
 */
#include "activities/activity_zur_helper.h"

#include <algorithm>

#include "activities/activity_lookup.h"

namespace Corvane::Activities {

namespace {

// Never holds null: it starts with an ActivityLookup and SetLookup replaces null with a new one,
// so Lookup can dereference it unchecked.
std::shared_ptr<IActivityLookup>& Slot() {
    static std::shared_ptr<IActivityLookup> lookup = std::make_shared<ActivityLookup>();
    return lookup;
}

// The system is shared, but the script is a plain pointer that is not owned. It must outlive its
// entry, which ends when the id is registered again or the registry is cleared.
struct Registered {
    std::int32_t activityId;
    IActivitySystemScript* script;
    std::shared_ptr<ISystemBase> system;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

// The result points into the vector, so it is valid only until the next registration or clear; use
// it at once.
const Registered* Find(std::int32_t activityId) {
    const auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [activityId](const Registered& r) { return r.activityId == activityId; });
    return it == registry.end() ? nullptr : &*it;
}

}  // namespace

// A registered client system hides a rule system with the same number. The entry's system is not
// null, since RegisterSystem refuses scripts without one.
std::shared_ptr<ISystem> ActivityZurHelper::GetSystem(std::int32_t activityType) {
    if (const auto* registered = Find(activityType)) return registered->system;
    return Lookup().GetSystem(activityType);
}

IActivityLogicScript* ActivityZurHelper::GetActivityLogicScript(std::int32_t activityId) {
    if (const auto* registered = Find(activityId)) return registered->script;
    return Lookup().GetActivityLogicScript(activityId);
}

bool ActivityZurHelper::RegisterSystem(IActivitySystemScript* script) {
    auto system = script ? script->GetSystemBase() : nullptr;
    if (!system) return false;
    // Read once and stored: later searches compare this copy and do not ask the system again.
    const std::int32_t id = system->GetActivityId();
    auto& registry = Registry();
    auto it = std::find_if(registry.begin(), registry.end(),
                           [id](const Registered& r) { return r.activityId == id; });
    // Replacing in place keeps the position in GetAllSystem: registering 7, 9 and then 7 again
    // still lists 7 before 9.
    if (it != registry.end()) {
        *it = Registered{id, script, std::move(system)};
    } else {
        registry.push_back(Registered{id, script, std::move(system)});
    }
    return true;
}

void ActivityZurHelper::ClearSystems() {
    Registry().clear();
}

// Returns a copy that shares the systems, so a caller may register or clear while walking through
// it.
std::vector<std::shared_ptr<ISystemBase>> ActivityZurHelper::GetAllSystem() {
    std::vector<std::shared_ptr<ISystemBase>> systems;
    for (const auto& registered : Registry()) systems.push_back(registered.system);
    return systems;
}

// Unlike GetSystem, this does not fall back to the lookup: an id known only to the rule systems
// gives null.
std::shared_ptr<ISystemBase> ActivityZurHelper::GetSystemBase(std::int32_t activityId) {
    const auto* registered = Find(activityId);
    return registered ? registered->system : nullptr;
}

namespace {
// None until an entrance placed its icons.
std::optional<std::int32_t>& TopActivity() {
    static std::optional<std::int32_t> type;
    return type;
}
}  // namespace

std::int32_t ActivityZurHelper::TopActivityType() {
    // A stored 0 counts as set and is returned; only an unset value leads to the lookup.
    return TopActivity() ? *TopActivity() : Lookup().TopActivityType();
}

void ActivityZurHelper::SetTopActivityType(std::int32_t activityType) {
    TopActivity() = activityType;
}

void ActivityZurHelper::ClearTopActivityType() {
    TopActivity().reset();
}

IActivityLookup& ActivityZurHelper::Lookup() {
    // The reference is good only until SetLookup installs another lookup, so it should not be
    // kept.
    return *Slot();
}

void ActivityZurHelper::SetLookup(std::shared_ptr<IActivityLookup> lookup) {
    Slot() = lookup ? std::move(lookup) : std::make_shared<ActivityLookup>();
}

}  // namespace Corvane::Activities
