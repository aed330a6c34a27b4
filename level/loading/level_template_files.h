#pragma once
// The level template files: packaged ones ("CorvaneLevelData/<id>_m.bytes" under the packaged
// resources, listed in "CorvaneLevelData/AllTemplates.json") and downloaded ones (the data folder,
// "CorvaneLevelData", "<id>_m.bytes"). A packaged template hides a downloaded one of the same id.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/data/level_editor_data.h"
#include "board/data/level_play_data.h"
#include "board/data/level_template_source.h"
#include "board/data/resources_template_info.h"

namespace Corvane::Persist {

class LevelTemplateFiles {
public:
    static constexpr const char* LevelDataFolderName = "CorvaneLevelData";
    static constexpr const char* TemplateFileSuffix = "_m.bytes";

    // The packaged template, else the downloaded one, as a board of the game with these models; null (with
    // the error log line) when neither exists. A file that exists but cannot be used (unreadable, empty,
    // broken, without tiles) throws LevelTemplateError naming the file.
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayData(const std::string& templateId,
                                                                      const Config::BoardModelsPtr& models);
    // The file LoadTileLevelPlayData reads: the packaged one, else the downloaded one.
    static std::optional<std::filesystem::path> FindTemplateFile(const std::string& templateId);
    // Null when the file does not exist; LevelTemplateError when it cannot be used.
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayDataFromResources(
        const std::string& templateId, const Config::BoardModelsPtr& models);
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayDataFromDisk(
        const std::string& templateId, const Config::BoardModelsPtr& models);
    // The whole file with its name; LevelTemplateError when it cannot be read.
    static LevelTemplateBytes ReadTemplateFile(const std::filesystem::path& file,
                                               const std::string& templateId);

    // "CorvaneLevelData/<id>_m": the packaged resource path (the file adds ".bytes").
    static std::string GetResourcesRelativePathWithTemplateId(const std::string& templateId);
    // The downloaded template: the internal files folder, "CorvaneLevelData", "<id>_m.bytes".
    static std::filesystem::path GetDiskFullPathWithTemplateId(const std::string& templateId);
    static std::string GetLevelDataFolderName() { return LevelDataFolderName; }

    // The packaged template as an editor board; null when there is none.
    static std::unique_ptr<Data::LevelEditorData> LoadTileLevelEditorDataFromResources(
        const std::string& templateId, const Config::BoardModelsPtr& models);

    // The packaged list; empty when the file is missing, and also (with an error log line) when
    // it cannot be read as a list.
    static ResourcesTemplateInfo LoadPackagedTemplateList();
};

// The templates a game plays: packaged, else downloaded (LevelTemplateFiles::FindTemplateFile).
class PackagedTemplateSource final : public ILevelTemplateSource {
public:
    std::optional<LevelTemplateBytes> FindTemplate(const std::string& templateId) const override;
};

}  // namespace Corvane::Persist
