#pragma once
// Replays the action models of one tap, booster or revive on the play screen: each model goes in
// order to the view handler of its type, and the next waits until that handler calls `finish`.
//
//   actionHandler.HandleActions(result.Actions, service, [] { /* release input, end check */ });
//
// `allDone` runs once the list is shown, and also after a handler error (logged), so that the
// caller's input locks are released and its end check runs whatever the views did.
// Main thread only; several replays may run at once, each with its own copy of its list.
#include <functional>
#include <stdexcept>
#include <vector>

#include "board/core/action_models.h"
#include "play/view/game_view_service.h"

namespace Corvane::GamePlayer::View::ActionHandlers {

using Data::ActionModels::TileActionList;
using Data::ActionModels::TileActionModelPtr;
using Data::ActionModels::TileActionType;

class IActionHandler {
public:
    virtual ~IActionHandler() = default;
    // Calls `finish` exactly once, at once or when what it shows no longer holds the next action.
    virtual void HandleAction(const TileActionModelPtr& actionModel, GameViewService& service,
                              std::function<void()> finish) = 0;
};

// A type without a handler in its table (an action, skill or booster type).
class MissingActionHandler : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class ActionHandlerFactory {
public:
    ActionHandlerFactory() = delete;
    // The shared handler of the type; MissingActionHandler for a value that is no action type.
    static IActionHandler* GetHandler(TileActionType tileActionType);
};

class ActionStrategyWithMath3 {
public:
    ActionStrategyWithMath3() = delete;
    // Every replay is one group, in the given order.
    static std::vector<TileActionList> GetActionGroupList(const TileActionList& actions) { return {actions}; }
};

class ActionHandler {
public:
    // Starts the first handler before it returns. `service` must outlive the replay.
    void HandleActions(const TileActionList& actions, GameViewService& service,
                       std::function<void()> allDone);
    // Replays still running go on.
    void Release() {}
};

}  // namespace Corvane::GamePlayer::View::ActionHandlers
