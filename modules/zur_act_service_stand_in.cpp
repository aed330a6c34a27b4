// The stand-in of the act bus until the feature-module framework is built: there is no bus, so
// every act goes nowhere; tests may put one in.
#include "modules/i_zur_act_service.h"

namespace Zur {

namespace {

std::shared_ptr<IZurActService>& TheBus() {
    static std::shared_ptr<IZurActService> bus;
    return bus;
}

}  // namespace

std::shared_ptr<IZurActService> IZurActService::GetInstance() {
    return TheBus();
}

void IZurActService::SetInstanceForTests(std::shared_ptr<IZurActService> bus) {
    TheBus() = std::move(bus);
}

}  // namespace Zur
