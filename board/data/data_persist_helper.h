#pragma once
// Finds a level template by id (packaged first, then downloaded), decodes it and builds its
// board; turns an editor board back into a record.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/data/level_editor_data.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_error.h"

namespace Corvane::Persist {

class DataPersistHelper {
public:
    static constexpr const char* LevelDataFolderName = "CorvaneLevelData";
    static constexpr const char* TemplateFileSuffix = "_m.bytes";

    // The packaged template, else the downloaded one; null (with the error log line) when neither
    // exists. A file that exists but cannot be used (unreadable, empty, broken, without tiles)
    // throws LevelTemplateError naming the file.
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayData(const std::string& templateId);
    // The file LoadTileLevelPlayData reads: the packaged one, else the downloaded one.
    static std::optional<std::filesystem::path> FindTemplateFile(const std::string& templateId);
    // Null when the file does not exist; LevelTemplateError when it cannot be used.
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayDataFromResources(
        const std::string& templateId);
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayDataFromDisk(const std::string& templateId);
    // Null for a record without tiles; LevelTemplateError for bytes that cannot be used
    // (`templateName` names them in the error).
    static std::unique_ptr<Data::LevelPlayData> LevelPlayDataWithBytes(std::string_view bytes,
                                                                       std::string_view templateName = {});

    // "CorvaneLevelData/<id>_m": the packaged resource path (the file adds ".bytes").
    static std::string GetResourcesRelativePathWithTemplateId(const std::string& templateId);
    // The downloaded template: the internal files folder, "CorvaneLevelData", "<id>_m.bytes".
    static std::filesystem::path GetDiskFullPathWithTemplateId(const std::string& templateId);
    static std::string GetLevelDataFolderName() { return LevelDataFolderName; }

    // The packaged template as an editor board; null when there is none.
    static std::unique_ptr<Data::LevelEditorData> LoadTileLevelEditorDataFromResources(
        const std::string& templateId);

    // The record of an editor board: tiles sorted by Z, Y, X; towers by x, then y.
    static LevelSaveData TrimData(const Data::LevelEditorData& levelEditorData);
    // Template files are produced outside the game: these write nothing and answer false.
    static bool SaveTileLevelEditorData(const Data::LevelEditorData* levelEditorData);
    static bool SaveLevelDataToResources(const LevelSaveData* levelSaveData);

private:
    static std::unique_ptr<Data::LevelPlayData> FromFile(const std::filesystem::path& file,
                                                         const std::string& templateId);
};

}  // namespace Corvane::Persist
