#include "pull_pins/mini_game_manager.h"

#include <utility>

namespace TilePullPins {

namespace {

std::shared_ptr<MiniGameManager>& Held() {
    static std::shared_ptr<MiniGameManager> held = std::make_shared<MiniGameManagerStandIn>();
    return held;
}

}  // namespace

void MiniGameManager::Init(std::shared_ptr<IDataList> dataList, std::shared_ptr<IConfig> config,
                           std::shared_ptr<ILevelInfo> levelInfo, std::shared_ptr<IBonus> bonus,
                           std::shared_ptr<ILevelPassPopup> levelPassPopup,
                           std::function<void()> finishedCallback) {
    dataList_ = std::move(dataList);
    config_ = std::move(config);
    levelInfo_ = std::move(levelInfo);
    bonus_ = std::move(bonus);
    levelPassPopup_ = std::move(levelPassPopup);
    // Runs once the adapters are stored, so an override can read them through the getters.
    OnInit();
    if (finishedCallback) finishedCallback();
}

MiniGameManager& MiniGameManager::Instance() {
    return *Held();
}

// The adapters stay with the manager that got them, so a new one needs its own Init.
void MiniGameManager::SetInstance(std::shared_ptr<MiniGameManager> manager) {
    Held() = manager ? std::move(manager) : std::make_shared<MiniGameManagerStandIn>();
}

}  // namespace TilePullPins
