#pragma once
// The blocker handlers: one per match type, and the outputs of a matched blocker (prize assets,
// prize tiles, then the next status or the removal). The instances are shared; a handler's fields
// hold the blocker only while it runs.
#include <array>
#include <memory>

#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "board/core/abstract_handler.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers::Blocker {

class BlockerAbstractHandler : public AbstractHandler {
public:
    void DoHandleBlocker(ActionModels::TileActionList& actions, ServiceLocator& locator,
                         const Corvane::Data::TileDataPtr& blockerTile);

protected:
    Corvane::Data::TileDataPtr BlockerData;
    const Config::TileModelSoBlocker* BlockerModel = nullptr;

private:
    std::shared_ptr<const Config::TileModelSoNormal> modelHold_;
};

namespace Match {

class BlockerNormalMatchHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

class BlockerAutoMatchHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

class BlockerConditionalMatchHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

}  // namespace Match

namespace Output {

class BlockerTransformHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

class BlockerAcquireTileHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

class BlockerAcquireAssetHandler final : public BlockerAbstractHandler {
protected:
    void DoHandle() override;
};

}  // namespace Output

class BlockerOutputHandler {
public:
    // Transform, acquire tile, acquire asset; run from the last to the first.
    std::array<BlockerAbstractHandler*, 3> OutputHandlers() { return {&transform_, &tiles_, &assets_}; }

    void DoHandleBlockerOutput(ActionModels::TileActionList& actions,
                               AbstractHandler::ServiceLocator& locator,
                               const Corvane::Data::TileDataPtr& blockerTile);

private:
    Output::BlockerTransformHandler transform_;
    Output::BlockerAcquireTileHandler tiles_;
    Output::BlockerAcquireAssetHandler assets_;
};

// The blocker handlers of one game, registered in its data locator: a handler holds the facts of
// the run in progress, so two games never share one.
class BlockerHandlerFactory {
public:
    // The table of the locator's game.
    static BlockerHandlerFactory& Of(AbstractHandler::ServiceLocator& locator) {
        return *locator.LocateService<BlockerHandlerFactory>();
    }

    // Null for a value that is no match type.
    BlockerAbstractHandler* GetHandler(Config::MatchType matchType);
    BlockerOutputHandler& OutputHandler() { return output_; }

private:
    Match::BlockerNormalMatchHandler normal_;
    Match::BlockerAutoMatchHandler automatic_;
    Match::BlockerConditionalMatchHandler conditional_;
    BlockerOutputHandler output_;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Blocker
