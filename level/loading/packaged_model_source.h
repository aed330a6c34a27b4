#pragma once
// The models' texts from the packaged content, one JSON file each, by name within a folder:
// TileConfigSo/Normal, TileConfigSo/Blocker, TileConfigSo/Skill/<skill set> and DebuffConfig.
// The files are listed and read on every call, so a changed content folder is seen by the next
// model store made.
#include "board/config/board_models.h"
#include "board/config/model_source.h"

namespace Corvane::Config {

class PackagedModelSource final : public IModelSource {
public:
    static constexpr const char* TileFolderName = "TileConfigSo";
    static constexpr const char* DebuffFolderName = "DebuffConfig";

    std::vector<ModelText> NormalModelTexts() const override;
    std::vector<ModelText> BlockerModelTexts() const override;
    std::vector<ModelText> SkillModelTexts(const std::string& skillSet) const override;
    std::vector<ModelText> DebuffModelTexts() const override;

    // Installs a packaged source as the model stores' source.
    static void Install();
    // The packaged models with the first skill set, read now (ModelFormatError when they do not
    // read); the client tile table is not joined.
    static BoardModelsPtr LoadModels();
};

}  // namespace Corvane::Config
