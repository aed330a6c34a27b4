#pragma once
// The shuffle: every board tile trades places by a rotation whose offset comes from the level
// random; then, with a chance that grows with the player's need, one exchange brings a tile that
// matches the tray to the surface.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/boosters/prop_click_handlers.h"
#include "board/boosters/prop_facts.h"
#include "board/data/tile_data.h"
#include "core/pattern/service_locator.h"

namespace Corvane::GamePlayer::Data::Handlers {

namespace Prop::Shuffle {

enum class PropShufflePositionType : std::int32_t { Tower = 0, CheckerBoard = 1, Stage = 2 };

// One board position of the shuffle and the tile standing there now.
struct PropShuffleRandomMeta {
    PropShuffleRandomMeta(PropShufflePositionType positionType, Corvane::Data::TileDataPtr tile)
        : PositionType(positionType), TileData(std::move(tile)) {}
    PropShufflePositionType PositionType;
    Corvane::Data::TileDataPtr TileData;
};

class PropShuffleLogDataHelper {
public:
    static void UseShuffle(Services::Prop::IPropFacts& facts, const Corvane::Data::TileDataList& bagTiles,
                           const Corvane::Data::TileDataList& highlightNormalTiles);
    static void SetLuckyValue(std::int32_t value) { _shuffleLuckyValue = value; }
    static void SetHelpStatus(std::int32_t status) { _shuffleHelpStatus = status; }
    static std::int32_t LuckyValue() { return _shuffleLuckyValue; }
    static std::int32_t HelpStatus() { return _shuffleHelpStatus; }
    // Uncovered normal tiles whose id is in the tray.
    static std::int32_t ShuffleHelpResult(const Corvane::Data::TileDataList& bagTiles,
                                          const Corvane::Data::TileDataList& highlightNormalTiles);

private:
    // Set and reported within one shuffle, which runs on its game's thread: games on other
    // threads never see them.
    static inline thread_local std::int32_t _shuffleLuckyValue = 0;
    static inline thread_local std::int32_t _shuffleHelpStatus = 0;
};

class PropShuffleClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

class PropShuffleNewClickHandler final : public PropAbstractClickHandler {
protected:
    void DoHandle() override;
};

}  // namespace Prop::Shuffle

namespace Helper {

class ShuffleHelper {
public:
    using ServiceLocator = QxLib::Basic::Pattern::ServiceLocator;
    using Meta = Prop::Shuffle::PropShuffleRandomMeta;

    static constexpr const char* ShuffleUseTimesKey = "PropShuffleClickHandler_ShuffleUseTimesKey";

    // The level's shuffle count, kept by the game's player facts (cleared when a level starts).
    static void IncreaseUseTimes(ServiceLocator& locator);
    static std::int32_t GetUseTimes(ServiceLocator& locator);

    // The whole shuffle; newRule picks the help rule of the new shuffle.
    static void Shuffle(ServiceLocator& locator, bool newRule);

    static std::vector<Meta> GetShuffleTileDataList(ServiceLocator& locator);
    static void RandomStrategy(std::vector<Meta>& list, ServiceLocator& locator);
    static void UpdateTile(const std::vector<Meta>& list, ServiceLocator& locator);
    static bool IsHelp(ServiceLocator& locator);
    static bool IsHelpNew(ServiceLocator& locator);
    static void HelpStrategy(const Corvane::Data::TileDataList& tiles, ServiceLocator& locator);
    static Corvane::Data::TileDataPtr GetSelectData(const Corvane::Data::TileDataList& tiles,
                                                    ServiceLocator& locator);
    static std::vector<std::int32_t> GetGameProgressParam();
    static std::vector<std::int32_t> GetBagTileParam();
    // (level progress, the progress chance it selects).
    static std::pair<std::int32_t, std::int32_t> GetGameProgressProb(ServiceLocator& locator);
    static std::int32_t GetBagTileProgressProb(ServiceLocator& locator);

private:
    // A draw of the level random of the locator's game below max.
    static std::int32_t NextRandom(ServiceLocator& locator, std::int32_t max);
};

}  // namespace Helper
}  // namespace Corvane::GamePlayer::Data::Handlers
