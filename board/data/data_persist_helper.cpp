#include "board/data/data_persist_helper.h"

#include "board/data/level_template_codec.h"
#include "engine/log.h"

namespace Corvane::Persist {

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LoadTileLevelPlayData(
    const ILevelTemplateSource& source, const std::string& templateId) {
    if (auto found = source.FindTemplate(templateId)) return LevelPlayDataFromTemplate(*found, templateId);
    engine::Debug::LogError("关卡文件不存在：  templateId: " + templateId);
    return nullptr;
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LevelPlayDataFromTemplate(
    const LevelTemplateBytes& found, const std::string& templateId) {
    // A template that is there but holds no board is broken, not missing.
    if (found.Bytes.empty()) throw LevelTemplateError(templateId, found.Origin, "is empty");
    LevelSaveData record;
    try {
        record = LevelTemplateCodec::Decode(found.Bytes, templateId);
    } catch (const LevelTemplateError& e) {
        throw LevelTemplateError(templateId, found.Origin, "is broken: " + e.Reason());
    }
    if (record.LevelData.empty()) throw LevelTemplateError(templateId, found.Origin, "holds no tiles");
    return std::make_unique<Data::LevelPlayData>(record);
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LevelPlayDataWithBytes(
    std::string_view bytes, std::string_view templateName) {
    LevelSaveData record = LevelTemplateCodec::Decode(bytes, templateName);
    if (record.LevelData.empty()) return nullptr;
    return std::make_unique<Data::LevelPlayData>(record);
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
