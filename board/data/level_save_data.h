#pragma once
// The level template record: board size, tiles, towers and debuffs. The file form is a
// protocol-buffers message (level_template.proto); LevelTemplateCodec converts between the two.
#include <cstdint>
#include <string>
#include <vector>

#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"

namespace Corvane::Data {
class LevelEditorData;
}

namespace Corvane::Persist {

struct LevelSaveData {
    std::int32_t Version = 0;
    std::string TemplateId;
    std::string DuplicateId;  // not read by the game
    std::int32_t LevelWidth = 0;
    std::int32_t LevelHeight = 0;
    Data::TileDataList LevelData;  // in the order the board adds them
    std::vector<Data::TileTowerDataPtr> StackData;
    Data::DebuffDataList DebuffDatas;  // a tile's DebuffDataIndex indexes this list

    LevelSaveData() = default;
    // The record of an editor board (DataPersistHelper::TrimData).
    explicit LevelSaveData(const Data::LevelEditorData& editorData);
};

}  // namespace Corvane::Persist
