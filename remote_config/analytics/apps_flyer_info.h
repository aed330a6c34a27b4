#pragma once
// The three attribution values that the analytics common fields carry, kept in the preferences
// under "AppsFlyerInfo_" + name, and the attribution SDK's device id.
//
//   AppsFlyerInfo::set_media_source("organic");
//   std::string campaign = AppsFlyerInfo::campaign();   // "af_initializing" until one is stored
//
// Main thread (the preferences).
#include <string>

namespace QxLib::appsflyer {

class AppsFlyerInfo {
public:
    static constexpr const char* kDefaultAfString = "af_initializing";

    AppsFlyerInfo() = delete;

    static std::string media_source() { return GetValue("media_source"); }
    static void set_media_source(const std::string& value) { SetValue("media_source", value); }
    static std::string campaign() { return GetValue("campaign"); }
    static void set_campaign(const std::string& value) { SetValue("campaign", value); }
    static std::string adset() { return GetValue("adset"); }
    static void set_adset(const std::string& value) { SetValue("adset", value); }
    // Asked of the SDK at each read.
    static std::string flyerId();

    // kDefaultAfString when nothing was stored.
    static std::string GetValue(const std::string& key);
    // An empty value is not stored: the one stored before stays.
    static void SetValue(const std::string& key, const std::string& value);
    static std::string Key(const std::string& key) { return "AppsFlyerInfo_" + key; }
};

}  // namespace QxLib::appsflyer
