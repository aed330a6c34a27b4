#include "play/bars/bag_collect_events.h"

#include <utility>

namespace Corvane::GamePlayer::View::Bag {

namespace {

std::shared_ptr<IBagCollectEvents>& Installed() {
    static std::shared_ptr<IBagCollectEvents> events = std::make_shared<BagCollectEventsStandIn>();
    return events;
}

}  // namespace

IBagCollectEvents& IBagCollectEvents::Instance() {
    return *Installed();
}

void IBagCollectEvents::SetInstance(std::shared_ptr<IBagCollectEvents> events) {
    Installed() = events ? std::move(events) : std::make_shared<BagCollectEventsStandIn>();
}

}  // namespace Corvane::GamePlayer::View::Bag
