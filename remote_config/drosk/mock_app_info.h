#pragma once
// The app facts that head every batch of the analytics and fatal-error kits.
#include <cstdint>
#include <string>

#include "core/logic/object.h"

namespace Infrastructure::Drosk::TmpMock {

class MockAppInfo {
public:
    static constexpr const char* KeyUserSegment = "MockAppInfoKeyUserSegment";

    MockAppInfo() = delete;

    static std::string GetAppVersion();
    // "platform", "app_version", "os_version", "country", "device_model", "device_type",
    // "first_login_app_version", "first_login_time", "uid", "user_segment", in this order.
    static Logic::Dictionary GetReportEsCommonFields();
    // The SIM's country, else the settings', lower case, or "unknown"; computed once.
    static std::string GetCountryCountryInLower();
    // Brand, one blank, model; computed once.
    static std::string GetEsDeviceModel();
    // 0..9999, drawn once per installation and kept in the preferences.
    static std::int32_t GetUserSegment();

    // Tests only: the facts computed once are computed again.
    static void ResetForTests();
};

}  // namespace Infrastructure::Drosk::TmpMock
