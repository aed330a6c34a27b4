#include "teams/data_module.h"

namespace Teams {

// DataModuleStandIn: the teams feature registers no data service yet.
std::shared_ptr<void> DataModule::GetService(std::type_index) {
    return nullptr;
}

}  // namespace Teams
