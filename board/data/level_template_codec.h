#pragma once
// The template file: one protocol-buffers message with no header, length prefix or compression.
// Decode checks everything a board relies on, so a damaged or hostile file is an error and never
// a board with tiles outside its arrays.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/config/board_models.h"
#include "board/data/level_save_data.h"
#include "board/data/level_template_error.h"

namespace Corvane::Persist {

class LevelTemplateCodec {
public:
    // Largest board side accepted, in cells; bigger sizes are hostile rather than levels.
    static constexpr std::int32_t MaxLevelSide = 1024;
    static constexpr std::int32_t MaxLayer = 4096;
    static constexpr std::int32_t MaxTileCount = 20000;

    // The record of the bytes. LevelTemplateError (naming `templateName`, else the record's own
    // id) when the bytes do not decode, or when the record does not fit a board: size outside 0 to
    // MaxLevelSide, more than MaxTileCount tiles, debuffs or towers, a tile whose footprint leaves the grid
    // or whose layer is outside 0 to MaxLayer, a tile or debuff id without a model, a debuff index other than
    // -1 that is not in the debuff list, a tower outside the tower array or with an unknown direction.
    // The ids are those of the game's models, which the record's tiles and debuffs keep.
    static LevelSaveData Decode(std::string_view bytes, const Config::BoardModelsPtr& models,
                                std::string_view templateName = {});

    // The bytes of a record: X, Y, Z and TileId always written, DebuffDataIndex only when it is
    // not -1.
    static std::string Encode(const LevelSaveData& record);
};

}  // namespace Corvane::Persist
