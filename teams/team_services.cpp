#include "teams/team_services.h"

#include "teams/ui_module.h"

namespace Teams {

namespace {

template <class T, class StandIn>
std::shared_ptr<T> Lookup() {
    static const auto standIn = std::make_shared<StandIn>();
    if (auto service = UiModule::GetDataService<T>()) return service;
    return standIn;
}

}  // namespace

std::shared_ptr<ITeamService> TeamServices::Team() {
    return Lookup<ITeamService, TeamServiceStandIn>();
}

std::shared_ptr<IFreeLifeService> TeamServices::FreeLife() {
    return Lookup<IFreeLifeService, FreeLifeServiceStandIn>();
}

std::shared_ptr<IGuideService> TeamServices::Guide() {
    return Lookup<IGuideService, GuideServiceStandIn>();
}

}  // namespace Teams
