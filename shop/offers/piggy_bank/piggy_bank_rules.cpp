/*
 * Turns a config and a record into the next record, or into the values the popup and the icon
 * show, without keeping state between calls. GradeOf sits under most of it: the purchase count
 * picks a row of the two amount tables, and the drop, the start-up trim and the service data
 * follow from that row. Records come in by value and go back changed, so a caller can compare the
 * two and has to store the result itself.
 */
#include "shop/offers/piggy_bank/piggy_bank_rules.h"

#include <algorithm>

namespace ZurActivityPiggyBank {

// With three rows and the loop on, a count of 4 gives index 2; with the loop off, a count of 3
// keeps index 3 and the grade is closed.
Grade GradeOf(const Config& config, std::int32_t buyCount) {
    const std::vector<std::int32_t> open = config.OpenCounts();
    const std::vector<std::int32_t> full = config.FullCounts();
    // The shorter table sets the limit, so an index below it is valid in both.
    const auto size = static_cast<std::int32_t>(std::min(open.size(), full.size()));
    const bool loop = config.LoopSwitch();
    Grade grade;
    // Empty tables with the loop on give index -1, which the range check below turns into a closed
    // grade.
    grade.Index = loop && buyCount >= size ? size - 1 : buyCount;
    grade.IsOpen = (grade.Index < size || loop) && grade.Index >= 0 && grade.Index < size;
    if (grade.IsOpen) {
        grade.OpenCount = open[grade.Index];
        grade.FullCount = full[grade.Index];
    }
    return grade;
}

// Both limits are inclusive. A closed grade has both amounts at 0, so IsOpen has to be looked at
// separately.
const char* CoinStateOf(const Grade& grade, std::int32_t nowCoinCount) {
    if (nowCoinCount < grade.OpenCount) return CoinStateNotBuy;
    if (nowCoinCount < grade.FullCount) return CoinStateCanBuy;
    return CoinStateFull;
}

std::int32_t GetConfigAddKeyCount(const Config& config, Zur::LevelType levelType) {
    const std::vector<std::int32_t> drops = config.LevelCountCollects();
    if (drops.empty()) return DefaultLevelDrop;
    const auto index = static_cast<std::int32_t>(levelType);
    if (index < 0 || index >= static_cast<std::int32_t>(drops.size())) return drops[0];
    return drops[index];
}

// With 990 coins, a capacity of 1,000 and a drop of 100 the result is 10.
std::int32_t GetPassLevelKeyCount(const Config& config, const PiggyBankRecord& record,
                                  Zur::LevelType levelType) {
    if (!config.Enabled()) return 0;
    const std::vector<std::int32_t> full = config.FullCounts();
    if (record.BuyCount >= static_cast<std::int32_t>(full.size()) && !config.LoopSwitch()) return 0;
    const Grade grade = GradeOf(config, record.BuyCount);
    if (!grade.IsOpen) return 0;
    const std::int32_t capacity = grade.FullCount;
    if (record.NowCoinCount >= capacity) return 0;
    return std::max(0, std::min(capacity - record.NowCoinCount, GetConfigAddKeyCount(config, levelType)));
}

PiggyBankRecord OnLevelPassed(const Config& config, PiggyBankRecord record, Zur::LevelType levelType) {
    const std::int32_t drop = GetPassLevelKeyCount(config, record, levelType);
    // A win that adds nothing keeps the earlier AddCount too.
    if (drop <= 0) return record;
    record.AddCount = drop;
    record.NowCoinCount += drop;
    return record;
}

// A capacity lowered from 1,000 to 800 cuts 950 coins to 800; a closed grade has no capacity to
// trim to.
PiggyBankRecord OnStartUp(const Config& config, PiggyBankRecord record) {
    const Grade grade = GradeOf(config, record.BuyCount);
    if (grade.IsOpen && record.NowCoinCount > grade.FullCount) record.NowCoinCount = grade.FullCount;
    record.AddCount = 0;
    return record;
}

PiggyBankRecord OnBought(PiggyBankRecord record) {
    ++record.BuyCount;
    record.AddCount = 0;
    record.NowCoinCount = 0;
    record.NeedShowFlowRule.clear();
    return record;
}

PiggyBankRecord Migrate(const Config& config, PiggyBankRecord record) {
    // A record already in use wins over the old values, so a repeated call cannot overwrite
    // progress.
    if (record.BuyCount != 0 || record.NowCoinCount != 0) return record;
    if (config.OldBuyCount() == 1) {
        record.BuyCount = 1;
        record.NowCoinCount = 0;
    } else if (config.OldNowCoinCount() >= 1) {
        record.NowCoinCount = config.OldNowCoinCount();
    }
    return record;
}

PiggyBankRecord OnShowRule(PiggyBankRecord record, const std::string& showRule) {
    // An empty rule would be found in any string.
    if (showRule.empty()) return record;
    if (record.NeedShowFlowRule.find(showRule) != std::string::npos) return record;
    record.NeedShowFlowRule += "|" + showRule;
    return record;
}

PiggyBankData DataOf(const Config& config, const PiggyBankRecord& record) {
    const Grade grade = GradeOf(config, record.BuyCount);
    PiggyBankData data;
    data.NowCount = record.NowCoinCount;
    data.BuyCount = record.BuyCount;
    data.AddCount = record.AddCount;
    data.IsOpen = grade.IsOpen;
    // A closed bank answers zero amounts and no flow.
    if (grade.IsOpen) {
        data.OpenCount = grade.OpenCount;
        data.FullCount = grade.FullCount;
        data.NeedShowFlow = record.NeedShowFlow;
    }
    return data;
}

PopupRow PopupRowOf(const Grade& grade, std::int32_t nowCoinCount, std::int32_t tagId) {
    PopupRow row;
    row.CoinState = CoinStateOf(grade, nowCoinCount);
    if (row.CoinState == CoinStateNotBuy) {
        row.DescId = 301102;
    } else if (row.CoinState == CoinStateCanBuy) {
        row.DescId = 301103;
        row.BuyState = true;
    } else {
        row.DescId = 301104;
        row.BuyState = true;
        row.TagState = tagId != 0;
        row.BuyBtnAnim = BuyButtonAnimFull;
    }
    return row;
}

std::int32_t ShownCoinCount(const PiggyBankRecord& record) {
    // 500 coins with 100 just added show as 400.
    return record.AddCount > 0 ? record.NowCoinCount - record.AddCount : record.NowCoinCount;
}

std::int32_t IconFullCount(const Config& config, std::int32_t buyCount) {
    const std::vector<std::int32_t> full = config.FullCounts();
    if (full.empty()) return 0;
    const auto last = static_cast<std::int32_t>(full.size()) - 1;
    // The clamp also sends a negative count to the first entry.
    return full[std::clamp(buyCount, 0, last)];
}

}  // namespace ZurActivityPiggyBank
