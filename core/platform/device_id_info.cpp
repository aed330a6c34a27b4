/*
 * Asks the engine for its identifier anew on each call and keeps no copy, so an id falls back to
 * the app UUID only while the engine's text is empty.
 */
#include "core/platform/device_id_info.h"

#include "core/platform/qx_f_app_info.h"
#include "engine/platform/device_info.h"

namespace QxFramework {

void DeviceIdInfo::Init() {}

std::string DeviceIdInfo::GetUniDeviceId() {
    std::string id = engine::DeviceInfo::DeviceUniqueIdentifier();
    return id.empty() ? QxFAppInfo::GetUUid() : id;
}

bool DeviceIdInfo::IsDeviceUniqueIdentifierValid() {
    return !engine::DeviceInfo::DeviceUniqueIdentifier().empty();
}

std::string DeviceIdInfo::GetSavedUUidFromKeyChain() {
    return {};
}

}  // namespace QxFramework
