/*
 * Connects the chests' pending rewards to the home popup flow. The registered condition asks the
 * system whether a reward waits; the action parses the reward texts, builds one popup and leaves
 * the claim to its button. The system is reached through a lookup function, called once to build
 * the popup and again on the press, so no pointer is kept in between. After a press, the
 * OnClaimReward slot tells its listener.
 */
#include "activities/contests/star_chest/collect_star_flow.h"

#include <memory>
#include <utility>

#include "activities/activity_zur_helper.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "core/log/log_manager.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/home_services.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Activity::Systems::CollectStar {

namespace {

constexpr std::int32_t kActivityId = 101;

// Empty pieces are dropped, so "a;;b;" gives a and b. After a trailing separator, start equals the
// text size, which substr still accepts.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) pieces.push_back(std::move(piece));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

void CollectStarFlow::Register() {
    FlowChance::FlowChanceManager::Instance().RegisterFlowItem(
        FlowName, [](std::function<void()> complete) { OnShowStarChestRewardAnimation(std::move(complete)); },
        &CanShowStarChestRewardAnimation, true);
}

// The caller gets a borrowed pointer and should use it at once. A missing system or one of another
// type both come out as null through the dynamic_cast.
ActivityCollectStar::ICollectStar* CollectStarFlow::System() {
    return dynamic_cast<ActivityCollectStar::ICollectStar*>(
        Activities::ActivityZurHelper::GetSystemBase(kActivityId).get());
}

bool CollectStarFlow::CanShowStarChestRewardAnimation() {
    auto* system = System();
    return system && system->IsReward();
}

void CollectStarFlow::OnShowStarChestRewardAnimation(std::function<void()> finishCb) {
    ShowRewards(&System, std::move(finishCb));
}

std::vector<ServerData::Model::Reward2> CollectStarFlow::ParseRewards(
    const std::vector<std::string>& rewards) {
    std::vector<ServerData::Model::Reward2> parsed;
    for (const auto& text : rewards)
        for (const auto& piece : Split(text)) {
            std::string why;
            if (auto reward = ServerData::Helper::RewardHelper::TryParseReward(piece, &why))
                parsed.push_back(std::move(*reward));
            else
                Basic::Log::LogManager::LogFatal("CollectStarFlow: unreadable reward " + piece + ": " + why,
                                                 nullptr, "Activity", "P1");
        }
    return parsed;
}

void CollectStarFlow::ShowRewards(const SystemLookup& system, std::function<void()> finishCb) {
    auto* chests = system ? system() : nullptr;
    auto parsed = chests ? ParseRewards(chests->GetRewards()) : std::vector<ServerData::Model::Reward2>{};
    // Without a readable reward no popup is pushed, so the callback has to run here or the flow
    // would keep waiting for it. Nothing is claimed on this path.
    if (parsed.empty()) {
        if (finishCb) finishCb();
        return;
    }
    Home::AssetPopupData data;
    // One piece takes the single title; three pieces take the other title, with the first as
    // Reward and two in ExtraRewards.
    data.TitleId = parsed.size() == 1 ? SingleTitleId : ManyTitleId;
    data.TipId = TipId;
    data.Reward = parsed.front();
    data.ExtraRewards.assign(parsed.begin() + 1, parsed.end());
    // The claim grants and records in one turn; a second press finds nothing left to claim.
    auto claimed = std::make_shared<bool>(false);
    // The flag is held by shared pointer because copying a std::function copies its captures; all
    // copies of the handler must see the same press.
    data.OnClick = [claimed, system] {
        if (*claimed) return;
        *claimed = true;
        // Looked up again: the module may have been reloaded while the popup showed.
        if (auto* open = system()) open->ClaimReward();
        // Runs even if the second lookup found no system, so the listener can redraw from the
        // current state.
        if (OnClaimReward()) OnClaimReward()();
    };
    // finishCb goes to the popup rather than into the click handler, so claiming and finishing
    // stay separate events.
    Home::IHomeServices::Instance().PushAssetsPopup(data, std::move(finishCb), nullptr);
}

// One slot for the whole program, returned by reference so that callers can assign it. A new
// assignment replaces the former listener, and an empty slot must be tested before the call.
std::function<void()>& CollectStarFlow::OnClaimReward() {
    static std::function<void()> slot;
    return slot;
}

}  // namespace Corvane::Activity::Systems::CollectStar
