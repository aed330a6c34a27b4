#pragma once
// A device id for the game's reports: the engine's device identifier, else the app UUID.
// Any thread that may use the preferences.
#include <string>

namespace QxFramework {

class DeviceIdInfo {
public:
    DeviceIdInfo() = delete;

    // Nothing to set up.
    static void Init();
    // The engine's device identifier; QxFAppInfo::GetUUid() when that is empty.
    static std::string GetUniDeviceId();
    // Whether the engine hands out a device identifier at all.
    static bool IsDeviceUniqueIdentifierValid();
    // No key chain on this platform: always empty.
    static std::string GetSavedUUidFromKeyChain();
};

}  // namespace QxFramework
