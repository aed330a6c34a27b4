#pragma once
// What the launch manager's and the launch log's tests share: a data folder for the
// preferences, and a recording of the analytics events the launch sends.
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "launch/framework/analytics_sink.h"
#include "launch/framework/manager/launch_log.h"
#include "testing/temp_dir.h"

namespace launchtest {

struct SentEvent {
    int mask;
    std::string name;
    Logic::Dictionary params;
};

// Keys of an event's parameters, in the order they were added.
inline std::vector<std::string> KeysOf(const Logic::Dictionary& params) {
    std::vector<std::string> keys;
    for (const auto& entry : params) keys.push_back(entry.key);
    return keys;
}

class LaunchProcess {
public:
    LaunchProcess() {
        engine::AppPaths::SetDataPath(dir_.Path());
        NewProcess();
        Corvane::AnalyticsSink::Set(
            [this](int mask, const std::string& name, const Logic::Dictionary& params) {
                events.push_back({mask, name, params});
            });
    }
    ~LaunchProcess() {
        Corvane::AnalyticsSink::Set(nullptr);
        engine::DeviceInfo::ClearOverrides();
        NewProcess();
        engine::AppPaths::SetDataPath({});
    }
    LaunchProcess(const LaunchProcess&) = delete;
    LaunchProcess& operator=(const LaunchProcess&) = delete;

    // Forgets what a process keeps in memory; the files stay.
    static void NewProcess() {
        Basic::Launch::LaunchLog::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
        QxFramework::QxPreferences::SetPlatformApiForTests(nullptr);
        engine::Preferences::ResetForTests();
    }
    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> found;
        for (const auto& event : events)
            if (event.name == name) found.push_back(event);
        return found;
    }

    std::vector<SentEvent> events;

private:
    corvane::testing::TempDir dir_{"launch-log"};
};

}  // namespace launchtest
