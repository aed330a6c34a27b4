#include "teams/ui_module.h"

#include <utility>

#include "teams/i_user_service.h"
#include "teams/user_service_stand_in.h"

namespace Teams {
namespace {

std::shared_ptr<void> StandInLookup(std::type_index type) {
    // One instance for the whole run, as every lookup of a data service answers the same one.
    static const auto users = std::make_shared<UserServiceStandIn>();
    if (type == typeid(IUserService)) return std::static_pointer_cast<IUserService>(users);
    return nullptr;
}

UiModule::DataServiceLookup& TheLookup() {
    static UiModule::DataServiceLookup lookup;
    return lookup;
}

}  // namespace

void UiModule::Initialize(DataServiceLookup dataServiceLookup) {
    TheLookup() = std::move(dataServiceLookup);
}

std::shared_ptr<void> UiModule::Lookup(std::type_index type) {
    const DataServiceLookup& lookup = TheLookup();
    return lookup ? lookup(type) : StandInLookup(type);
}

}  // namespace Teams
