#pragma once
// The tile and debuff models one game plays with: read once from a model source, never changed
// afterwards, and shared by every tile and debuff of the game. A change (the client tile table
// after the remote configuration, another skill set) makes a new set, so a game that is running
// keeps the models it started with.
//
// Tiles: normal models, the skill set's models, blockers and the two placeholder models (-10,
// -11); a later model with the same id replaces an earlier one (normal, then skill, then blocker,
// then placeholders). Debuffs: by id, a later one replacing an earlier one, and the per-state
// prize counts of a removed debuff.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/config/debuff_model.h"
#include "board/config/model_reader.h"
#include "board/config/model_source.h"
#include "board/config/tile_models.h"

namespace Corvane::Config {

// A lookup of a tile id without a model.
class UnknownTileModel : public std::out_of_range {
public:
    explicit UnknownTileModel(std::int32_t tileId);
    std::int32_t TileId() const { return tileId_; }

private:
    std::int32_t tileId_;
};

// A lookup of a debuff id without a model.
class UnknownDebuffModel : public std::out_of_range {
public:
    explicit UnknownDebuffModel(std::int32_t debuffId);
    std::int32_t DebuffId() const { return debuffId_; }

private:
    std::int32_t debuffId_;
};

class BoardModels {
public:
    template <class M>
    using List = std::vector<std::shared_ptr<const M>>;

    // Reads every model kind of the source with the given skill set; a broken text throws
    // ModelFormatError and nothing is made. Without a source only the placeholders exist.
    static std::shared_ptr<const BoardModels> Load(const IModelSource* source, const std::string& skillSet);

    // These models with the client tile table ("config_client_tile") laid over the normal ones:
    // each takes its row's board, icon and icon type (-1 without a row); the base tiles are those
    // of icon type 0.
    std::shared_ptr<const BoardModels> WithClientTiles() const;
    // These models with the skill models of another set read from the source (ModelFormatError
    // and nothing made when they do not read).
    std::shared_ptr<const BoardModels> WithSkillSet(const IModelSource* source,
                                                    const std::string& skillSet) const;
    // These models with the model of `model`'s tile id replaced by it, in the list that holds the
    // id (of the same model kind); UnknownTileModel when no list has it.
    std::shared_ptr<const BoardModels> WithTileModel(
        const std::shared_ptr<const TileModelSoNormal>& model) const;

    // UnknownTileModel when the id has none.
    const std::shared_ptr<const TileModelSoNormal>& GetTileModel(std::int32_t tileId) const;
    bool IsExist(std::int32_t tileId) const { return tiles_.contains(tileId); }
    const List<TileModelSoNormal>& GetNormalModels() const { return normals_; }
    const List<TileModelSoNormal>& GetNormalBaseTileModels() const { return baseNormals_; }
    const List<TileModelSoSkill>& GetSkillModels() const { return skills_; }
    const List<TileModelSoBlocker>& GetBlockerModels() const { return blockers_; }

    // UnknownDebuffModel when the id has none.
    const std::shared_ptr<const DebuffModelSo>& GetDebuffModel(std::int32_t debuffId) const;
    bool IsDebuffExist(std::int32_t debuffId) const { return debuffs_.contains(debuffId); }
    const List<DebuffModelSo>& GetAllDebuffs() const { return allDebuffs_; }
    // The prize count of a debuff removed in `state` (0 to 4); none for any other state.
    std::optional<std::int32_t> GetPrizeCount(std::int32_t state) const;
    const DebuffPrizeCounts& PrizeCountsByState() const { return prizeCounts_; }

private:
    void EnterTiles();

    std::unordered_map<std::int32_t, std::shared_ptr<const TileModelSoNormal>> tiles_;
    List<TileModelSoNormal> normals_;
    List<TileModelSoNormal> baseNormals_;
    List<TileModelSoSkill> skills_;
    List<TileModelSoBlocker> blockers_;
    List<TileModelSoNormal> placeholders_;

    std::unordered_map<std::int32_t, std::shared_ptr<const DebuffModelSo>> debuffs_;
    List<DebuffModelSo> allDebuffs_;
    DebuffPrizeCounts prizeCounts_{1, 1, 1, 1, 1};
};

using BoardModelsPtr = std::shared_ptr<const BoardModels>;

}  // namespace Corvane::Config
