#pragma once
// ArtCountdown: an older countdown that counts whole seconds down with its own one-second waits
// (game time) and writes "hh:mm:ss" into all its labels. A new SetSeconds replaces the running
// countdown, which stops at its next step.
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtCountdown : public ArtView {
public:
    std::vector<engine::Ref<engine::ui::Text>> countdownTexts;

    void SetSeconds(int seconds);
    void SetText(const std::string& text);

    // "100:00:00" for 100 hours: no day format here.
    static std::string TimeText(int seconds);

private:
    static engine::Routine CountDown(engine::Ref<ArtCountdown> self, int index, int seconds);

    int _upCount = 0;
};

}  // namespace ArtCore
