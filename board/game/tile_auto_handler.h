#pragma once
// The automatic step after every tap and booster use: blockers that can match now do so, then
// debuffs of the automatic removal rule go.
#include <array>
#include <cstdint>
#include <stdexcept>

#include "board/core/abstract_handler.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers {

// The automatic blocker trigger went on too long in one pass.
class AutoTriggerLoopError : public std::runtime_error {
public:
    AutoTriggerLoopError() : std::runtime_error("请确认是否存在死循环。。。") {}
};

namespace TileAuto {

class AutoAbstractHandler : public AbstractHandler {
public:
    void DoHandleTileAuto(ActionModels::TileActionList& actions, ServiceLocator& locator) {
        AbstractHandler::DoHandle(actions, locator);
    }
};

class AutoBlockerHandler final : public AutoAbstractHandler {
public:
    static constexpr std::int32_t MaxTriggers = 300;

protected:
    void DoHandle() override;
};

class AutoNormalHandler final : public AutoAbstractHandler {
protected:
    void DoHandle() override;
};

// The automatic handlers of one game, in run order (each handler holds the run in progress).
class TileAutoHandlerFactory {
public:
    std::array<AutoAbstractHandler*, 2> GetHandlers() { return {&blocker_, &normal_}; }

private:
    AutoBlockerHandler blocker_;
    AutoNormalHandler normal_;
};

}  // namespace TileAuto

class TileAutoHandler final : public AbstractHandler {
public:
    // The automatic step over a given list (the developer tools use it).
    void OnTileAuto(ActionModels::TileActionList& actions, ServiceLocator& locator) {
        DoHandle(actions, locator);
    }
    using AbstractHandler::DoHandle;

    // The list of the pass in progress, or null outside a pass.
    void SetCurrentActiveActions(ActionModels::TileActionList* actions) { currentActiveActions_ = actions; }
    ActionModels::TileActionList* CurrentActiveActions() const { return currentActiveActions_; }
    // A tile left the board during a pass: explode-type debuffs beside it react into its list.
    void DoAutoHandleWhenTileRemovedFromCore(ServiceLocator& locator, const Corvane::Data::TileDataPtr& tile);

protected:
    void DoHandle() override;

private:
    ActionModels::TileActionList* currentActiveActions_ = nullptr;
    TileAuto::TileAutoHandlerFactory handlers_;
};

}  // namespace Corvane::GamePlayer::Data::Handlers
