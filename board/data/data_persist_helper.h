#pragma once
// Decodes a level template's bytes and builds its board; turns an editor board back into a
// record. Finding the bytes is the template source's (board/data/level_template_source.h).
#include <memory>
#include <string>
#include <string_view>

#include "board/data/level_editor_data.h"
#include "board/data/level_play_data.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_error.h"
#include "board/data/level_template_source.h"

namespace Corvane::Persist {

class DataPersistHelper {
public:
    // The template of an id from a source; null (with the error log line) when the source has
    // none. A template that cannot be used (empty, broken, without tiles) throws
    // LevelTemplateError naming where it came from.
    static std::unique_ptr<Data::LevelPlayData> LoadTileLevelPlayData(const ILevelTemplateSource& source,
                                                                      const std::string& templateId,
                                                                      const Config::BoardModelsPtr& models);
    // The board of found template bytes, checked as LoadTileLevelPlayData checks them.
    static std::unique_ptr<Data::LevelPlayData> LevelPlayDataFromTemplate(
        const LevelTemplateBytes& found, const std::string& templateId, const Config::BoardModelsPtr& models);
    // Null for a record without tiles; LevelTemplateError for bytes that cannot be used
    // (`templateName` names them in the error).
    static std::unique_ptr<Data::LevelPlayData> LevelPlayDataWithBytes(std::string_view bytes,
                                                                       const Config::BoardModelsPtr& models,
                                                                       std::string_view templateName = {});

    // The record of an editor board: tiles sorted by Z, Y, X; towers by x, then y.
    static LevelSaveData TrimData(const Data::LevelEditorData& levelEditorData);
    // Template files are produced outside the game: these write nothing and answer false.
    static bool SaveTileLevelEditorData(const Data::LevelEditorData* levelEditorData);
    static bool SaveLevelDataToResources(const LevelSaveData* levelSaveData);
};

}  // namespace Corvane::Persist
