#include "board/config/tile_config_manager.h"

#include <mutex>

#include "board/config/model_reader.h"
#include "state/config/client_config.h"

namespace Corvane::Config {
namespace {

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<const IModelSource>& InstalledSource() {
    static std::shared_ptr<const IModelSource> source;
    return source;
}

template <class M, class Read>
std::vector<std::shared_ptr<M>> ReadAll(const std::vector<ModelText>& texts, Read read) {
    std::vector<std::shared_ptr<M>> all;
    for (const auto& text : texts) {
        auto models = read(text.Text, text.Name);
        all.insert(all.end(), models.begin(), models.end());
    }
    return all;
}

template <class M>
std::vector<std::shared_ptr<const M>> ReadOnly(const std::vector<std::shared_ptr<M>>& models) {
    return {models.begin(), models.end()};
}

}  // namespace

UnknownTileModel::UnknownTileModel(std::int32_t tileId)
    : std::out_of_range("no tile model for tile id " + std::to_string(tileId)), tileId_(tileId) {}

TileConfigManager::TileConfigManager()
    : skillDuplicate_(std::string(SkillDuplicatePrefix) + std::to_string(SkillDuplicateBegin)) {
    ReloadModels();
}

const std::shared_ptr<TileModelSoNormal>& TileConfigManager::GetTileModel(std::int32_t tileId) const {
    auto it = tileDict_.find(tileId);
    if (it == tileDict_.end()) throw UnknownTileModel(tileId);
    return it->second;
}

bool TileConfigManager::IsExist(std::int32_t tileId) const {
    return tileDict_.contains(tileId);
}

void TileConfigManager::ReloadModels() {
    // Everything is read before anything is replaced, so a broken file leaves the old models.
    std::vector<std::shared_ptr<TileModelSoNormal>> normals;
    std::vector<std::shared_ptr<TileModelSoSkill>> skills;
    std::vector<std::shared_ptr<TileModelSoBlocker>> blockers;
    if (const auto source = ModelSource()) {
        normals = ReadAll<TileModelSoNormal>(source->NormalModelTexts(), ModelReader::ReadNormalModels);
        skills =
            ReadAll<TileModelSoSkill>(source->SkillModelTexts(skillDuplicate_), ModelReader::ReadSkillModels);
        blockers = ReadAll<TileModelSoBlocker>(source->BlockerModelTexts(), ModelReader::ReadBlockerModels);
    }

    tileDict_.clear();
    normalTiles_ = std::move(normals);
    skills_ = std::move(skills);
    blockers_ = std::move(blockers);
    for (const auto& m : normalTiles_) Enter(m);
    for (const auto& m : skills_) Enter(m);
    for (const auto& m : blockers_) Enter(m);
    Enter(TileModelSoNormal::GenerateRandomTile());
    Enter(TileModelSoNormal::GenerateRandomTile2());
    readOnlySkills_ = ReadOnly(skills_);
    readOnlyNormals_ = ReadOnly(normalTiles_);
    readOnlyBlockers_ = ReadOnly(blockers_);
}

void TileConfigManager::InitAfterBrindex() {
    normalBaseTiles_.clear();
    for (const auto& model : normalTiles_) {
        auto row = ClientConfig::GetRawMeta<ConfigClientTileRawMeta>(PrimaryKey{model->TileId});
        if (row) {
            model->SetBoard(row->Board);
            model->SetIcon(row->Icon);
            model->SetIconType(row->IconType);
            if (row->IconType == 0) normalBaseTiles_.push_back(model);
        } else {
            model->SetIconType(-1);
        }
        Enter(model);
    }
    readOnlyBaseNormals_ = ReadOnly(normalBaseTiles_);
}

void TileConfigManager::SetModelSource(std::shared_ptr<const IModelSource> source) {
    std::lock_guard lock(SourceLock());
    InstalledSource() = std::move(source);
}

std::shared_ptr<const IModelSource> TileConfigManager::ModelSource() {
    std::lock_guard lock(SourceLock());
    return InstalledSource();
}

std::string TileConfigManager::GetSkillDuplicate() {
    return Instance().skillDuplicate_;
}

void TileConfigManager::SetSkillDuplicate(const std::string& name) {
    auto& self = Instance();
    std::string previous = self.skillDuplicate_;
    self.skillDuplicate_ = name;
    try {
        self.ReloadModels();
    } catch (...) {
        self.skillDuplicate_ = std::move(previous);
        throw;
    }
}

}  // namespace Corvane::Config
