/*
 * Passes each moment of a level to a list of plugins, one after another in list order. The list is
 * fixed at construction: the shared plugins first, then at most one of the dispatcher's own.
 */
#include "level/session/game_play_plugins.h"

#include <utility>

#include "level/session/game_play_act.h"
#include "level/session/game_play_plugin_log.h"

namespace Corvane::Home::Level {

// Returns the shared list itself, so callers can change it.
std::vector<std::shared_ptr<IGamePlay>>& GamePlayPlugins::Plugins() {
    static std::vector<std::shared_ptr<IGamePlay>> plugins{std::make_shared<GamePlayAct>()};
    return plugins;
}

GamePlayPlugins::GamePlayPlugins() : GamePlayPlugins(std::make_shared<GamePlayPluginLog>()) {}

// Copies the list but shares the plugin objects, so a plugin added to the shared list later
// reaches only dispatchers built after that. A null `own` adds nothing.
GamePlayPlugins::GamePlayPlugins(std::shared_ptr<IGamePlay> own) : _plugins(Plugins()) {
    if (own) _plugins.push_back(std::move(own));
}

void GamePlayPlugins::OnEnter() {
    for (const auto& plugin : _plugins) plugin->OnEnter();
}
void GamePlayPlugins::OnFirstClick() {
    for (const auto& plugin : _plugins) plugin->OnFirstClick();
}
void GamePlayPlugins::OnWillExit() {
    for (const auto& plugin : _plugins) plugin->OnWillExit();
}
void GamePlayPlugins::OnHighPressure(bool haveSolution) {
    for (const auto& plugin : _plugins) plugin->OnHighPressure(haveSolution);
}
void GamePlayPlugins::OnBagFull() {
    for (const auto& plugin : _plugins) plugin->OnBagFull();
}
void GamePlayPlugins::ToBackground() {
    for (const auto& plugin : _plugins) plugin->ToBackground();
}
void GamePlayPlugins::ToForeground() {
    for (const auto& plugin : _plugins) plugin->ToForeground();
}

}  // namespace Corvane::Home::Level
