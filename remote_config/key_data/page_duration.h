#pragma once
// Times one screen in engine real time: the spans of this object, and the total under its name
// over all runs, kept in the float preference "PageDuration_" + name + "_duration".
//
//   PageDuration timer("CorvanePageDuration");
//   timer.Start();
//   ...
//   timer.Stop();
//   ActiveUserLog::UpdateData(static_cast<int>(timer.DurationSeconds()));
//
// Main thread only.
#include <string>

namespace Infrastructure::KeyLog {

class PageDuration {
public:
    explicit PageDuration(std::string name);

    void Start();
    // Nothing when not running.
    void Stop();
    // Finished spans, and the running one.
    float DurationSeconds() const;
    // Every run's total under the name, and the running span.
    float TotalDurationSeconds();
    bool IsRunning() const { return _isRunning; }

private:
    std::string PreferenceKey() const;
    float Running() const;

    std::string _name;
    float _startTime = 0;
    float _duration = 0;
    float _totalDuration = 0;
    bool _isRunning = false;
};

}  // namespace Infrastructure::KeyLog
