/*
 * Holds two process-wide slots, the play view on screen and the screenshot manager, each in a
 * function-local static built on first use. The view's debug accessors all read the one handle.
 */
#include "play/view/debug_tool_helper.h"

#include <utility>

#include "engine/ref.h"
#include "play/view/game_player_view.h"

namespace Corvane::GamePlayer::View {

namespace {

// A weak handle: a view destroyed without leaving reads as none.
engine::Ref<GamePlayerView>& Stored() {
    static engine::Ref<GamePlayerView> view;
    return view;
}

std::shared_ptr<IScreenshotManager>& Installed() {
    static std::shared_ptr<IScreenshotManager> manager = std::make_shared<ScreenshotManagerStandIn>();
    return manager;
}

}  // namespace

void DebugToolHelper::SetGamePlayerView(GamePlayerView* view) {
    Stored() = view;
}

// A view torn down after its successor has registered must not wipe the successor's entry, so the
// two are compared first.
void DebugToolHelper::ClearGamePlayerView(const GamePlayerView* view) {
    if (Stored().Get() == view) Stored() = nullptr;
}

GamePlayerView* DebugToolHelper::GetGamePlayerView() {
    return Stored().Get();
}

IGamePlayerViewDebug* DebugToolHelper::GetGamePlayerViewDebug() {
    return GetGamePlayerView();
}

IScreenshotView* DebugToolHelper::GetScreenshotView() {
    return GetGamePlayerView();
}

IScreenshotManager& IScreenshotManager::Instance() {
    return *Installed();
}

void IScreenshotManager::SetInstance(std::shared_ptr<IScreenshotManager> manager) {
    // Instance() dereferences this pointer without a test, so null must never be stored.
    Installed() = manager ? std::move(manager) : std::make_shared<ScreenshotManagerStandIn>();
}

}  // namespace Corvane::GamePlayer::View
