#include "pull_pins/mini_game_manager.h"

namespace TilePullPins {

namespace {

std::shared_ptr<MiniGameManager>& Held() {
    static std::shared_ptr<MiniGameManager> held = std::make_shared<MiniGameManagerStandIn>();
    return held;
}

}  // namespace

MiniGameManager& MiniGameManager::Instance() {
    return *Held();
}

void MiniGameManager::SetInstance(std::shared_ptr<MiniGameManager> manager) {
    Held() = manager ? std::move(manager) : std::make_shared<MiniGameManagerStandIn>();
}

}  // namespace TilePullPins
