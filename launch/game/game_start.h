#pragma once
// The game's start-up on an engine the caller made (with its renderer, if any): the scene
// components, the product scenes, the play screen's recorder and bot runner, the launch scene,
// whose launch manager brings the game up and goes home. The program and the end-to-end tests
// start the game through this one class, so both run the same start-up.
//
//   engine::Engine engine;
//   Corvane::Launch::GameStart game(engine, {});
//   engine.RunRealtime();
//   game.Finish();
//
// Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/signal.h"

namespace Corvane::Launch {

struct GameStartOptions {
    // Say how each launch module ended and when the home scene came, on standard output.
    bool verbose = false;
    // Open the developer screen LogTests once the launch reaches the home scene.
    bool logTests = false;
    // Quit once the home page has shown, at the end of the frame after it (with logTests: at the
    // first frame of that screen).
    bool untilHome = false;
    // Open the developer config panel over the home scene once the launch reaches it.
    bool configPanel = false;
    // Open the developers' pull-the-pin level list once the launch reaches the home scene.
    bool pullPinsList = false;
    // Record the player's acceptance of the privacy policy and terms before the launch asks, for
    // scripted runs that have nobody to answer the consent dialog.
    bool acceptConsent = false;
    // Keep the target frame rate during the launch too, as every frame after it does (the
    // launch's frames run back to back otherwise): the reference the launch's speed is taken by.
    bool pacedLaunch = false;
    // The store purchases go to: the desktop's sandbox store (with the outcomes of `storeScript`
    // when it names one) or none.
    enum class Store { Sandbox, None };
    Store store = Store::Sandbox;
    std::string storeScript;
    // Frames go to a window, where a player can answer the sandbox store's sheet; without one the
    // store confirms every purchase.
    bool window = false;
};

// The store the options name, for the launch's common managers to start the store service on.
// Throws std::invalid_argument for a store script that cannot be read.
void InstallStore(const GameStartOptions& options);

class GameStart {
public:
    // Throws std::invalid_argument for a store script that cannot be read.
    GameStart(engine::Engine& engine, GameStartOptions options);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // From the start-up to the first frame of the home scene; 0 until then.
    double MillisecondsToHome() const { return toHome_; }
    bool ReachedHome() const { return home_; }

    // Called once, on the first frame of the home scene.
    std::function<void()> onHome;

    // Ends loads and background work of a run cut short before the process statics go.
    static void Finish();

private:
    void OnSceneChanged(engine::Scene* now);
    void QuitOnceThePageHasShown();

    engine::Engine& engine_;
    GameStartOptions options_;
    std::chrono::steady_clock::time_point started_;
    engine::Signal<engine::Scene*, engine::Scene*>::Token sceneToken_ = 0;
    bool home_ = false;
    double toHome_ = 0;
    bool waitingForPage_ = false;
    long long pageShownFrame_ = 0;
    // The frame step outlives this start-up in the engine; it does nothing once this is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::Launch
