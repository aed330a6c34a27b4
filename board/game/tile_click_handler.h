#pragma once
// A tap on a tile: the pre-click debuff step, then the first click handler whose test holds
// (skill, blocker, normal tile).
#include <array>

#include "board/core/abstract_handler.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers {

// The ordered result of one tap.
struct ClickTileResult {
    ActionModels::TileActionList Actions;
};

// Runs before a tap that the click step takes: a refused tap must not step the debuffs.
class TileClickPreHandler {
public:
    void PreTileClick(ActionModels::TileActionList& actions, AbstractHandler::ServiceLocator& locator,
                      const Corvane::Data::TileDataPtr& tile);
};

namespace TileClick {

class ClickAbstractHandler : public AbstractHandler {
public:
    virtual bool CanHandleTileClick(const Corvane::Data::TileData& tile) const = 0;
    void DoHandleTileClick(ActionModels::TileActionList& actions, ServiceLocator& locator,
                           const Corvane::Data::TileDataPtr& tile);

protected:
    Corvane::Data::TileDataPtr ClickTile;
};

class ClickSkillHandler final : public ClickAbstractHandler {
public:
    bool CanHandleTileClick(const Corvane::Data::TileData& tile) const override { return tile.IsSkillTile(); }

protected:
    void DoHandle() override;
};

class ClickBlockerHandler final : public ClickAbstractHandler {
public:
    bool CanHandleTileClick(const Corvane::Data::TileData& tile) const override {
        return tile.IsBlockerTile();
    }

protected:
    void DoHandle() override;
};

class ClickNormalHandler final : public ClickAbstractHandler {
public:
    bool CanHandleTileClick(const Corvane::Data::TileData& tile) const override {
        return tile.IsNormalTile();
    }

protected:
    void DoHandle() override;
};

// The click handlers of one game, in test order (each handler holds the run in progress).
class TileClickHandlerFactory {
public:
    // The first handler whose test holds, or null for a tile of no kind.
    ClickAbstractHandler* GetHandler(const Corvane::Data::TileData& tile);
    // Whether GetHandler finds one: the tile is of a kind a handler takes.
    static bool Handles(const Corvane::Data::TileData& tile) {
        return tile.IsSkillTile() || tile.IsBlockerTile() || tile.IsNormalTile();
    }

private:
    ClickSkillHandler skill_;
    ClickBlockerHandler blocker_;
    ClickNormalHandler normal_;
};

}  // namespace TileClick

class TileClickHandler final : public AbstractHandler {
public:
    void OnTileClick(const Corvane::Data::TileDataPtr& tile, ServiceLocator& locator,
                     ClickTileResult& result);
    // The click step's test: the part goes on, the tile is in play (on the part's board or in a
    // staging column), it answers taps by the tap rules and a click handler takes its kind.
    static bool TakesTap(const Corvane::Data::TileData& tile, ServiceLocator& locator);

protected:
    void DoHandle() override;

private:
    Corvane::Data::TileDataPtr tile_;
    TileClick::TileClickHandlerFactory handlers_;
};

}  // namespace Corvane::GamePlayer::Data::Handlers
