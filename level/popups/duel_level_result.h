#pragma once
// The duel event's result screen before the pass popup of a won level. The event fills it in;
// while it is empty no result comes first and the pass popup's celebrations play as usual.
#include <functional>

namespace Corvane::GamePlayer::Popup::LevelPass {

struct DuelLevelResult {
    // The won level brought the duel points, so its result comes first.
    std::function<bool()> ResultFirst;
    // Opens the result; `closed` runs once when it is gone, however it went.
    std::function<void(std::function<void()> closed)> Open;

    // Set when another pass screen (the triple mode's) showed the result of this win already.
    bool shownForThisWin = false;

    bool Comes() const { return ResultFirst && Open && ResultFirst(); }
    static DuelLevelResult& Current() {
        static DuelLevelResult result;
        return result;
    }
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass
