// Until the selectors land: the plain first variant for every part.
#include "level/difficulty/level_select_helper.h"

namespace ZurLevelDda {

bool LevelSelectHelper::ShouldUseNewDDA(const ListRow&) {
    return false;
}

std::string LevelSelectHelper::GetLevelIdInfo(const ListRow& listRow) {
    return listRow ? listRow->LevelId() : std::string();
}

std::pair<std::int32_t, std::string> LevelSelectHelper::GetK1DupParaIndex(const ListRow&) {
    return {0, ""};
}

std::int32_t LevelSelectHelper::GetKnDupParaIndex(const LevelRow&, bool, std::int32_t,
                                                  std::int32_t startIndex) {
    return startIndex;
}

void LevelSelectHelper::OnIapBuySuccess() {}

}  // namespace ZurLevelDda
