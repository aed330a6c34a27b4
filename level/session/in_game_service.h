#pragma once
// What the feature modules' host asks of the level being played: its start and end, its
// popups, the gameplay plugins, the rate-us prompt.
//
// Until the level session is built, the service installed is InGameServiceStandIn: no level is
// being played, so it starts and ends nothing, shows no popup and runs no callback of a popup
// that never opened; the rate-us prompt never shows. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Corvane::Home::Level {

enum class PartStatus : std::int32_t { Playing = 0, Success = 1, Failed = 2 };

class IInGameService {
public:
    using Callback = std::function<void()>;
    using CollectItems = std::vector<std::map<std::string, std::string>>;

    virtual ~IInGameService() = default;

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

// A gameplay plugin, told when a level was entered and when it is about to be left.
class IGamePlay {
public:
    virtual ~IGamePlay() = default;
    virtual void OnEnter() = 0;
    virtual void OnWillExit() = 0;
};

class GamePlayPlugins {
public:
    GamePlayPlugins() = delete;
    // The global plugin list, in order; empty until the play screen's plugins register.
    static std::vector<std::shared_ptr<IGamePlay>>& Plugins();
};

class RateAlertHelper {
public:
    RateAlertHelper() = delete;
    static bool CanShow(std::int32_t levelIndexFromZero);
    static void Show(std::int32_t levelIndexFromZero);
};

}  // namespace Corvane::Home::Level
