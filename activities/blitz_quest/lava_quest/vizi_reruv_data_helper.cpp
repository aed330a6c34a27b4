/*
 * Turns the state of a race into what its screens show: heads, texts, numbers and the countdown.
 * The readers without parameters fetch the running race's detail data anew at each call and fall
 * back to zero, false or empty lists when there is none. Texts come from the language manager by
 * id, with an English fallback. Nothing is cached here but the colour table, so values from
 * separate calls match just as long as the race does not move on between them.
 */
#include "activities/blitz_quest/lava_quest/vizi_reruv_data_helper.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/platform/date_time_utils.h"
#include "launch/language/language_manager.h"

namespace ActivityViziReruv {

namespace {

// A head type outside the table falls back to the first colour: type 5 takes the last of the six,
// while -1 and 6 both take colour 0. PlayerId is not filled in and stays 0.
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

// Null players are skipped, so the result can be shorter than the input; the order is kept.
std::vector<Head> ViziReruvDataHelper::GetHeadItemDataList(const RacingPlayers& players) {
    std::vector<Head> heads;
    for (const auto& player : players)
        if (player) heads.push_back(HeadOf(*player));
    return heads;
}

std::string ViziReruvDataHelper::ChangeHeadName(const std::string& headName) {
    if (headName.empty()) return {};
    std::size_t length = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so they are taken along until another lead
    // byte comes. For "Élan" the bytes are C3 89 6C ...: 89 is kept, 6C stops the loop, and the
    // two bytes of "É" are returned.
    while (length < headName.size() && (static_cast<unsigned char>(headName[length]) & 0xC0) == 0x80)
        ++length;
    return headName.substr(0, length);
}

// Builds the jump in one of two ways. After a success the heads still standing come first and a
// capped number of fallen ones last; after a failure the first head of the step is the one that
// falls, and fallen bots are left out.
ViziReruvJumpAnimInfo ViziReruvDataHelper::GetJumpAnimInfo(const IViziReruvDetailData& detail) {
    const auto step = std::get<2>(detail.GetCurProgress());
    const auto fallen = detail.GetFailPlayers();
    std::set<std::string> fallenBots;
    // The current player is kept out of the name set, since the success flag alone decides whether
    // they fell.
    for (const auto& player : fallen)
        if (player && !player->IsCurPlayer()) fallenBots.insert(player->GetName());
    auto isFallen = [&](const IRacingPlayer& player) {
        return player.IsCurPlayer() ? !detail.IsSuccess() : fallenBots.count(player.GetName()) > 0;
    };
    constexpr auto maxHeads = static_cast<std::size_t>(ViziReruvConst::MaxJumpHeadCount);
    ViziReruvJumpAnimInfo info;
    // Places for the fallen are set aside before the others are added, so the standing heads
    // cannot crowd them out. With a cap of 10 heads and 3 fallen, five fallen players would leave
    // 7 places for the rest. The fallen cap must not exceed the head cap, as the subtraction is
    // unsigned.
    if (detail.IsSuccess()) {
        const std::size_t failCount =
            std::min(fallen.size(), static_cast<std::size_t>(ViziReruvConst::MaxFailJumpHeadCount));
        for (const auto& player : step) {
            if (info.Heads.size() >= maxHeads - failCount) break;
            if (player && !isFallen(*player)) info.Heads.push_back(HeadOf(*player));
        }
        for (std::size_t k = 0; k < failCount; ++k) info.Heads.push_back(HeadOf(*fallen[k]));
        // Walks back from the end of the list: heads A, B, F0, F1 give the fallen as F1, F0. The
        // pointers are shared, not rebuilt, so a view can match them by identity.
        for (std::size_t k = 0; k < failCount; ++k)
            info.FailHeads.push_back(info.Heads[info.Heads.size() - 1 - k]);
        return info;
    }
    // The entry at index 0 has to be the current player, since it is the one marked as falling
    // below. Without it the jump stays empty.
    if (step.empty() || !step[0]) return info;
    info.Heads.push_back(HeadOf(*step[0]));
    for (std::size_t k = 1; k < step.size() && info.Heads.size() < maxHeads; ++k)
        if (step[k] && !isFallen(*step[k])) info.Heads.push_back(HeadOf(*step[k]));
    info.FailHeads.push_back(info.Heads[0]);
    return info;
}

// A limit of 3 with 1 race won gives "2/3" in front of the translated word. With no race, or a
// limit of 1 or less, the label is off and its text empty.
std::pair<bool, std::string> ViziReruvDataHelper::GetSignUpBtnLabelInfo(const IViziReruv* race) {
    if (!race || race->GetWinCountLimit() <= 1) return {false, std::string()};
    const std::int32_t limit = race->GetWinCountLimit();
    const std::string left = std::to_string(limit - race->GetWonCount()) + "/" + std::to_string(limit);
    return {true, "<size=4.8><color=#FFD21F>" + left + "  </color></size>" +
                      Basic::Language::LanguageManager::Instance().GetTextWithId(ViziReruvTextId::Available,
                                                                                 "available")};
}

namespace {

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// False without a race, so the sign-up texts are the ones shown then.
bool Settling(const IViziReruv* race) {
    return race && race->GetCurActivityState() == ActivityStateV2::Settling;
}

}  // namespace

std::string ViziReruvDataHelper::ViziReruvUiTitle() {
    return Text(ViziReruvTextId::Title, "Ridirize Rerud");
}

std::string ViziReruvDataHelper::ViziReruvSignUpContent(const IViziReruv* race) {
    return Settling(race) ? ViziReruvEndContent()
                          : Text(ViziReruvTextId::SignUp,
                                 "Ridirize Rerud has started! Beat 7 levels without failing to complete the "
                                 "challenge!");
}

std::string ViziReruvDataHelper::ViziReruvSignUpButtonTitle(const IViziReruv* race) {
    return Settling(race) ? ViziReruvEndButtonTitle() : Text(151603, "Start");
}

std::string ViziReruvDataHelper::ViziReruvEndContent() {
    return Text(ViziReruvTextId::End, "Ridirize Rerud has ended. See you next time!");
}

std::string ViziReruvDataHelper::ViziReruvEndButtonTitle() {
    return Text(106003, "Continue");
}

std::string ViziReruvDataHelper::ViziReruvStartContent() {
    return Text(ViziReruvTextId::Start, "Finding players on your level");
}

std::string ViziReruvDataHelper::ViziReruvTapToContinue() {
    return Text(201014, "Tap to Continue");
}

std::string ViziReruvDataHelper::ViziReruvTapToClaim() {
    return Text(104005, "Tap to Claim");
}

std::string ViziReruvDataHelper::ViziReruvThroughLevelContent() {
    return Text(ViziReruvTextId::ThroughLevel, "Beat 7 levels to complete the challenge!");
}

std::string ViziReruvDataHelper::ViziReruvLevelDesc() {
    return Text(ViziReruvTextId::Levels, "Levels");
}

std::string ViziReruvDataHelper::ViziReruvPlayerDesc() {
    return Text(ViziReruvTextId::Players, "Players");
}

std::string ViziReruvDataHelper::ViziReruvFailContent() {
    return Text(ViziReruvTextId::Fail, "You failed the challenge. Better luck next time!");
}

std::string ViziReruvDataHelper::ViziReruvRewardTitle() {
    return Text(ViziReruvTextId::RewardTitle, "Congratulations!");
}

std::string ViziReruvDataHelper::ViziReruvWinDesc() {
    return Text(ViziReruvTextId::Win, "You win");
}

// The count includes the current player, so 5 winners read as 4 others. A translation without the
// "{0}" mark is returned as it is.
std::string ViziReruvDataHelper::ViziReruvRewardContent(std::int32_t nextPlayerCount) {
    if (nextPlayerCount == 1) return Text(ViziReruvTextId::OnlyWinner, "You are the only winner!");
    std::string text = Text(ViziReruvTextId::Sharing, "You are sharing the reward with {0} other winners!");
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(nextPlayerCount - 1));
    return text;
}

std::string ViziReruvDataHelper::ViziReruvRemainTitle() {
    return Text(ViziReruvTextId::RemainTitle, "Ridirize Rerud");
}

IntroData ViziReruvDataHelper::GetViziReruvIntroData() {
    IntroData intro;
    intro.Title = ViziReruvUiTitle();
    intro.Rule1 = Text(ViziReruvTextId::Rule1, "Start with 100 players!");
    intro.Rule2 = Text(ViziReruvTextId::Rule2, "Beat levels without failing!");
    intro.Rule3 = Text(ViziReruvTextId::Rule3, "Win your share of \\n10 000 coins!");
    intro.Desc =
        Text(ViziReruvTextId::RuleContent,
             "You will fail the challenge if you fail a level! Beat 7 levels to complete the challenge!");
    intro.TapToContinue = ViziReruvTapToContinue();
    return intro;
}

// Null both without a race and without its detail, so callers need a single test. The shared
// pointer keeps the data alive while they read it.
std::shared_ptr<const IViziReruvDetailData> ViziReruvDataHelper::DetailData() {
    auto race = GetViziReruv();
    return race ? race->GetViziReruvDetailData() : nullptr;
}

// Progress, player count and jump are read from one detail object, so they belong to the same
// step.
std::tuple<std::int32_t, std::int32_t, ViziReruvJumpAnimInfo> ViziReruvDataHelper::GetActivityDetail() {
    auto detail = DetailData();
    if (!detail) return {0, 0, ViziReruvJumpAnimInfo{}};
    const auto current = detail->GetCurProgress();
    return {std::get<0>(current), std::get<1>(current), GetJumpAnimInfo(*detail)};
}

std::pair<std::int32_t, std::int32_t> ViziReruvDataHelper::GetActivityNextDetail() {
    auto detail = DetailData();
    if (!detail) return {0, 0};
    const auto next = detail->GetNextProgress();
    return {std::get<0>(next), std::get<1>(next)};
}

bool ViziReruvDataHelper::IsSuccess() {
    auto detail = DetailData();
    return detail && detail->IsSuccess();
}

bool ViziReruvDataHelper::CanShowTapToContinue() {
    auto detail = DetailData();
    return detail && detail->CanShowTapToContinue();
}

std::int32_t ViziReruvDataHelper::GetViziReruvReward() {
    auto detail = DetailData();
    return detail ? detail->GetPlayerRewardCoin() : 0;
}

std::vector<Head> ViziReruvDataHelper::GetShowHeadsItemDataList() {
    auto detail = DetailData();
    return detail ? GetHeadItemDataList(std::get<2>(detail->GetCurProgress())) : std::vector<Head>{};
}

std::vector<Head> ViziReruvDataHelper::GetFinalShowHeadsItemDataList() {
    auto detail = DetailData();
    return detail ? GetHeadItemDataList(std::get<2>(detail->GetNextProgress())) : std::vector<Head>{};
}

// Works in ticks, ten million to the second, and drops the fraction: 25,000,000 ticks left give 2.
// An end already past gives 0, and the upper clamp comes before the narrowing to 32 bits.
std::int32_t ViziReruvDataHelper::GetCountdown(const IViziReruv* race) {
    const auto* loop = race ? race->GetCurLoopInfo() : nullptr;
    if (!loop) return 0;
    const std::int64_t left = (loop->EndTime.Ticks() - QxFramework::DateTime::Now().Ticks()) / 10'000'000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

}  // namespace ActivityViziReruv
