/*
 * Fills the placeholder tiles of a cloned board with normal tile ids. One ordered list of ids is
 * drawn first; each placeholder group then takes a prefix of that list, splits its triples evenly
 * over those kinds and shuffles the result onto its tiles. Because both groups read the same list,
 * the group with fewer kinds uses a subset of the other's. The member lists are working state
 * rebuilt on each run, so the steps must keep their order and one generator cannot serve two runs
 * at once.
 */
#include "board/generators/level_dup_generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/data/tile_type_values.h"
#include "core/log/log_manager.h"
#include "core/pattern/guarded.h"
#include "state/config/client_config.h"
#include "state/config/value_utils.h"

namespace Corvane::Data::LevelGenerator {

using Basic::Log::LogManager;

namespace {

using QxLib::Basic::Pattern::Guarded;

Guarded<LevelDupGenerator::CurrentLevelIndexSource>& TheLevelIndexSource() {
    static Guarded<LevelDupGenerator::CurrentLevelIndexSource> source;
    return source;
}

Guarded<LevelDupGenerator::LatestIapPurchaseTimeSource>& TheIapTimeSource() {
    static Guarded<LevelDupGenerator::LatestIapPurchaseTimeSource> source;
    return source;
}

std::int32_t CurrentLevelIndex() {
    const auto source = TheLevelIndexSource().Get();
    return source ? source() : 1;
}

std::optional<std::chrono::system_clock::time_point> LatestIapPurchaseTime() {
    const auto source = TheIapTimeSource().Get();
    return source ? source() : std::nullopt;
}

// The level-tile row nearest below the level: the smallest non-negative distance from its start
// level, the first on ties; the first row when none starts at or below the level.
std::shared_ptr<const Config::ConfigClientLevelTileRawMeta> GetCurrentLevelTileRawMeta() {
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientLevelTileRawMeta>();
    if (!rows || rows->empty()) return nullptr;
    const std::int64_t level = CurrentLevelIndex();
    std::shared_ptr<const Config::ConfigClientLevelTileRawMeta> best;
    std::int64_t bestDistance = 0;
    for (const auto& row : *rows) {
        // With rows starting at 1, 50 and 100 and level 70 the distances are 69, 20 and -30: the
        // last is skipped and the row of 50 wins.
        const std::int64_t distance = level - row->StartLevel;
        if (distance < 0) continue;
        if (!best || distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return best ? best : rows->front();
}

bool RemoveFirst(std::vector<std::string>& list, const std::string& entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Takes a drawn kind out of the last-resort models so that it cannot be drawn a second time from
// there. An entry that is no number or no known id leaves the models as they are.
void RemoveNormalTile(std::vector<std::shared_ptr<const Config::TileModelSoNormal>>& models,
                      const Config::BoardModels& known, const std::string& entry) {
    std::int32_t id = 0;
    if (!Config::ValueUtils::IntTryParse(entry, id)) return;
    if (!known.IsExist(id)) return;
    auto it = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m && m->TileId == id; });
    if (it != models.end()) models.erase(it);
}

TileDataList TilesWithId(const LevelPlayData& board, std::int32_t tileId) {
    TileDataList tiles;
    for (const auto& tile : board.TileDatas())
        if (tile->TileId() == tileId) tiles.push_back(tile);
    return tiles;
}

}  // namespace

void LevelDupGenerator::SetCurrentLevelIndexSource(CurrentLevelIndexSource source) {
    TheLevelIndexSource().Set(std::move(source));
}

void LevelDupGenerator::SetLatestIapPurchaseTimeSource(LatestIapPurchaseTimeSource source) {
    TheIapTimeSource().Set(std::move(source));
}

std::unique_ptr<LevelPlayData> LevelDupGenerator::GetRandomLevelPlayData(const LevelPlayData& templateBoard,
                                                                         const LevelDupParameter& parameter) {
    auto board = templateBoard.Clone();
    RandomizeLevelDataTiles(*board, parameter);
    return board;
}

std::unique_ptr<LevelEditorData> LevelDupGenerator::GetRandomLevelEditorData(
    const LevelEditorData& editorBoard, const LevelDupParameter& parameter) {
    auto board = editorBoard.Clone();
    RandomizeLevelDataTiles(*board, parameter);
    return board;
}

// Sets both state words, so the sequence restarts in full and earlier draws have no influence. The
// offset is added with unsigned wraparound, which keeps large seeds defined.
void LevelDupGenerator::Seed(std::int32_t seed) {
    _customRandom.SetState(static_cast<std::uint32_t>(GetSeed(seed)), CustomRandom::ConstMz);
}

// Number of kinds group A loses shortly after a purchase. The age is measured in minutes: with a
// protect time of 30, a purchase 10 minutes ago gives the configured cut and one 31 minutes ago
// gives 0. A purchase time ahead of the clock gives a negative age and counts as recent.
std::int32_t LevelDupGenerator::IapProtectCutACount() {
    auto latest = LatestIapPurchaseTime();
    if (!latest) return 0;
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::system_clock::now() - *latest).count();
    if (minutes <= Config::ClientConfig::GameIntValue("iap_protect_time", 30))
        return Config::ClientConfig::GameIntValue("iap_tile_type_protect", 1);
    return 0;
}

void LevelDupGenerator::RandomizeLevelDataTiles(LevelPlayData& board, const LevelDupParameter& parameter) {
    if (!board.Models()) throw std::invalid_argument("a level variant is made with the models of a game");
    PrepareAllNeedTileIds(parameter, *board.Models());
    const auto groupA = TilesWithId(board, TileTypeValues::RandomIdA);
    // The cut applies here and not when the ids are drawn, so a recent purchase only shortens
    // group A's prefix (6 kinds with a cut of 1 use the first 5 ids) and leaves group B unchanged.
    RandomizeTiles(groupA, parameter.TileTypeCountA - IapProtectCutACount(), parameter.RandomSeed,
                   board.TemplateId());
    const auto groupB = TilesWithId(board, TileTypeValues::RandomIdB);
    RandomizeTiles(groupB, parameter.TileTypeCountB, parameter.RandomSeed, board.TemplateId());
}

// An entry that does not parse is dropped silently and an unknown id is logged; neither adds to
// the list, so the calling loop goes on to draw a replacement.
void LevelDupGenerator::AddTileIdToTotalNeedTileTypes(const std::string& entry,
                                                      const Config::BoardModels& known) {
    std::int32_t id = 0;
    if (!Config::ValueUtils::IntTryParse(entry, id)) return;
    if (known.IsExist(id)) {
        _totalNeedTileTypes.push_back(id);
        return;
    }
    LogManager::LogFatal("tile png resource not found",
                         std::make_exception_ptr(std::runtime_error("not found tile Id: " + entry)),
                         "LevelDupGenerator", "P1");
}

void LevelDupGenerator::PrepareAllNeedTileIds(const LevelDupParameter& parameter,
                                              const Config::BoardModels& known) {
    _totalNeedTileTypes.clear();
    auto models = known.GetNormalBaseTileModels();
    auto row = GetCurrentLevelTileRawMeta();
    // Without a row the id list stays empty, and a board that has placeholders then ends in a
    // LevelVariantError from RandomizeTiles.
    if (!row) return;
    auto list1 = row->GetTileList1();
    auto list2 = row->GetTileList2();
    Seed(parameter.RandomSeed);
    // The minimum keeps the value positive; a negative count cast to size_t would become a huge
    // demand.
    const std::size_t need = static_cast<std::size_t>(
        std::max({parameter.TileTypeCountA, parameter.TileTypeCountB, MinTileTypeCount}));

    // Draws an entry and removes it from the list. The list must not be empty, since GetRandom(0)
    // returns the raw draw and not an index.
    auto take = [&](std::vector<std::string>& list) {
        const auto index =
            static_cast<std::size_t>(_customRandom.GetRandom(static_cast<std::int32_t>(list.size())));
        std::string entry = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return entry;
    };
    while (_totalNeedTileTypes.size() < need && !list1.empty()) {
        std::string entry = take(list1);
        // The lists may share entries; dropping the drawn one here keeps the fallback to list2
        // from picking it again. One matching copy is removed, compared as text.
        RemoveFirst(list2, entry);
        RemoveNormalTile(models, known, entry);
        AddTileIdToTotalNeedTileTypes(entry, known);
    }
    while (_totalNeedTileTypes.size() < need) {
        if (list2.empty()) {
            LogManager::LogFatal("Configured with fewer tiles than needed", nullptr, "LevelDupGenerator",
                                 "P1");
            // Leaves this loop only; the one below still tries to make up the shortage from the
            // remaining normal models.
            break;
        }
        std::string entry = take(list2);
        RemoveNormalTile(models, known, entry);
        AddTileIdToTotalNeedTileTypes(entry, known);
    }
    while (_totalNeedTileTypes.size() < need && !models.empty()) {
        const auto index =
            static_cast<std::size_t>(_customRandom.GetRandom(static_cast<std::int32_t>(models.size())));
        const std::int32_t id = models[index]->TileId;
        models.erase(models.begin() + static_cast<std::ptrdiff_t>(index));
        _totalNeedTileTypes.push_back(id);
    }
}

void LevelDupGenerator::RandomizeTiles(const TileDataList& tiles, std::int32_t kindCount, std::int32_t seed,
                                       const std::string& templateId) {
    if (tiles.empty()) return;
    // A group that is not whole triples could never be cleared; a variant with tiles left
    // unfilled would be neither.
    if (tiles.size() % 3 != 0)
        throw LevelVariantError(templateId,
                                std::to_string(tiles.size()) +
                                    " placeholder tiles of one group are not a whole number of triples");
    if (_totalNeedTileTypes.empty())
        throw LevelVariantError(templateId, "no tile kind is configured for its placeholder tiles");
    // Lifts zero and negative counts to one kind, which group A can reach through the purchase
    // cut.
    PrepareWeightThing(kindCount < 2 ? 1 : kindCount);
    const auto ids = GetRandomTileTypeList(static_cast<std::int32_t>(tiles.size() / 3), seed);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetTileId(ids[i]);
}

void LevelDupGenerator::PrepareWeightThing(std::int32_t kindCount) {
    _segmentWeightDict.clear();
    _segmentWeightTypes.clear();
    _segmentTotalWeight = 0;
    constexpr std::int32_t kWeight = 100;
    // With fewer prepared ids than kinds asked for, the group uses the ids there are.
    const auto kinds = std::min(static_cast<std::size_t>(kindCount), _totalNeedTileTypes.size());
    for (std::size_t i = 0; i < kinds; ++i) {
        const std::int32_t id = _totalNeedTileTypes[i];
        // A repeated id is counted once, so the total weight matches the distinct kinds in the
        // list.
        if (!_segmentWeightDict.emplace(id, kWeight).second) continue;
        _segmentWeightTypes.push_back(id);
        _segmentTotalWeight += kWeight;
    }
    // All weights are equal here, so the order is by id, largest first. It decides which kinds
    // receive the spare triples, and which go without when there are fewer triples than kinds.
    std::stable_sort(_segmentWeightTypes.begin(), _segmentWeightTypes.end(),
                     [&](std::int32_t a, std::int32_t b) {
                         const auto wa = _segmentWeightDict[a], wb = _segmentWeightDict[b];
                         return wa != wb ? wa > wb : a > b;
                     });
}

// Needs at least one weighted kind, which RandomizeTiles ensures. For 10 triples and 4 kinds each
// part is 2.5, floored to 2; the 2 left over go to the first two kinds, giving 3, 3, 2, 2.
std::vector<std::int32_t> LevelDupGenerator::GetRandomTileTypeList(std::int32_t groups, std::int32_t seed) {
    std::vector<std::pair<std::int32_t, std::int32_t>> shares;  // id, triples
    std::int32_t sum = 0;
    for (std::int32_t id : _segmentWeightTypes) {
        const float part = static_cast<float>(_segmentWeightDict[id]) /
                           static_cast<float>(_segmentTotalWeight) * static_cast<float>(groups);
        auto share = static_cast<std::int32_t>(std::floor(part));
        // Gives each kind a triple while they last: 3 triples over 5 kinds have parts of 0.6, so
        // the first three kinds get one each and the fourth ends the loop.
        if (share == 0) share = 1;
        if (sum + share > groups) share = groups - sum;
        if (share < 1) break;
        shares.emplace_back(id, share);
        sum += share;
    }
    for (std::int32_t i = 0; sum < groups; ++i, ++sum) {
        const std::int32_t id = _segmentWeightTypes[static_cast<std::size_t>(i) % _segmentWeightTypes.size()];
        auto it = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.first == id; });
        if (it != shares.end())
            ++it->second;
        else
            shares.emplace_back(id, 1);
    }
    std::vector<std::int32_t> result;
    result.reserve(static_cast<std::size_t>(groups) * 3);
    for (const auto& [id, share] : shares)
        result.insert(result.end(), static_cast<std::size_t>(share) * 3, id);
    ShuffleList(result, seed);
    return result;
}

// Reseeds first, so the order depends on the seed and the list alone and not on how many ids were
// drawn before. Each pass swaps every position with one drawn from the whole list; changing the
// passes or the range would change the boards of existing seeds.
void LevelDupGenerator::ShuffleList(std::vector<std::int32_t>& list, std::int32_t seed) {
    Seed(seed);
    const auto count = static_cast<std::int32_t>(list.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t value = list[static_cast<std::size_t>(i)];
            const std::int32_t j = _customRandom.GetRandom(count);
            list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(j)];
            list[static_cast<std::size_t>(j)] = value;
        }
    }
}

}  // namespace Corvane::Data::LevelGenerator
