#pragma once
// The mini-game levels that the home screen's play button may open instead of the next level.
// Until the mini-game is built, MiniGameManagerStandIn answers as mini-games switched off.
//
//   if (MiniGameManager::Instance().ShouldShowMiniGameLevel())
//       MiniGameManager::Instance().ShowCurrentMiniGameLevel();
//
// Main thread only.
#include <memory>

namespace TilePullPins {

class MiniGameManager {
public:
    virtual ~MiniGameManager() = default;

    // Mini-games are on, the current level index has a mini-game level not passed yet and its
    // scene is available.
    virtual bool ShouldShowMiniGameLevel() = 0;
    // Opens the mini-game level of the current level index.
    virtual void ShowCurrentMiniGameLevel() = 0;

    // A MiniGameManagerStandIn until one is set.
    static MiniGameManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<MiniGameManager> manager);
};

class MiniGameManagerStandIn final : public MiniGameManager {
public:
    bool ShouldShowMiniGameLevel() override { return false; }
    void ShowCurrentMiniGameLevel() override {}
};

}  // namespace TilePullPins
