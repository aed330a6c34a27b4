#pragma once
// Where the game and the team screens look up the data services of teams.
//
//   auto users = Teams::UiModule::GetDataService<Teams::IUserService>();
//
// Until teams is built, the lookup answers UserServiceStandIn for IUserService and null for
// anything else. Main thread.
#include <functional>
#include <memory>
#include <typeindex>

namespace Teams {

class UiModule {
public:
    // The service of an interface type as a pointer to that interface (then converted to void),
    // or null.
    using DataServiceLookup = std::function<std::shared_ptr<void>(std::type_index type)>;

    UiModule() = delete;

    template <class T>
    static std::shared_ptr<T> GetDataService() {
        return std::static_pointer_cast<T>(Lookup(typeid(T)));
    }

    // Replaces the lookup; an empty one restores the stand-in's.
    static void Initialize(DataServiceLookup dataServiceLookup);

private:
    static std::shared_ptr<void> Lookup(std::type_index type);
};

}  // namespace Teams
