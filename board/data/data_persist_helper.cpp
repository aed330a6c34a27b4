#include "board/data/data_persist_helper.h"

#include <system_error>

#include "board/config/packaged_resources.h"
#include "board/data/level_template_codec.h"
#include "core/file_name.h"
#include "engine/app_paths.h"
#include "engine/log.h"

namespace Corvane::Persist {
namespace fs = std::filesystem;
namespace {

// Template ids come from tables and downloads: only a plain name may become part of a path.
void RequirePlainId(const std::string& templateId) {
    if (!core::IsPlainFileName(templateId))
        throw LevelTemplateError(templateId, "the template id is not a plain file name");
}

std::string FileName(const std::string& templateId) {
    return templateId + DataPersistHelper::TemplateFileSuffix;
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LoadTileLevelPlayData(const std::string& templateId) {
    if (auto file = FindTemplateFile(templateId)) return FromFile(*file, templateId);
    engine::Debug::LogError("关卡文件不存在：  templateId: " + templateId);
    return nullptr;
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LoadTileLevelPlayDataFromResources(
    const std::string& templateId) {
    RequirePlainId(templateId);
    auto file = PackagedResources::FindFile(fs::path(LevelDataFolderName) / FileName(templateId));
    if (!file) return nullptr;
    return FromFile(*file, templateId);
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LoadTileLevelPlayDataFromDisk(
    const std::string& templateId) {
    fs::path file = GetDiskFullPathWithTemplateId(templateId);
    if (!IsFile(file)) return nullptr;
    return FromFile(file, templateId);
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::FromFile(const fs::path& file,
                                                                 const std::string& templateId) {
    auto bytes = PackagedResources::ReadAll(file);
    if (!bytes) throw LevelTemplateError(templateId, file, "cannot be read");
    // A file that is there but holds no board is broken, not missing.
    if (bytes->empty()) throw LevelTemplateError(templateId, file, "is empty");
    LevelSaveData record;
    try {
        record = LevelTemplateCodec::Decode(*bytes, templateId);
    } catch (const LevelTemplateError& e) {
        throw LevelTemplateError(templateId, file, "is broken: " + e.Reason());
    }
    if (record.LevelData.empty()) throw LevelTemplateError(templateId, file, "holds no tiles");
    return std::make_unique<Data::LevelPlayData>(record);
}

std::optional<fs::path> DataPersistHelper::FindTemplateFile(const std::string& templateId) {
    RequirePlainId(templateId);
    if (auto packaged = PackagedResources::FindFile(fs::path(LevelDataFolderName) / FileName(templateId)))
        return packaged;
    fs::path downloaded = GetDiskFullPathWithTemplateId(templateId);
    if (IsFile(downloaded)) return downloaded;
    return std::nullopt;
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LevelPlayDataWithBytes(
    std::string_view bytes, std::string_view templateName) {
    LevelSaveData record = LevelTemplateCodec::Decode(bytes, templateName);
    if (record.LevelData.empty()) return nullptr;
    return std::make_unique<Data::LevelPlayData>(record);
}

std::string DataPersistHelper::GetResourcesRelativePathWithTemplateId(const std::string& templateId) {
    return std::string(LevelDataFolderName) + "/" + templateId + "_m";
}

fs::path DataPersistHelper::GetDiskFullPathWithTemplateId(const std::string& templateId) {
    RequirePlainId(templateId);
    // The internal files folder is the data folder on this platform.
    return engine::AppPaths::DataPath() / LevelDataFolderName / FileName(templateId);
}

std::unique_ptr<Data::LevelEditorData> DataPersistHelper::LoadTileLevelEditorDataFromResources(
    const std::string& templateId) {
    RequirePlainId(templateId);
    auto file = PackagedResources::FindFile(fs::path(LevelDataFolderName) / FileName(templateId));
    if (!file) return nullptr;
    auto bytes = PackagedResources::ReadAll(*file);
    if (!bytes) throw LevelTemplateError(templateId, *file, "cannot be read");
    return std::make_unique<Data::LevelEditorData>(LevelTemplateCodec::Decode(*bytes, templateId));
}

LevelSaveData DataPersistHelper::TrimData(const Data::LevelEditorData& levelEditorData) {
    return LevelSaveData(levelEditorData);
}

bool DataPersistHelper::SaveTileLevelEditorData(const Data::LevelEditorData* levelEditorData) {
    if (levelEditorData) (void)TrimData(*levelEditorData);
    return false;
}

bool DataPersistHelper::SaveLevelDataToResources(const LevelSaveData*) {
    return false;
}

}  // namespace Corvane::Persist
