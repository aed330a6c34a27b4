/*
 * Maps stored numbers to activity, task and reward states, and keeps the observer list that
 * reports activity changes. A number with no matching member becomes the zero state rather than an
 * error, so old or damaged data still reads. Both notifying methods walk a copy of the list, so an
 * observer may add or remove observers while it is being called.
 */
#include "activities/core/activity_interfaces.h"

#include <algorithm>

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace Enums {

ActivityState ActivityStateOf(std::int32_t number) {
    switch (number) {
        case 10:
            return ActivityState::CanJoin;
        case 20:
            return ActivityState::Active;
        case 30:
            return ActivityState::Expired;
        case 40:
            return ActivityState::Completed;
        default:
            return ActivityState::NotEnable;
    }
}

const char* ActivityStateName(ActivityState state) {
    switch (state) {
        case ActivityState::NotEnable:
            return "NotEnable";
        case ActivityState::CanJoin:
            return "CanJoin";
        case ActivityState::Active:
            return "Active";
        case ActivityState::Expired:
            return "Expired";
        case ActivityState::Completed:
            return "Completed";
    }
    // Reached only by a value outside the enum, such as a raw cast.
    return "NotEnable";
}

// The numbers are not interchangeable with ActivityState: 20 is Failed here but Active there.
TaskState TaskStateOf(std::int32_t number) {
    switch (number) {
        case 10:
            return TaskState::Ongoing;
        case 20:
            return TaskState::Failed;
        case 21:
            return TaskState::Completed;
        default:
            return TaskState::NotCompleted;
    }
}

TaskRewardState TaskRewardStateOf(std::int32_t number) {
    switch (number) {
        case 1:
            return TaskRewardState::Available;
        case 2:
            return TaskRewardState::Claimed;
        default:
            return TaskRewardState::Unavailable;
    }
}

}  // namespace Enums

void ActivityUpdateCallbacks::Add(const ActivityUpdateCallback& callback) {
    // An empty function is dropped here, since calling it later would throw.
    if (callback) callbacks_.push_back(callback);
}

void ActivityUpdateCallbacks::Remove(const ActivityUpdateCallback& callback) {
    // Adding the same callback twice stores it twice, so one Remove still leaves one call per
    // change.
    auto found = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (found != callbacks_.end()) callbacks_.erase(found);
}

void ActivityUpdateCallbacks::Invoke(ActivityUpdateSource source) const {
    const auto copy = callbacks_;
    for (const auto& callback : copy) callback(source);
}

void ActivityUpdateCallbacks::InvokeEach(ActivityUpdateSource source,
                                         const std::function<void(std::exception_ptr)>& onError) const {
    const auto copy = callbacks_;
    // An observer removed during this round is still called in it; one added waits for the next.
    for (const auto& callback : copy) {
        try {
            callback(source);
        } catch (...) {
            onError(std::current_exception());
        }
    }
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated
