#pragma once
// The blocker handlers: one per match type, and the outputs of a matched blocker (prize assets,
// prize tiles, then the next status or the removal). The instances are shared; a handler's fields
// hold the blocker only while it runs.
#include <array>
#include <memory>

#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "board/data/tile_data.h"
#include "board/game/abstract_handler.h"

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

class BlockerHandlerFactory {
public:
    // Null for a value that is no match type.
    static BlockerAbstractHandler* GetHandler(Config::MatchType matchType);
};

class BlockerOutputHandler {
public:
    // Transform, acquire tile, acquire asset; run from the last to the first.
    static const std::array<BlockerAbstractHandler*, 3>& OutputHandlers();

    void DoHandleBlockerOutput(ActionModels::TileActionList& actions,
                               AbstractHandler::ServiceLocator& locator,
                               const Corvane::Data::TileDataPtr& blockerTile);
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Blocker
