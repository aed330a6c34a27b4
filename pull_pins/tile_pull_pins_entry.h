#pragma once
// The mini-game's entry from the home screen.
namespace TilePullPins {

class TilePullPinsEntry {
public:
    TilePullPinsEntry() = delete;

    // A start-up hook with nothing to do: the entry sets itself up when the mini-game starts.
    static void Init();
};

}  // namespace TilePullPins
