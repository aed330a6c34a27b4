#pragma once
// The teams feature's data module: the registry of its data services (the client and server
// configuration, free lives, fake users, ...).
//
//   auto lives = Teams::DataModule::GetService<Teams::IFreeLifeService>();
//
// Until the teams feature is built, DataModuleStandIn is what answers: no service is registered,
// so every lookup answers null. Main thread only.
#include <memory>
#include <typeindex>

namespace Teams {

class DataModule {
public:
    DataModule() = delete;

    template <class T>
    static std::shared_ptr<T> GetService() {
        return std::static_pointer_cast<T>(GetService(typeid(T)));
    }
    // The service of an interface type as a pointer to it (converted to void), or null.
    static std::shared_ptr<void> GetService(std::type_index type);
};

}  // namespace Teams
