/*
 * Counts down in a coroutine that carries its own remaining seconds, while _upCount on the view
 * tells it whether it is still the current one.
 */
#include "ui_kit/widgets/countdown/art_countdown.h"

#include <cstdio>

#include "engine/waits.h"

namespace ArtCore {

std::string ArtCountdown::TimeText(int seconds) {
    char text[32];
    // 3725 gives "01:02:05"; hours are not wrapped at 24.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void ArtCountdown::SetSeconds(int seconds) {
    // Raised before the coroutine gets its index, so an older one finds a mismatch and ends
    // without writing.
    ++_upCount;
    PostCoroutine(CountDown(engine::Ref<ArtCountdown>(this), _upCount, seconds));
}

void ArtCountdown::SetText(const std::string& text) {
    for (const auto& label : countdownTexts)
        if (label) label->SetText(text);
}

engine::Routine ArtCountdown::CountDown(engine::Ref<ArtCountdown> self, int index, int seconds) {
    for (;;) {
        // Fetched again after each wait, since the view may be gone by then.
        auto* view = self.Get();
        if (!view || view->_upCount != index) co_return;
        if (seconds <= 0) {
            view->SetText("00:00:00");
            co_return;
        }
        view->SetText(TimeText(seconds));
        --seconds;
        engine::WaitSeconds second(1);
        co_yield second;
    }
}

}  // namespace ArtCore
