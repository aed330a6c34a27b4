#pragma once
// The blocker side of a level part: the blocker service (condition progress, whether a blocker can
// match now) and the blocker rules the tap pass calls (the match handler of a blocker's match
// type, the automatic trigger, the drift after taps and matches). Until the blockers are built,
// the part gets the no-op ones below: a blocker never matches, never triggers and never drifts.
#include <cstdint>
#include <memory>

#include "board/config/config_enums.h"
#include "board/data/tile_data.h"
#include "board/game/game_services.h"
#include "board/services/action_models.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data {

namespace IServices::Blocker {

class IBlockerDataService {
public:
    virtual ~IBlockerDataService() = default;
    virtual bool CanMatch(const Corvane::Data::TileData& tile) = 0;
    virtual void OnTileEliminated(const Corvane::Data::TileData& tile) = 0;
    virtual void OnTileTransformed(const Corvane::Data::TileData& tile, std::int32_t preTileId) = 0;
};

class IBlockerViewService : public IViewDataService {};

class IBlockerRules {
public:
    virtual ~IBlockerRules() = default;
    // The handler of the blocker model's match type: a tap on it, or its automatic trigger.
    virtual void DoHandleBlocker(ActionModels::TileActionList& actions,
                                 QxLib::Basic::Pattern::ServiceLocator& locator,
                                 const Corvane::Data::TileDataPtr& blocker) = 0;
    // An uncovered blocker that can match by itself now, or null.
    virtual Corvane::Data::TileDataPtr TryGetCanMatchBlockerTile(
        QxLib::Basic::Pattern::ServiceLocator& locator) = 0;
    virtual void DoBlockerAutoDrift(ActionModels::TileActionList& actions,
                                    QxLib::Basic::Pattern::ServiceLocator& locator,
                                    Config::MoveType moveType) = 0;
};

}  // namespace IServices::Blocker

namespace Services::Blocker {

class NoOpBlockerService final : public IServices::Blocker::IBlockerDataService,
                                 public IServices::Blocker::IBlockerViewService,
                                 public IServices::Blocker::IBlockerRules {
public:
    bool CanMatch(const Corvane::Data::TileData&) override { return false; }
    void OnTileEliminated(const Corvane::Data::TileData&) override {}
    void OnTileTransformed(const Corvane::Data::TileData&, std::int32_t) override {}
    void DoHandleBlocker(ActionModels::TileActionList&, QxLib::Basic::Pattern::ServiceLocator&,
                         const Corvane::Data::TileDataPtr&) override {}
    Corvane::Data::TileDataPtr TryGetCanMatchBlockerTile(QxLib::Basic::Pattern::ServiceLocator&) override {
        return nullptr;
    }
    void DoBlockerAutoDrift(ActionModels::TileActionList&, QxLib::Basic::Pattern::ServiceLocator&,
                            Config::MoveType) override {}
};

inline std::shared_ptr<NoOpBlockerService> MakeBlockerService() {
    return std::make_shared<NoOpBlockerService>();
}

}  // namespace Services::Blocker
}  // namespace Corvane::GamePlayer::Data
