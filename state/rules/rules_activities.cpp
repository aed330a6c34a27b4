#include "state/rules/rules_activities.h"

#include <utility>

#include "core/pattern/singleton.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace {

// A singleton, so that tests start with the silent one again.
class InstalledActivities : public QxLib::Basic::Pattern::Singleton<InstalledActivities> {
public:
    std::shared_ptr<IActivityUpdates> Activities = std::make_shared<IActivityUpdates>();
};

}  // namespace

IActivityUpdates& IActivityUpdates::Instance() {
    return *InstalledActivities::Instance().Activities;
}

void IActivityUpdates::SetInstance(std::shared_ptr<IActivityUpdates> activities) {
    InstalledActivities::Instance().Activities =
        activities ? std::move(activities) : std::make_shared<IActivityUpdates>();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated
