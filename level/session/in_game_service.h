#pragma once
// How a level is started and ended, and how its end popups are chosen and wired to the caller's
// "continue" and "exit" callbacks; also the gameplay plugins and the rate-us prompt.
//
// The launch installs InGameService. InGameServiceStandIn stays for tests that want no level
// session: it starts and ends nothing, shows no popup and runs no callback of a popup that never
// opened; the rate-us prompt never shows. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/delegate.h"
#include "level/session/game_play_plugins.h"
#include "state/rules/rules_activities.h"

namespace engine {
class Transform;
}

namespace Corvane::Home::Level {

enum class PartStatus : std::int32_t { Playing = 0, Success = 1, Failed = 2, Disaster = 3 };

// The sources of the level-failed popup; a feature module passes an empty one.
struct InGameServiceConst {
    static constexpr const char* RemainPopupSourceNoMoreSpace = "no_more_space";
    static constexpr const char* RemainPopupSourceQuit = "quit";
};

class IInGameService {
public:
    using Callback = std::function<void()>;
    using CollectItems = std::vector<std::map<std::string, std::string>>;
    using LevelEndAction = core::Delegate<void()>;

    virtual ~IInGameService() = default;

    // The callbacks every level end runs first, in registration order; duplicates run twice.
    static void OnLevelEnd(LevelEndAction action);
    // Removes the first equal registration.
    static void OffLevelEnd(const LevelEndAction& action);
    static const std::vector<LevelEndAction>& LevelEndActions();

    virtual void GameStart() = 0;
    // Runs the level-end road (the pass or fail actions, the pending bonuses).
    virtual void LevelEnd(PartStatus status, std::int32_t coin) = 0;
    virtual void ShowLevelFailedPopup(Callback continueCallback, Callback exitCallback,
                                      const std::string& source) = 0;
    virtual void TryAgainOrExit(bool isAgain, Callback continueCallback, Callback exitCallback) = 0;
    virtual void ShowBumperDuelArtGameMainTips(engine::Transform* transform) = 0;
    // The level-finish popup of the star variant.
    virtual void ShowFinishPop(std::int32_t collectCoin, const CollectItems& collectItems,
                               Callback continueCallback, Callback exitCallback) = 0;
    // The quit confirmation; a confirmed quit fails the level and opens the failed popup with
    // the two callbacks, then calls `confirmQuitCallback` (may be empty).
    virtual void ShowQuitLevelPopup(Callback continueCallback, Callback exitCallback,
                                    Callback confirmQuitCallback) = 0;
    // Settles what a quit or lost level costs in the running events.
    virtual void ClickExitLevelGameCalculate() = 0;
    // The quit confirmation of a feature module's level: a confirmed quit fails the level,
    // then calls `showTryAgainPanel` (may be empty).
    virtual void ShowQuitLevelPopupWithTryAgainPanel(Callback) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}

    static IInGameService& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IInGameService> service);
};

class InGameServiceStandIn final : public IInGameService {
public:
    void GameStart() override {}
    void LevelEnd(PartStatus, std::int32_t) override {}
    void ShowLevelFailedPopup(Callback, Callback, const std::string&) override {}
    void TryAgainOrExit(bool, Callback, Callback) override {}
    void ShowBumperDuelArtGameMainTips(engine::Transform*) override {}
    void ShowFinishPop(std::int32_t, const CollectItems&, Callback, Callback) override {}
    void ShowQuitLevelPopup(Callback, Callback, Callback) override {}
    void ClickExitLevelGameCalculate() override {}
};

// The level session: LevelEnd runs the level-end callbacks, each guarded so that one that throws
// is logged and neither stops the others nor the booking of the level; then the level manager
// passes or fails the level.
class InGameService final : public IInGameService {
public:
    static constexpr float FinishPopDelay = 0.2f;
    static constexpr const char* CupPowerStrategyKey = "golden_cup_integral_strategy";

    // How a level is booked: the level manager's pass and fail unless a test gives its own.
    struct Booking {
        std::function<void(std::int32_t collectCoin, std::int32_t levelCoin, std::int32_t levelStar,
                           const ServerData::Requests::ActivityRelated::LevelPassUpdateModel& model)>
            finish;
        std::function<void()> fail;
    };

    InGameService() = default;
    explicit InGameService(Booking booking) : booking_(std::move(booking)) {}

    void GameStart() override;
    void LevelEnd(PartStatus status, std::int32_t coin) override;
    void ShowLevelFailedPopup(Callback continueCallback, Callback exitCallback,
                              const std::string& source) override;
    void TryAgainOrExit(bool isAgain, Callback continueCallback, Callback exitCallback) override;
    void ShowBumperDuelArtGameMainTips(engine::Transform* transform) override;
    void ShowFinishPop(std::int32_t collectCoin, const CollectItems& collectItems, Callback continueCallback,
                       Callback exitCallback) override;
    void ShowQuitLevelPopup(Callback continueCallback, Callback exitCallback,
                            Callback confirmQuitCallback) override;
    void ClickExitLevelGameCalculate() override;
    void ShowQuitLevelPopupWithTryAgainPanel(Callback showTryAgainPanel) override;
    void ShowBanner() override;
    void HideBanner() override;

    // The level's cup power: its stars under the "star_hard" strategy, else 1.
    static std::int32_t CupPower(std::int32_t levelStar);

private:
    Booking booking_;
};

}  // namespace Corvane::Home::Level
