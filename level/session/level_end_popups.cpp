#include "level/session/level_end_popups.h"

#include <utility>

namespace Corvane::Home::Level {

namespace {

std::shared_ptr<ILevelEndPopups>& Slot() {
    static std::shared_ptr<ILevelEndPopups> popups = std::make_shared<LevelEndPopupsStandIn>();
    return popups;
}

}  // namespace

ILevelEndPopups& ILevelEndPopups::Instance() {
    return *Slot();
}

void ILevelEndPopups::SetInstance(std::shared_ptr<ILevelEndPopups> popups) {
    Slot() = popups ? std::move(popups) : std::make_shared<LevelEndPopupsStandIn>();
}

// Returns a writable reference: InGameService sets and clears the flag through it, and replacing
// the popup set leaves its value alone.
bool& ILevelEndPopups::LevelFailedPopupIsClickedTryAgain() {
    static bool clicked = false;
    return clicked;
}

bool& ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain() {
    static bool clicked = false;
    return clicked;
}

}  // namespace Corvane::Home::Level
