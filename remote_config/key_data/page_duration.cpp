/*
 * Measures spans between Start and Stop, keeping this object's own sum and a total across runs
 * that is loaded from the preferences when needed and written back at Stop.
 */
#include "remote_config/key_data/page_duration.h"

#include <cmath>
#include <utility>

#include "core/platform/qx_preferences.h"
#include "engine/time.h"

namespace Infrastructure::KeyLog {
namespace {

float Now() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

}  // namespace

PageDuration::PageDuration(std::string name) : _name(std::move(name)) {}

std::string PageDuration::PreferenceKey() const {
    std::string key = "PageDuration_";
    key += _name;
    key += "_duration";
    return key;
}

float PageDuration::Running() const {
    return _isRunning ? Now() - _startTime : 0.0f;
}

// Starting again while running drops the unfinished span, since its start time is overwritten.
void PageDuration::Start() {
    _isRunning = true;
    _startTime = Now();
}

void PageDuration::Stop() {
    if (!_isRunning) return;
    const float span = Running();
    _duration += span;
    // Needs _isRunning still true, because TotalDurationSeconds adds the running span itself;
    // clearing the flag first would lose that span from the total.
    _totalDuration = TotalDurationSeconds();
    _isRunning = false;
    if (!_name.empty()) QxFramework::QxPreferences::SetFloat(PreferenceKey(), _totalDuration);
}

float PageDuration::DurationSeconds() const {
    return _duration + Running();
}

float PageDuration::TotalDurationSeconds() {
    // A total below 0.1 seconds counts as not loaded yet; an unnamed timer has nothing stored to
    // load.
    if (!_name.empty() && std::fabs(_totalDuration) < 0.1f)
        _totalDuration = QxFramework::QxPreferences::GetFloat(PreferenceKey(), 0.0f);
    return _totalDuration + Running();
}

}  // namespace Infrastructure::KeyLog
