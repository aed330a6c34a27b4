#pragma once
// The store of the game's tile models for the whole run: the launch joins them with the client
// tile table once the remote configuration is ready, the level editor lists them, and each new
// game takes the current set (Models()) and plays with it to its end. See board_models.h for the
// rules of the set.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "board/config/board_models.h"
#include "board/config/model_source.h"
#include "core/pattern/singleton.h"

namespace Corvane::Config {

class TileConfigManager : public QxLib::Basic::Pattern::Singleton<TileConfigManager> {
public:
    static constexpr std::int32_t SkillDuplicateBegin = 1;
    static constexpr std::int32_t SkillDuplicateEnd = 1;
    static constexpr const char* SkillDuplicatePrefix = "Duplicate";
    // The skill set a store starts with: the prefix and SkillDuplicateBegin ("Duplicate1").
    static std::string DefaultSkillDuplicate() {
        return std::string(SkillDuplicatePrefix) + std::to_string(SkillDuplicateBegin);
    }

    // Loads the models of the installed source (SetModelSource); a broken model file throws
    // ModelFormatError and nothing is stored.
    TileConfigManager();
    // The same from a source of its own (null: only the placeholders).
    explicit TileConfigManager(std::shared_ptr<const IModelSource> source);

    // The current set, for a game that starts now.
    BoardModelsPtr Models() const;

    // The model of an id; UnknownTileModel when there is none.
    std::shared_ptr<const TileModelSoNormal> GetTileModel(std::int32_t tileId) const;
    bool IsExist(std::int32_t tileId) const;
    BoardModels::List<TileModelSoNormal> GetNormalModels() const;
    BoardModels::List<TileModelSoNormal> GetNormalBaseTileModels() const;
    BoardModels::List<TileModelSoSkill> GetSkillModels() const;

    // In load order, for the level editor.
    BoardModels::List<TileModelSoNormal> EditorGetAllNormalTileModels() const;
    BoardModels::List<TileModelSoBlocker> EditorGetAllBlockerTileModels() const;
    BoardModels::List<TileModelSoSkill> EditorGetAllSkillTileModels() const;

    // After the remote configuration: the normal models take their pictures from the client tile
    // table, and the base tiles are those whose row has IconType 0.
    void InitAfterBrindex();

    // The active skill set of the one store, and setting it (which swaps the skill models; a
    // set that does not read throws ModelFormatError and changes nothing).
    static std::string GetSkillDuplicate();
    static void SetSkillDuplicate(const std::string& name);
    std::string SkillSet() const;
    void UseSkillSet(const std::string& name);

    // Reads every model again (nothing changes when they do not read); the client tile table is
    // joined again when it was before.
    void ReloadModels();

    // The source the one store reads from when made (null: none).
    static void SetModelSource(std::shared_ptr<const IModelSource> source);
    static std::shared_ptr<const IModelSource> ModelSource();

private:
    mutable std::mutex lock_;
    std::shared_ptr<const IModelSource> source_;
    std::string skillDuplicate_;
    bool joined_ = false;
    BoardModelsPtr models_;
};

}  // namespace Corvane::Config
