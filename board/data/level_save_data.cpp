/*
 * Flattens an editor board into a template record: scalars, debuffs and tiles are copied, and the
 * filled cells of the tower array become a list.
 */
#include "board/data/level_save_data.h"

#include <algorithm>

#include "board/data/level_editor_data.h"

namespace Corvane::Persist {

LevelSaveData::LevelSaveData(const Data::LevelEditorData& editorData) {
    Version = editorData.Version();
    TemplateId = editorData.TemplateId();
    LevelWidth = editorData.LevelWidth();
    LevelHeight = editorData.LevelHeight();
    DebuffDatas = editorData.DebuffDatas();
    LevelData = editorData.TileDatas();
    // Lower layers come first, then smaller Y, then smaller X; tiles that tie on all three keep
    // the editor's order.
    std::stable_sort(
        LevelData.begin(), LevelData.end(),
        [](const Data::TileDataPtr& a, const Data::TileDataPtr& b) { return a->CompareTo(*b) < 0; });
    const auto& towers = editorData.TowerDatas();
    for (std::int32_t x = 0; x < towers.Width(); ++x) {
        for (std::int32_t y = 0; y < towers.Height(); ++y) {
            if (const auto& tower = towers.At(x, y)) StackData.push_back(tower);
        }
    }
}

}  // namespace Corvane::Persist
