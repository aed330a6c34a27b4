#include "activities/activity_zur_helper.h"

#include <map>
#include <utility>

namespace Corvane::Activities {

namespace {

std::map<std::int32_t, std::shared_ptr<IActivitySystem>>& Systems() {
    static std::map<std::int32_t, std::shared_ptr<IActivitySystem>> systems;
    return systems;
}

}  // namespace

IActivitySystem* ActivityZurHelper::GetSystem(std::int32_t activityType) {
    auto it = Systems().find(activityType);
    return it == Systems().end() ? nullptr : it->second.get();
}

void ActivityZurHelper::RegisterSystem(std::int32_t activityType, std::shared_ptr<IActivitySystem> system) {
    if (system)
        Systems()[activityType] = std::move(system);
    else
        Systems().erase(activityType);
}

void ActivityZurHelper::ResetForTests() {
    Systems().clear();
}

}  // namespace Corvane::Activities
