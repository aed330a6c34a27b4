#pragma once
// How the activity systems reach the services of the teams feature: through a lookup the launch
// registers. Until one is registered every lookup yields no service.
//
//   auto fakeUsers = ActivityModule::GetTeamModuleService<Teams::IFakeUserService>();
//
// Main thread only.
#include <functional>
#include <memory>
#include <typeindex>

namespace Corvane::Activities {

class ActivityModule {
public:
    // The service of an interface type (converted to void), or null.
    using TeamServiceLookup = std::function<std::shared_ptr<void>(std::type_index type)>;

    ActivityModule() = delete;

    // Replaces any earlier lookup; an empty one removes it.
    static void RegisterTeamDataServiceGetFunc(TeamServiceLookup lookup);

    template <class T>
    static std::shared_ptr<T> GetTeamModuleService() {
        return std::static_pointer_cast<T>(Lookup(typeid(T)));
    }

private:
    static std::shared_ptr<void> Lookup(std::type_index type);
};

}  // namespace Corvane::Activities
