#include "play/view/play_popups.h"

#include <utility>

namespace Corvane::GamePlayer::View {

namespace {

std::shared_ptr<IPlayPopups>& Slot() {
    static std::shared_ptr<IPlayPopups> popups = std::make_shared<PlayPopupsStandIn>();
    return popups;
}

}  // namespace

IPlayPopups& IPlayPopups::Instance() {
    return *Slot();
}

void IPlayPopups::SetInstance(std::shared_ptr<IPlayPopups> popups) {
    Slot() = popups ? std::move(popups) : std::make_shared<PlayPopupsStandIn>();
}

}  // namespace Corvane::GamePlayer::View
