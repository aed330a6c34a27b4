/*
 * Routes each question either to the new selection or to the plain one. GetK1DupParaIndex decides
 * by the switches and the level type, while GetKnDupParaIndex follows the caller's flag, so the
 * caller should pass the answer that went with its start index. The selectors are function-local
 * statics, made on first use and shared by later calls.
 */
#include "level/difficulty/level_select_helper.h"

#include "level/difficulty/dda_config.h"
#include "level/difficulty/dup_selector_v3.h"
#include "level/difficulty/dup_selectors.h"
#include "level/progress/level_type.h"

namespace ZurLevelDda {
namespace {

Selector::V3::DupSelectorV3& NewSelector() {
    static Selector::V3::DupSelectorV3 selector;
    return selector;
}

Selector::V3::LevelIdSelectorV3& LevelIdSelector() {
    static Selector::V3::LevelIdSelectorV3 selector;
    return selector;
}

Selector::DefaultDupSelector& DefaultSelector() {
    static Selector::DefaultDupSelector selector;
    return selector;
}

}  // namespace

// The main switch must be on as well as the one for the level type; a null row or another type
// stays with the plain selection.
bool LevelSelectHelper::ShouldUseNewDDA(const ListRow& listRow) {
    using Corvane::Home::Level::LevelType;
    if (!listRow || !DDAConfig::DdaSwitch()) return false;
    const auto type = static_cast<LevelType>(listRow->LevelType());
    if (type == LevelType::Hard || type == LevelType::SuperHard) return DDAConfig::DdaSwitchHard();
    if (type == LevelType::Normal) return DDAConfig::DdaSwitchNormal();
    return false;
}

std::string LevelSelectHelper::GetLevelIdInfo(const ListRow& listRow) {
    return LevelIdSelector().GetLevelIdInfo(listRow).first;
}

std::pair<std::int32_t, std::string> LevelSelectHelper::GetK1DupParaIndex(const ListRow& listRow) {
    if (ShouldUseNewDDA(listRow)) return NewSelector().GetK1DupParaIndex(listRow);
    return DefaultSelector().GetK1DupParaIndex(listRow);
}

std::int32_t LevelSelectHelper::GetKnDupParaIndex(const LevelRow& levelRow, bool useNew,
                                                  std::int32_t levelIndexFromZero, std::int32_t startIndex) {
    if (useNew) return NewSelector().GetKnDupParaIndex(levelRow, levelIndexFromZero, startIndex);
    return DefaultSelector().GetKnDupParaIndex(levelRow, levelIndexFromZero, startIndex);
}

// Both selectors are told whatever the switches say, so a base saved earlier by the new selection
// is cleared even while that selection is off.
void LevelSelectHelper::OnIapBuySuccess() {
    DefaultSelector().OnIapBuySuccess();
    NewSelector().OnIapBuySuccess();
}

}  // namespace ZurLevelDda
