/*
 * Supplies the model loader with JSON texts, read folder by folder through PackagedResources. Each
 * text is paired with its file path, and one unreadable file fails the whole folder. Install
 * registers a source with TileConfigManager for later use, while LoadModels reads through a local
 * source and does not replace the registered one.
 */
#include "level/loading/packaged_model_source.h"

#include <memory>

#include "board/config/model_reader.h"
#include "board/config/tile_config_manager.h"
#include "engine/read_file.h"
#include "level/loading/packaged_resources.h"

namespace Corvane::Config {
namespace {

std::vector<ModelText> ReadFolder(const std::string& folder) {
    std::vector<ModelText> texts;
    // A file name present under both roots gives two texts, first root first, because listing does
    // not hide duplicates. A missing folder gives an empty result, not an error.
    for (const auto& file : PackagedResources::ListFiles(folder, ".json")) {
        auto text = engine::ReadWholeFile(file);
        if (!text) throw ModelFormatError(file.string(), "cannot be read");
        texts.push_back({file.string(), std::move(*text)});
    }
    return texts;
}

std::string TileFolder(const std::string& sub) {
    return std::string(PackagedModelSource::TileFolderName) + "/" + sub;
}

}  // namespace

std::vector<ModelText> PackagedModelSource::NormalModelTexts() const {
    return ReadFolder(TileFolder("Normal"));
}

std::vector<ModelText> PackagedModelSource::BlockerModelTexts() const {
    return ReadFolder(TileFolder("Blocker"));
}

std::vector<ModelText> PackagedModelSource::SkillModelTexts(const std::string& skillSet) const {
    // The set name becomes a subfolder: "A" reads TileConfigSo/Skill/A.
    return ReadFolder(TileFolder("Skill/" + skillSet));
}

std::vector<ModelText> PackagedModelSource::DebuffModelTexts() const {
    return ReadFolder(DebuffFolderName);
}

void PackagedModelSource::Install() {
    TileConfigManager::SetModelSource(std::make_shared<PackagedModelSource>());
}

BoardModelsPtr PackagedModelSource::LoadModels() {
    const PackagedModelSource source;
    return BoardModels::Load(&source, TileConfigManager::DefaultSkillDuplicate());
}

}  // namespace Corvane::Config
