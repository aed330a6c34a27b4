#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"

#include <algorithm>
#include <set>

#include "launch/language/language_manager.h"

namespace ActivityViziReruv {

namespace {

Head HeadOf(const IRacingPlayer& player) {
    auto head = std::make_shared<HeadItemData>();
    const auto& colours = ViziReruvDataHelper::BgColorArray();
    const auto type = static_cast<std::size_t>(std::max(player.GetHeadType(), 0));
    head->BgId = type < colours.size() ? colours[type] : colours[0];
    head->HeadName = ViziReruvDataHelper::ChangeHeadName(player.GetName());
    head->IsSelf = player.IsCurPlayer();
    return head;
}

}  // namespace

const std::vector<std::string>& ViziReruvDataHelper::BgColorArray() {
    static const std::vector<std::string> colours{"#FF31FA", "#FFBA0F", "#3792FF",
                                                  "#00A11B", "#7320FF", "#E1161F"};
    return colours;
}

std::vector<Head> ViziReruvDataHelper::GetHeadItemDataList(const RacingPlayers& players) {
    std::vector<Head> heads;
    for (const auto& player : players)
        if (player) heads.push_back(HeadOf(*player));
    return heads;
}

std::string ViziReruvDataHelper::ChangeHeadName(const std::string& headName) {
    if (headName.empty()) return {};
    std::size_t length = 1;
    while (length < headName.size() && (static_cast<unsigned char>(headName[length]) & 0xC0) == 0x80)
        ++length;
    return headName.substr(0, length);
}

ViziReruvJumpAnimInfo ViziReruvDataHelper::GetJumpAnimInfo(const IViziReruvDetailData& detail) {
    const auto step = std::get<2>(detail.GetCurProgress());
    const auto fallen = detail.GetFailPlayers();
    std::set<std::string> fallenBots;
    for (const auto& player : fallen)
        if (player && !player->IsCurPlayer()) fallenBots.insert(player->GetName());
    auto isFallen = [&](const IRacingPlayer& player) {
        return player.IsCurPlayer() ? !detail.IsSuccess() : fallenBots.count(player.GetName()) > 0;
    };
    constexpr auto maxHeads = static_cast<std::size_t>(ViziReruvConst::MaxJumpHeadCount);
    ViziReruvJumpAnimInfo info;
    if (detail.IsSuccess()) {
        const std::size_t failCount =
            std::min(fallen.size(), static_cast<std::size_t>(ViziReruvConst::MaxFailJumpHeadCount));
        for (const auto& player : step) {
            if (info.Heads.size() >= maxHeads - failCount) break;
            if (player && !isFallen(*player)) info.Heads.push_back(HeadOf(*player));
        }
        for (std::size_t k = 0; k < failCount; ++k) info.Heads.push_back(HeadOf(*fallen[k]));
        for (std::size_t k = 0; k < failCount; ++k)
            info.FailHeads.push_back(info.Heads[info.Heads.size() - 1 - k]);
        return info;
    }
    if (step.empty() || !step[0]) return info;
    info.Heads.push_back(HeadOf(*step[0]));
    for (std::size_t k = 1; k < step.size() && info.Heads.size() < maxHeads; ++k)
        if (step[k] && !isFallen(*step[k])) info.Heads.push_back(HeadOf(*step[k]));
    info.FailHeads.push_back(info.Heads[0]);
    return info;
}

std::pair<bool, std::string> ViziReruvDataHelper::GetSignUpBtnLabelInfo(const IViziReruv* race) {
    if (!race || race->GetWinCountLimit() <= 1) return {false, std::string()};
    const std::int32_t limit = race->GetWinCountLimit();
    const std::string left = std::to_string(limit - race->GetWonCount()) + "/" + std::to_string(limit);
    return {true, "<size=4.8><color=#FFD21F>" + left + "  </color></size>" +
                      Basic::Language::LanguageManager::Instance().GetTextWithId(153018, "available")};
}

}  // namespace ActivityViziReruv
