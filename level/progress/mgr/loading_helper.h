#pragma once
// The time from a tap on the level button to the end of the play screen's set-up, for the
// level-enter report. In memory only; main thread only.
#include <cstdint>

namespace Corvane::Loading {

class LoadingHelper {
public:
    LoadingHelper() = delete;

    // The home screen's play button, when it opens the play scene: reports the click and
    // starts the clock.
    static void OnLevelClick(std::int32_t levelIndex, bool isTest);
    // The play screen, when its set-up is done.
    static void OnLoadingFinish();
    static std::int32_t LoadingMilliSeconds() { return loadingMilliSeconds_; }

private:
    static inline std::int64_t clickTime_ = 0;
    static inline std::int32_t loadingMilliSeconds_ = 0;
};

}  // namespace Corvane::Loading
