/*
 * Keeps the current model set behind a mutex and answers every lookup from the set that is current
 * at that moment. Operations that change it build a replacement first and swap the pointer under
 * the lock, so a load that throws leaves the stored set in place. The installed source sits apart
 * under its own lock; a default-constructed store takes it once, so installing another later does
 * not reach that store.
 */
#include "board/config/tile_config_manager.h"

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

}  // namespace

TileConfigManager::TileConfigManager() : TileConfigManager(ModelSource()) {}

// Members initialise in declaration order, so models_ comes last and reads the finished source_
// and skillDuplicate_; the parameter has been moved from by then.
TileConfigManager::TileConfigManager(std::shared_ptr<const IModelSource> source)
    : source_(std::move(source)),
      skillDuplicate_(DefaultSkillDuplicate()),
      models_(BoardModels::Load(source_.get(), skillDuplicate_)) {}

BoardModelsPtr TileConfigManager::Models() const {
    std::lock_guard lock(lock_);
    return models_;
}

std::shared_ptr<const TileModelSoNormal> TileConfigManager::GetTileModel(std::int32_t tileId) const {
    return Models()->GetTileModel(tileId);
}

bool TileConfigManager::IsExist(std::int32_t tileId) const {
    return Models()->IsExist(tileId);
}

BoardModels::List<TileModelSoNormal> TileConfigManager::GetNormalModels() const {
    return Models()->GetNormalModels();
}

BoardModels::List<TileModelSoNormal> TileConfigManager::GetNormalBaseTileModels() const {
    return Models()->GetNormalBaseTileModels();
}

BoardModels::List<TileModelSoSkill> TileConfigManager::GetSkillModels() const {
    return Models()->GetSkillModels();
}

BoardModels::List<TileModelSoNormal> TileConfigManager::EditorGetAllNormalTileModels() const {
    return Models()->GetNormalModels();
}

BoardModels::List<TileModelSoBlocker> TileConfigManager::EditorGetAllBlockerTileModels() const {
    return Models()->GetBlockerModels();
}

BoardModels::List<TileModelSoSkill> TileConfigManager::EditorGetAllSkillTileModels() const {
    return Models()->GetSkillModels();
}

void TileConfigManager::InitAfterBrindex() {
    // Joined before locking: Models() takes the same non-recursive mutex, so calling it with the
    // lock held would deadlock.
    auto joined = Models()->WithClientTiles();
    std::lock_guard lock(lock_);
    models_ = std::move(joined);
    joined_ = true;
}

std::string TileConfigManager::GetSkillDuplicate() {
    return Instance().SkillSet();
}

void TileConfigManager::SetSkillDuplicate(const std::string& name) {
    Instance().UseSkillSet(name);
}

std::string TileConfigManager::SkillSet() const {
    std::lock_guard lock(lock_);
    return skillDuplicate_;
}

void TileConfigManager::UseSkillSet(const std::string& name) {
    // A set that fails to read throws here, before either field is written, so the stored name
    // keeps matching the stored models.
    auto swapped = Models()->WithSkillSet(source_.get(), name);
    std::lock_guard lock(lock_);
    models_ = std::move(swapped);
    skillDuplicate_ = name;
}

void TileConfigManager::ReloadModels() {
    bool joined = false;
    {
        // The inner scope frees the mutex before SkillSet() locks it again below.
        std::lock_guard lock(lock_);
        joined = joined_;
    }
    auto loaded = BoardModels::Load(source_.get(), SkillSet());
    // A fresh load lacks the client table's pictures, so an earlier join has to be repeated before
    // the swap.
    if (joined) loaded = loaded->WithClientTiles();
    std::lock_guard lock(lock_);
    models_ = std::move(loaded);
}

void TileConfigManager::SetModelSource(std::shared_ptr<const IModelSource> source) {
    std::lock_guard lock(SourceLock());
    InstalledSource() = std::move(source);
}

std::shared_ptr<const IModelSource> TileConfigManager::ModelSource() {
    std::lock_guard lock(SourceLock());
    return InstalledSource();
}

}  // namespace Corvane::Config
