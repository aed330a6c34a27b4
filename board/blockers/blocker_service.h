#pragma once
// The blocker side of a level part: the blocker service (condition progress, whether a blocker can
// match now) and the blocker rules the tap pass calls (the match handler of a blocker's match
// type, the automatic trigger, the drift after taps and matches).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "board/core/i_blocker_service.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data {

namespace Services::Blocker {

// The blocker model of a tile, or null for a tile whose id has no blocker model.
const Config::TileModelSoBlocker* BlockerModelOf(const Corvane::Data::TileData& tile);

// How far the conditions of the part's blockers have come: per tile id, what was eliminated or
// transformed minus what blocker steps have consumed. It may go below zero.
class PreconditionService {
public:
    PreconditionService() { _preconditionTileProgress.clear(); }

    bool IsPreconditionCompleted(const Corvane::Data::TileData& tile) const;
    bool IsPreconditionCompletedWithConditionalType(const Corvane::Data::TileData& tile) const;
    void OnTileEliminated(const Corvane::Data::TileData& tile);
    void OnTileTransformed(const Corvane::Data::TileData& tile, std::int32_t preTileId);
    // Takes the condition tiles of a blocker kind (in the given models) off their progress.
    void ConsumePreconditionTiles(std::int32_t tileId, const Config::BoardModels* models);
    void PreconditionChanged(std::int32_t tileId, std::int32_t change);
    // The progress of an id; 0 when it has none.
    std::int32_t GetProgress(std::int32_t tileId) const;

private:
    static std::vector<Config::ConditionTile> _getPreconditionMatchTiles(std::int32_t tileId,
                                                                         const Config::BoardModels* models);

    std::map<std::int32_t, std::int32_t> _preconditionTileProgress;
};

class BlockerService final : public IServices::Blocker::IBlockerDataService,
                             public IServices::Blocker::IBlockerViewService,
                             public IServices::Blocker::IBlockerRules {
public:
    BlockerService() : _precondition(std::make_unique<PreconditionService>()) {}

    bool CanMatch(const Corvane::Data::TileData& tile) override {
        return _precondition->IsPreconditionCompleted(tile);
    }
    void OnTileEliminated(const Corvane::Data::TileData& tile) override {
        _precondition->OnTileEliminated(tile);
    }
    void OnTileTransformed(const Corvane::Data::TileData& tile, std::int32_t preTileId) override {
        _precondition->OnTileTransformed(tile, preTileId);
    }

    void DoHandleBlocker(ActionModels::TileActionList& actions,
                         QxLib::Basic::Pattern::ServiceLocator& locator,
                         const Corvane::Data::TileDataPtr& blocker) override;
    Corvane::Data::TileDataPtr TryGetCanMatchBlockerTile(
        QxLib::Basic::Pattern::ServiceLocator& locator) override;
    void DoBlockerAutoDrift(ActionModels::TileActionList& actions,
                            QxLib::Basic::Pattern::ServiceLocator& locator,
                            Config::MoveType moveType) override;

    const PreconditionService& Precondition() const { return *_precondition; }

private:
    std::unique_ptr<PreconditionService> _precondition;
};

inline std::shared_ptr<BlockerService> MakeBlockerService() {
    return std::make_shared<BlockerService>();
}

}  // namespace Services::Blocker
}  // namespace Corvane::GamePlayer::Data
