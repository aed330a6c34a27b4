#pragma once
// The store of tile models by id: normal models, the active skill set, blockers and the two
// placeholder models (-10, -11). Made on first use from the texts of the installed model source
// (without one only the placeholders); a later model with the same id replaces an earlier one
// (normal, then skill, then blocker, then placeholders).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/config/model_source.h"
#include "board/config/tile_models.h"
#include "core/pattern/singleton.h"

namespace Corvane::Config {

// GetTileModel of an id without a model.
class UnknownTileModel : public std::out_of_range {
public:
    explicit UnknownTileModel(std::int32_t tileId);
    std::int32_t TileId() const { return tileId_; }

private:
    std::int32_t tileId_;
};

class TileConfigManager : public QxLib::Basic::Pattern::Singleton<TileConfigManager> {
public:
    static constexpr std::int32_t SkillDuplicateBegin = 1;
    static constexpr std::int32_t SkillDuplicateEnd = 1;
    static constexpr const char* SkillDuplicatePrefix = "Duplicate";

    // Loads the models; a broken model file throws ModelFormatError and nothing is stored.
    TileConfigManager();

    // The model of an id; UnknownTileModel when there is none.
    const std::shared_ptr<TileModelSoNormal>& GetTileModel(std::int32_t tileId) const;
    bool IsExist(std::int32_t tileId) const;

    const std::vector<std::shared_ptr<const TileModelSoNormal>>& GetNormalModels() const {
        return readOnlyNormals_;
    }
    const std::vector<std::shared_ptr<const TileModelSoNormal>>& GetNormalBaseTileModels() const {
        return readOnlyBaseNormals_;
    }
    const std::vector<std::shared_ptr<const TileModelSoSkill>>& GetSkillModels() const {
        return readOnlySkills_;
    }

    const std::vector<std::shared_ptr<TileModelSoNormal>>& EditorGetAllNormalTileModels() const {
        return normalTiles_;
    }
    const std::vector<std::shared_ptr<TileModelSoBlocker>>& EditorGetAllBlockerTileModels() const {
        return blockers_;
    }
    const std::vector<std::shared_ptr<TileModelSoSkill>>& EditorGetAllSkillTileModels() const {
        return skills_;
    }

    // After the remote configuration: the normal models take their pictures from the client tile
    // table, and the base tiles are those whose row has IconType 0.
    void InitAfterBrindex();

    static std::string GetSkillDuplicate();
    // Sets the active skill set and reloads every model.
    static void SetSkillDuplicate(const std::string& name);

    void ReloadModels();

    // The source both model stores read from when made (and this one on a reload); null: none.
    static void SetModelSource(std::shared_ptr<const IModelSource> source);
    static std::shared_ptr<const IModelSource> ModelSource();

private:
    void Enter(const std::shared_ptr<TileModelSoNormal>& model) { tileDict_[model->TileId] = model; }

    std::unordered_map<std::int32_t, std::shared_ptr<TileModelSoNormal>> tileDict_;
    std::vector<std::shared_ptr<TileModelSoNormal>> normalBaseTiles_;
    std::vector<std::shared_ptr<TileModelSoNormal>> normalTiles_;
    std::vector<std::shared_ptr<TileModelSoSkill>> skills_;
    std::vector<std::shared_ptr<TileModelSoBlocker>> blockers_;
    std::string skillDuplicate_;
    std::vector<std::shared_ptr<const TileModelSoNormal>> readOnlyNormals_;
    std::vector<std::shared_ptr<const TileModelSoNormal>> readOnlyBaseNormals_;
    std::vector<std::shared_ptr<const TileModelSoSkill>> readOnlySkills_;
    std::vector<std::shared_ptr<const TileModelSoBlocker>> readOnlyBlockers_;
};

}  // namespace Corvane::Config
