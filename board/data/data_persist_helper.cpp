/*
 * Turns template bytes into a board in two steps: the codec decodes them to a record, then the
 * record and the game's models make the LevelPlayData. The lookup by id leads into the path for
 * found bytes, which throws on content it can't use, while the path for raw bytes answers null for
 * a record without tiles.
 */
#include "board/data/data_persist_helper.h"

#include "board/data/level_template_codec.h"
#include "engine/log.h"

namespace Corvane::Persist {

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LoadTileLevelPlayData(
    const ILevelTemplateSource& source, const std::string& templateId, const Config::BoardModelsPtr& models) {
    // Null comes only from a failed lookup; a template that was found gives a board or throws.
    if (auto found = source.FindTemplate(templateId))
        return LevelPlayDataFromTemplate(*found, templateId, models);
    engine::Debug::LogError("关卡文件不存在：  templateId: " + templateId);
    return nullptr;
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LevelPlayDataFromTemplate(
    const LevelTemplateBytes& found, const std::string& templateId, const Config::BoardModelsPtr& models) {
    // A template that is there but holds no board is broken, not missing.
    if (found.Bytes.empty()) throw LevelTemplateError(templateId, found.Origin, "is empty");
    LevelSaveData record;
    try {
        record = LevelTemplateCodec::Decode(found.Bytes, models, templateId);
    } catch (const LevelTemplateError& e) {
        // Decode isn't told the origin, so its error is thrown again with the origin and the same
        // reason. Other exception types pass through unchanged.
        throw LevelTemplateError(templateId, found.Origin, "is broken: " + e.Reason());
    }
    if (record.LevelData.empty()) throw LevelTemplateError(templateId, found.Origin, "holds no tiles");
    return std::make_unique<Data::LevelPlayData>(record, models);
}

std::unique_ptr<Data::LevelPlayData> DataPersistHelper::LevelPlayDataWithBytes(
    std::string_view bytes, const Config::BoardModelsPtr& models, std::string_view templateName) {
    LevelSaveData record = LevelTemplateCodec::Decode(bytes, models, templateName);
    // No origin is known here, so the caller decides what a record without tiles means.
    if (record.LevelData.empty()) return nullptr;
    return std::make_unique<Data::LevelPlayData>(record, models);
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
