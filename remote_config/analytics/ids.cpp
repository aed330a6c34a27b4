#include "remote_config/analytics/ids.h"

namespace ids {

IDs& IDs::Instance() {
    static IDs instance;
    return instance;
}

void IDs::GetGAIDAsync(const std::shared_ptr<IGAIDCallback>& callback) {
    if (callback) callback->OnComplete({}, QxFramework::IDsError::NOT_GOT);
}

}  // namespace ids
