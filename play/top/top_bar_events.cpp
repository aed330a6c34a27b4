#include "play/top/top_bar_events.h"

#include <utility>

namespace Corvane::GamePlayer::View::CorePlay::Top {

namespace {

std::shared_ptr<ITopBarEvents>& Installed() {
    static std::shared_ptr<ITopBarEvents> events = std::make_shared<TopBarEventsStandIn>();
    return events;
}

}  // namespace

ITopBarEvents& ITopBarEvents::Instance() {
    return *Installed();
}

void ITopBarEvents::SetInstance(std::shared_ptr<ITopBarEvents> events) {
    Installed() = events ? std::move(events) : std::make_shared<TopBarEventsStandIn>();
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
