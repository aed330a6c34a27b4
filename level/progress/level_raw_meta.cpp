/*
 * Maps a zero-based variant index to the ten separately named parameter fields of a level row, for
 * reading and for editing.
 */
#include "level/progress/level_raw_meta.h"

namespace Corvane::Home::Level {

// The reference points into this row, so it must not outlive the row, and a later UpdateEditorData
// can change the text behind it.
const std::string& ConfigLevelRow::GetDupPara(std::int32_t index) const {
    switch (index) {
        case 0:
            return row_.DupPara1;
        case 1:
            return row_.DupPara2;
        case 2:
            return row_.DupPara3;
        case 3:
            return row_.DupPara4;
        case 4:
            return row_.DupPara5;
        case 5:
            return row_.DupPara6;
        case 6:
            return row_.DupPara7;
        case 7:
            return row_.DupPara8;
        case 8:
            return row_.DupPara9;
        default:
            return row_.DupPara10;
    }
}

void ConfigLevelRow::UpdateEditorData(std::string levelId, std::string templateId, std::string dupPara,
                                      std::int32_t dupIndex) {
    row_.LevelId = std::move(levelId);
    row_.TemplateId = std::move(templateId);
    // The order must match the switch in GetDupPara: index 3 writes DupPara4 here and reads
    // DupPara4 there.
    std::string* slots[] = {&row_.DupPara1, &row_.DupPara2, &row_.DupPara3, &row_.DupPara4, &row_.DupPara5,
                            &row_.DupPara6, &row_.DupPara7, &row_.DupPara8, &row_.DupPara9, &row_.DupPara10};
    if (dupIndex >= 0 && dupIndex < 10) *slots[dupIndex] = std::move(dupPara);
}

}  // namespace Corvane::Home::Level
