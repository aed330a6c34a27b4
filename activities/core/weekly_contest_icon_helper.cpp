#include "activities/core/weekly_contest_icon_helper.h"

#include <utility>

namespace Corvane::Activities::WeeklyContest {

namespace {

std::shared_ptr<IWeeklyContestIconService>& Installed() {
    static std::shared_ptr<IWeeklyContestIconService> service;
    return service;
}

}  // namespace

void WeeklyContestIconHelper::SetService(std::shared_ptr<IWeeklyContestIconService> service) {
    Installed() = std::move(service);
}

// The reference holds no share of the service, so use it before any further SetService.
IWeeklyContestIconService& WeeklyContestIconHelper::Service() {
    static WeeklyContestIconServiceStandIn standIn;
    auto& service = Installed();
    return service ? *service : standIn;
}

}  // namespace Corvane::Activities::WeeklyContest
