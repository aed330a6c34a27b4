#include "level/session/in_game_service.h"

#include <utility>

namespace Corvane::Home::Level {

namespace {

std::shared_ptr<IInGameService>& Slot() {
    static std::shared_ptr<IInGameService> service = std::make_shared<InGameServiceStandIn>();
    return service;
}

}  // namespace

IInGameService& IInGameService::Instance() {
    return *Slot();
}

void IInGameService::SetInstance(std::shared_ptr<IInGameService> service) {
    Slot() = service ? std::move(service) : std::make_shared<InGameServiceStandIn>();
}

std::vector<std::shared_ptr<IGamePlay>>& GamePlayPlugins::Plugins() {
    static std::vector<std::shared_ptr<IGamePlay>> plugins;
    return plugins;
}

// Until the rating prompt is built it never asks.
bool RateAlertHelper::CanShow(std::int32_t) {
    return false;
}

void RateAlertHelper::Show(std::int32_t) {}

}  // namespace Corvane::Home::Level
