/*
 * Turns reward texts into Reward records and back, and grants rewards by running a state action on
 * the text. ToReward keeps the source text in RewardStr beside the parsed items, and RewardText
 * prefers that text, so a record that came from a text is claimed with the same text. Both
 * routines do their work in a single step, answer through the callback if there is one, and leave
 * the context argument unused.
 */
#include "modules/configs/zur_reward_service.h"

#include <stdexcept>
#include <utility>

#include "core/logic/object.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"

namespace Corvane::AppBootstrap {

namespace {

using ZurRewardInterface::Reward;
using ZurRewardInterface::RewardItem;

RewardItem ItemOf(const ServerData::Model::Asset2& asset) {
    RewardItem item;
    item.CurrencyType = ServerData::Actions::ToInt(asset.AssetId);
    item.Count = asset.Value;
    return item;
}

}  // namespace

ZurRewardService::ZurRewardService() : ZurAppService(ZurRewardInterface::App::Instance()) {}

Reward ZurRewardService::ToReward(const std::string& rewardStr) {
    const ServerData::Model::Reward2 parsed = ServerData::Helper::RewardHelper::ParseReward(rewardStr);
    Reward reward;
    reward.RewardStr = rewardStr;
    // A parsed head means a box: the record gets one item with the head's id and count, and the
    // contents are nested in its Items. Without a head each asset becomes an item of its own, so
    // two assets give two RewardItems.
    if (parsed.Head) {
        RewardItem box;
        box.CurrencyType = ServerData::Actions::ToInt(parsed.Head->AssetId);
        box.Count = parsed.Head->Value;
        for (const auto& asset : parsed.Content) box.Items.push_back(ItemOf(asset));
        reward.RewardItems.push_back(std::move(box));
    } else {
        for (const auto& asset : parsed.Content) reward.RewardItems.push_back(ItemOf(asset));
    }
    return reward;
}

std::string ZurRewardService::RewardText(const Reward& reward) {
    // The kept text wins, so a change to RewardItems has no effect on the result while RewardStr
    // is set.
    if (!reward.RewardStr.empty()) return reward.RewardStr;
    std::string text;
    for (const auto& item : reward.RewardItems) {
        // Added only once there is text, so no separator leads or trails: items (1, 50) and (2, 3)
        // give "1_50;2_3".
        if (!text.empty()) text += ServerData::Helper::RewardHelper::RewardSeparator;
        text += std::to_string(item.CurrencyType);
        text += "_";
        text += std::to_string(item.Count);
    }
    return text;
}

engine::Routine ZurRewardService::DoClaimReward(Zur::ZurResultCallback<bool> cb,
                                                std::shared_ptr<Zur::IZurContext>, Reward reward,
                                                std::string source) {
    // Built once, since both the action and the failure message use it.
    const std::string text = RewardText(reward);
    const bool granted = ServerData::Actions::ActionCollection::TryDoAction(
        "gain_reward_and_report", Logic::List{Logic::Object(text), Logic::Object(source)});
    if (cb) {
        if (granted)
            cb(nullptr, true);
        else {
            std::string message = "reward ";
            message += text;
            message += " not granted (";
            message += source;
            message += ")";
            // A refused grant is reported twice over, as an exception and as false, so a caller
            // that checks either one sees it.
            cb(std::make_exception_ptr(std::runtime_error(message)), false);
        }
    }
    co_return;
}

engine::Routine ZurRewardService::ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<Reward>> cb,
                                                  std::shared_ptr<Zur::IZurContext>, std::string rewardStr) {
    auto reward = std::make_shared<Reward>(ToReward(rewardStr));
    if (cb) cb(nullptr, std::move(reward));
    co_return;
}

}  // namespace Corvane::AppBootstrap
