/*
 * Holds the one installed manager and stands in an idle one until SetInstance is called, so
 * callers of Instance need no null check.
 */
#include "pull_pins/i_mini_game_manager.h"

#include <utility>

namespace TilePullPins {

namespace {

// Before the launch has installed the mini-game: nothing is due and nothing opens.
class NothingInstalled final : public IMiniGameManager {
public:
    bool ShouldShowMiniGameLevel() override { return false; }
    void ShowCurrentMiniGameLevel() override {}
};

// Built on first use, so it is ready even for a call during static initialisation.
std::shared_ptr<IMiniGameManager>& Held() {
    static std::shared_ptr<IMiniGameManager> held;
    return held;
}

}  // namespace

void IMiniGameManager::Init(std::shared_ptr<IDataList> dataList, std::shared_ptr<IConfig> config,
                            std::shared_ptr<ILevelInfo> levelInfo, std::shared_ptr<IBonus> bonus,
                            std::shared_ptr<ILevelPassPopup> levelPassPopup,
                            std::function<void()> finishedCallback) {
    dataList_ = std::move(dataList);
    config_ = std::move(config);
    levelInfo_ = std::move(levelInfo);
    bonus_ = std::move(bonus);
    levelPassPopup_ = std::move(levelPassPopup);
    // Runs after the adapters are stored, so an override can read them; the callback comes last
    // and may be empty.
    OnInit();
    if (finishedCallback) finishedCallback();
}

IMiniGameManager& IMiniGameManager::Instance() {
    if (Held()) return *Held();
    static NothingInstalled none;
    return none;
}

const std::shared_ptr<IMiniGameManager>& IMiniGameManager::Installed() {
    return Held();
}

void IMiniGameManager::SetInstance(std::shared_ptr<IMiniGameManager> manager) {
    // Drops the previous manager's share, so a reference from Instance must not be kept across
    // this call.
    Held() = std::move(manager);
}

}  // namespace TilePullPins
