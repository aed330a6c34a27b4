/*
 * Holds the running level's globals and takes them through its life. Awake claims them and
 * collects the state receivers, SetGameState passes a change to those receivers and starts the end
 * routine, and OnDestroy gives the globals back. Since a newer level can take over before an older
 * one is gone, code that clears shared things first checks that its controller is still the
 * current one.
 */
#include "pull_pins/runtime/pull_pins_game.h"

#include <fstream>
#include <sstream>

#include "engine/app_paths.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/waits.h"
#include "pull_pins/runtime/entity_collider_cache.h"
#include "pull_pins/runtime/pull_pins_audio.h"
#include "ui_kit/layout/full_screen_click_mask.h"

namespace ArtPullPins::Raw {

namespace {

constexpr float kGravity = 9.81f;

PullPinsGameParams g_params;
GameState g_state = GameState::Ongoing;
engine::Ref<PullPinsGame> g_current;

void ReleaseMask() {
    if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Hide();
}

// The mini-game's physics layers and which of them collide, beside the tuning asset.
void LoadLayers() {
    const auto file = engine::AppPaths::ContentPath() / "PullPins" / "Physics2DSettings.json";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        engine::physics::Physics2D::LoadLayerSettings(text.str());
    } catch (const std::exception& e) {
        // A failure is logged and goes no further, so Awake still sets the state, receivers and
        // gravity.
        engine::Debug::LogError("pull-the-pin physics layers at " + file.string() + ": " + e.what());
    }
}

}  // namespace

const PullPinsGameParams& PullPinsGame::Params() {
    return g_params;
}

GameState PullPinsGame::State() {
    return g_state;
}

PullPinsGame* PullPinsGame::Current() {
    return g_current.Get();
}

void PullPinsGame::SetGameState(GameState state) {
    if (state == g_state) return;
    g_state = state;
    PullPinsGame* game = Current();
    if (!game) return;
    // A copy, because a receiver may close the level or start another, which would change or
    // destroy the list being walked.
    const auto receivers = game->receivers_;
    for (const auto& receiver : receivers)
        if (auto* r = dynamic_cast<IGameStateChangeReceiver*>(receiver.Get())) r->OnGameStateChanged(state);
    // Asked again after the callbacks: if one of them replaced the level, the end routine must not
    // start for the old controller.
    if (state != GameState::Ongoing && Current() == game)
        game->StartRoutine(DeferredEnd(game, state == GameState::Succeed));
}

void PullPinsGame::Awake() {
    g_current = this;
    EntityColliderCache::Clear();
    g_params = PullPinsGameParams::Load();
    LoadLayers();
    // Assigned directly, not through SetGameState, so a new level's receivers get no call for the
    // initial Ongoing.
    g_state = GameState::Ongoing;
    receivers_.clear();
    std::vector<IGameStateChangeReceiver*> found;
    CollectActive(GetGameObject(), found);
    for (auto* receiver : found)
        if (auto* b = dynamic_cast<engine::Behaviour*>(receiver)) receivers_.push_back(b);
    // The level's own units are its metres, whatever size it is drawn at.
    const float scale = engine::physics::WorldScaleX(GetTransform());
    // A level drawn at half size, scale 0.5, gets -4.905, so things fall at the same pace relative
    // to the level.
    engine::physics::Physics2D::SetGravity({0, -kGravity * scale});
    // A zero or negative scale cannot serve as a unit length, so the previous value stays.
    if (scale > 0) engine::physics::Physics2D::SetWorldUnitsPerMeter(scale);
}

void PullPinsGame::Start() {
    PullPinsAudio::PlayMusic(GetGameObject(), PullPinsAudio::MiniGameWindSnowKey);
}

void PullPinsGame::OnDestroy() {
    // A level closing after another took over (a preview behind the level in play) leaves the
    // running level's registry and gravity alone.
    if (g_current.Get() != this) return;
    g_current = nullptr;
    EntityColliderCache::Clear();
    engine::physics::Physics2D::SetGravity({0, -kGravity});
    engine::physics::Physics2D::SetWorldUnitsPerMeter(1);
}

engine::Routine PullPinsGame::DeferredEnd(engine::Ref<PullPinsGame> self, bool success) {
    // The mask goes up before the wait and stays over the report. It comes down at 2.0 seconds
    // after a failure and 2.1 after a success.
    if (auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance()) mask->Show();
    co_yield engine::WaitSeconds(kReportDelay);
    if (auto* view = self->ppScenePrefab.Get()) view->OnAction(success ? "actionOnSuccess" : "actionOnFail");
    if (success) co_yield engine::WaitSeconds(kSuccessUnmaskDelay);
    ReleaseMask();
    // If another level took over during the waits, the registry is now that level's and must keep
    // its entries.
    if (g_current.Get() == self.Get()) EntityColliderCache::Clear();
}

}  // namespace ArtPullPins::Raw
