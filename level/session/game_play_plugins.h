#pragma once
// The gameplay plugins: what the play screen tells of a level part's moments (entered, first
// tap, tray under high pressure, tray full, about to be left, app to the background and back),
// turned by each plugin into acts or analytics.
//
//   auto plugins = std::make_unique<GamePlayPlugins>();  // the global plugins, then a log plugin
//   plugins->OnEnter();
//
// Main thread, except ToBackground and ToForeground, which run on the thread that reports the
// change. An exception of a plugin ends the dispatch at that plugin and reaches the caller.
#include <memory>
#include <vector>

namespace Corvane::Home::Level {

class IGamePlay {
public:
    virtual ~IGamePlay() = default;
    virtual void OnEnter() = 0;
    virtual void OnFirstClick() {}
    virtual void OnWillExit() = 0;
    virtual void OnHighPressure(bool /*haveSolution*/) {}
    virtual void OnBagFull() {}
    virtual void ToBackground() {}
    virtual void ToForeground() {}
};

// A plugin that hears nothing unless it overrides.
class GamePlayBasePlugin : public IGamePlay {
public:
    void OnEnter() override {}
    void OnFirstClick() override {}
    void OnWillExit() override {}
    void OnBagFull() override {}
    void OnHighPressure(bool) final {}
    void ToBackground() final {}
    void ToForeground() final {}
};

// The dispatcher: every moment goes to each plugin in turn.
class GamePlayPlugins final : public IGamePlay {
public:
    // The global plugins, then a new log plugin.
    GamePlayPlugins();
    // The global plugins, then `own` (tests give theirs).
    explicit GamePlayPlugins(std::shared_ptr<IGamePlay> own);

    // The plugins every level shares, in order: the act plugin from the first use on. Feature
    // modules' levels run these alone.
    static std::vector<std::shared_ptr<IGamePlay>>& Plugins();

    void OnEnter() override;
    void OnFirstClick() override;
    void OnWillExit() override;
    void OnHighPressure(bool haveSolution) override;
    void OnBagFull() override;
    void ToBackground() override;
    void ToForeground() override;

private:
    std::vector<std::shared_ptr<IGamePlay>> _plugins;
};

}  // namespace Corvane::Home::Level
