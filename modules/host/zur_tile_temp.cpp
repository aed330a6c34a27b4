/*
 * Connects the tile modules to the game's activities, shop, popups, downloads and asset store. The
 * collect methods give the numbers for a level in play, and the reward methods predict whether
 * winning it would complete the activity's current task, by adding the level's gain to the
 * progress so far; they change nothing. The asset methods first map the module's asset id to the
 * game's and treat an id without a match as empty. Changes to the player's assets go out as store
 * actions, and popups go through the home services.
 */
#include "modules/host/zur_tile_temp.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "core/event_bus/event_bus.h"
#include "home/popup_stack/home_services.h"
#include "launch/framework/assets/download_asset_helper.h"
#include "modules/host/tile_durnel.h"
#include "shop/iap_helper.h"
#include "state/config/server_config.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"
#include "ui_kit/audio/audio_manager.h"

namespace Corvane::Launch::Modules::Zur {

namespace {

using Activities::ActivityZurHelper;
using ServerData::Helper::RewardHelper;

// These equal the entries of ZurTile::Data::ActivityType with the same names, except 13, which has
// no entry there.
constexpr std::int32_t kFlowerFestival = 3;
constexpr std::int32_t kBountyTreasure = 5;
constexpr std::int32_t kBalloonRise = 7;
constexpr std::int32_t kDuzeVezu = 2;
constexpr std::int32_t kSpaceRace = 11;
constexpr std::int32_t kLavaQuest = 13;
constexpr std::int32_t kGoldenTreasure = 70;

// Counts the eliminated tiles the activity collects, then applies the level's multiplier once to
// the sum. With 3 of a tile it does not collect, 6 of one it does and a multiplier of 2, the
// result is 12. An activity that is absent or cannot collect gives 0.
std::int32_t GetActivityCollectNum(std::int32_t type, const ZurTile::CalculateContext& inContext) {
    auto system = ActivityZurHelper::GetSystem(type);
    if (!system || !system->CanCollect()) return 0;
    std::int32_t collected = 0;
    for (const auto& [tileId, count] : inContext.EliminatedTilesInfo)
        if (system->IsCollectTileId(tileId)) collected += count;
    return collected * system->GetTileMultiplier(inContext.LevelType);
}

// The task the level is playing for, while it is not reached yet.
std::shared_ptr<const Activities::IPveTask> OpenTask(const Activities::ISystem& system) {
    auto task = system.GetCurrentTask();
    if (!task) return nullptr;
    auto [current, target] = task->GetTaskProgress();
    // Progress equal to the target counts as reached, so 10 of 10 gives null. A non-null result
    // therefore tells the reward methods that something is still left to earn.
    return current < target ? task : nullptr;
}

}  // namespace

std::int32_t ZurTileTemp::GetBountyTreasureCollectNum(const ZurTile::CalculateContext& inContext) {
    return GetActivityCollectNum(kBountyTreasure, inContext);
}

ZurTile::TaskReward ZurTileTemp::GetBountyTreasureReward(const ZurTile::CalculateContext& inContext) {
    // Only the activity on top may promise a reward here; the collect count above has no such
    // condition.
    if (ActivityZurHelper::TopActivityType() != kBountyTreasure) return {0, std::nullopt};
    auto system = ActivityZurHelper::GetSystem(kBountyTreasure);
    if (!system) return {0, std::nullopt};
    auto task = OpenTask(*system);
    if (!task) return {0, std::nullopt};
    std::int32_t tileCount = 0;
    // Sums all tiles of the level, not just the eliminated ones, because the question is what a
    // finished level would bring. GetRealAddCount then turns that sum into progress.
    for (const auto& [tileId, count] : inContext.TotalTilesInfo) tileCount += count;
    auto [current, target] = task->GetTaskProgress();
    // With progress 40 of 50, a real add of 12 reaches 52 and returns the target 50 with the free
    // reward; an add of 9 stops at 49 and returns 0 with no reward.
    if (current + system->GetRealAddCount(tileCount, inContext.LevelType) >= target)
        return {target, task->GetFreeReward()};
    return {0, std::nullopt};
}

// Taken straight from the level's context, without asking whether the activity is running.
std::int32_t ZurTileTemp::GetGoldenTreasureCollectNum(const ZurTile::CalculateContext& inContext) {
    return inContext.CollectGoldenCount;
}

ZurTile::TaskReward ZurTileTemp::GetGoldenTreasureReward(const ZurTile::CalculateContext& inContext) {
    if (ActivityZurHelper::TopActivityType() != kGoldenTreasure) return {0, std::nullopt};
    auto system = ActivityZurHelper::GetSystem(kGoldenTreasure);
    if (!system) return {0, std::nullopt};
    auto task = OpenTask(*system);
    if (!task) return {0, std::nullopt};
    // A won level collects every golden tile.
    const std::int32_t add =
        system->GetRealAddCount(inContext.TotalGoldenCount, inContext.TotalGoldenCount, inContext.LevelType);
    auto [current, target] = task->GetTaskProgress();
    if (current + add >= target) return {target, task->GetFreeReward()};
    return {0, std::nullopt};
}

std::int32_t ZurTileTemp::GetFlowerFestivalCollectNum(const ZurTile::CalculateContext& inContext) {
    return GetActivityCollectNum(kFlowerFestival, inContext);
}

std::int32_t ZurTileTemp::GetSpaceRaceCollectNum(const ZurTile::CalculateContext&) {
    auto system = ActivityZurHelper::GetSystem(kSpaceRace);
    if (!system || system->GetState() != Activities::ActivityState::Active) return 0;
    // A count below zero is reported as 0, the same as when the race is not active.
    const std::int32_t cups = system->GetSelfCupCount();
    return cups > 0 ? cups : 0;
}

std::int32_t ZurTileTemp::GetViziReruvCollectNum(const ZurTile::CalculateContext&) {
    auto system = ActivityZurHelper::GetSystem(kLavaQuest);
    if (!system || !system->HasDetailData() || !system->CanShowRetainIcon()) return 0;
    // The first number of the progress is raised by one, so progress 0 gives 1 and stays distinct
    // from the 0 that means there is no icon to show.
    return system->GetCurrentProgress().first + 1;
}

ZurTile::TaskReward ZurTileTemp::GetBalloonRiseReward(const ZurTile::CalculateContext& inContext) {
    auto system = ActivityZurHelper::GetSystem(kBalloonRise);
    if (!system) return {0, std::nullopt};
    auto task = OpenTask(*system);
    if (!task) return {0, std::nullopt};
    auto [current, target] = task->GetTaskProgress();
    // The gain depends on the level type alone, not on tiles. The count returned is a fixed 1,
    // where the treasure methods return the target.
    if (current + system->GetPassLevelKeyCount(inContext.LevelType) >= target)
        return {1, task->GetFreeReward()};
    return {0, std::nullopt};
}

ZurTile::PassReward ZurTileTemp::GetDuzeVezuReward(const ZurTile::CalculateContext& inContext) {
    const ZurTile::PassReward none{0, 0, std::nullopt, false};
    auto system = ActivityZurHelper::GetSystem(kDuzeVezu);
    if (!system) return none;
    auto task = OpenTask(*system);
    if (!task) return none;
    auto [current, target] = task->GetTaskProgress();
    if (current + system->GetPassLevelKeyCount(inContext.LevelType) < target) return none;
    // The index to show is the zero-based place of the open task in the full list, matched by task
    // id: the third of five gives 2. If the id is not found, the last index is used, here 4; an
    // empty list gives -1.
    const auto tasks = system->GetAllTasks();
    auto found = std::find_if(tasks.begin(), tasks.end(),
                              [&](const auto& t) { return t && t->GetTaskId() == task->GetTaskId(); });
    const auto showIndex = static_cast<std::int32_t>(
        found != tasks.end() ? found - tasks.begin() : static_cast<std::ptrdiff_t>(tasks.size()) - 1);
    return {target, showIndex, task->GetFreeReward(), false};
}

Activities::IActivityLogicScript* ZurTileTemp::GetActivityLogicScript(std::int32_t activityId) {
    return ActivityZurHelper::GetActivityLogicScript(activityId);
}

void ZurTileTemp::PlayHomeCoinAnim(std::int32_t playerRewardCoin, std::function<void()> finishCb) {
    Home::IHomeServices::Instance().PlayHomeCoinAnim(playerRewardCoin, std::move(finishCb));
}

void ZurTileTemp::EventTrigger(const std::string& triggerKey, Basic::EventBus::EventParam& param) {
    Basic::EventBus::EventBus::Trigger(triggerKey, param);
}

std::string ZurTileTemp::ActivityAssetPreload(const std::string& snapName, std::int32_t activityId,
                                              const std::string& assetName) {
    return Assets::DownloadAssetHelper::Preload(snapName, activityId, assetName);
}

std::string ZurTileTemp::GetActivityAssetPath(const std::string& snapName, std::int32_t activityId,
                                              const std::string& assetName) {
    return Assets::DownloadAssetHelper::GetPrefabName(snapName, activityId, assetName);
}

bool ZurTileTemp::ActivityAssetIsDownload(const std::string& assetName) {
    return Assets::DownloadAssetHelper::IsDownloaded(assetName);
}

void ZurTileTemp::RegisterActivityDownload(const std::string& assetName, std::function<void()> action) {
    if (!action) return;
    auto& actions = Assets::DownloadAssetHelper::DownloadSuccessActions;
    // The action is copied on purpose: emplace may consume a moved argument even when the name is
    // already present, and the branch below still needs it.
    auto [it, added] = actions.emplace(assetName, action);
    if (!added) {
        // Combined with the action already there, which runs first.
        std::function<void()> before = std::move(it->second);
        // Each further registration wraps the earlier ones, so actions A, B and C run in that
        // order. Nothing is compared, and the same action registered twice runs twice.
        it->second = [before = std::move(before), action = std::move(action)] {
            if (before) before();
            action();
        };
    }
}

bool ZurTileTemp::ActivitySupportDoubleBuff(std::int32_t activityId) {
    const auto ids = Config::ServerConfig::GameStringArrayValue("limited_time_double_buff_effect_activity");
    // The ids are compared as text, so activity 5 matches the entry "5" but not "05" or " 5".
    return std::find(ids.begin(), ids.end(), std::to_string(activityId)) != ids.end();
}

std::int32_t ZurTileTemp::GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum assetEnum) {
    auto asset = TileDurnel::ToGameAsset(assetEnum);
    // A module asset that the game does not have gives 0, the same as one with no time left.
    return asset ? ServerData::UserAsset::GetUnlimitedAssetRemainingTime(*asset) : 0;
}

void ZurTileTemp::PiggyBankReporterIAPShow(const std::string& productId, const std::string& iapSource) {
    if (productId.empty()) return;
    // The source is set before the show is logged, and an empty product id returns early, leaving
    // the earlier source in place.
    Shop::IIAPHelper::Instance().SetPurchaseSource(iapSource, PiggyBankMedia);
    Shop::IIAPHelper::Instance().LogIapShow(productId, "", "");
}

void ZurTileTemp::PiggyBankBuy(const std::string& productId, const std::string& iapSource, bool autoPopup,
                               std::int32_t rewardCount, std::function<void()> successAction) {
    Shop::IIAPHelper::Instance().SetPurchaseSource(iapSource, PiggyBankMedia);
    // The callback owns copies of what it needs, since it may run after this method's arguments
    // are gone. On success the order is: log the click if the popup opened by itself, play the
    // sound, grant the reward, push the purchase popup, then call successAction.
    Shop::IIAPHelper::Instance().BuyProduct(
        productId,
        [productId, autoPopup, rewardCount,
         successAction = std::move(successAction)](const Shop::IAPPurchase&) {
            if (autoPopup) Corvane::Activity::ActivityLog::LogAbIapPopupClick(1);
            Infrastructure::Audio::AudioManager::Instance().PlayWithKey(PiggyBankOpenSound, false);
            // One text serves both the grant and the popups, so they cannot show different
            // amounts; a rewardCount of 500 gives "100_500".
            const std::string reward = "100_" + std::to_string(rewardCount);
            ServerData::Durnel::DoAction("gain_reward_and_report",
                                         Logic::List{Logic::Object(reward), Logic::Object(productId)});
            // The assets popup is pushed from the callback given to the purchase popup, not
            // directly here. It captures its own copy of the reward text, because this scope will
            // have ended.
            Home::IHomeServices::Instance().PushPurchaseSuccessPopup(reward, [reward] {
                Home::AssetPopupData data;
                data.Reward = RewardHelper::ParseReward(reward);
                data.TitleId = PiggyBankTitleTextId;
                data.TipId = PiggyBankTipTextId;
                Home::IHomeServices::Instance().PushAssetsPopup(data, nullptr, nullptr);
            });
            if (successAction) successAction();
        },
        nullptr, nullptr);
}

std::int32_t ZurTileTemp::GetBannerDiscount(std::int32_t tagId) {
    return Shop::IIAPHelper::Instance().GetBannerDiscount(tagId);
}

std::pair<std::int32_t, std::int32_t> ZurTileTemp::ParseReward(const std::string& rewardStr) {
    // The parser would make a text it cannot read 100 coins; here it gives nothing.
    if (RewardHelper::GuessRewardTypeByStr(rewardStr) == ServerData::Model::RewardType::Unknown)
        return {0, 0};
    const ServerData::Model::Reward2 reward = RewardHelper::ParseReward(rewardStr);
    // The pair is amount first, then asset id. A reward with a head counts as one of that asset,
    // and its content is not looked at; otherwise only the first item is returned, even when there
    // are more.
    if (reward.Head) return {1, ServerData::Actions::ToInt(reward.Head->AssetId)};
    if (!reward.Content.empty())
        return {reward.Content.front().Value, ServerData::Actions::ToInt(reward.Content.front().AssetId)};
    return {0, 0};
}

engine::Routine ZurTileTemp::OpenCommonRewardPopup(std::int32_t titleId, std::int32_t desId,
                                                   std::int32_t buttonId, std::string assetStr,
                                                   std::function<void()> onClick,
                                                   std::function<void()> loadFinishCb) {
    // Shared between the coroutine and the popup's callback, so the flag stays valid for whichever
    // of them lives longer. The routine waits frame by frame until the callback sets it, and
    // assetStr is taken by value so that it lives in the coroutine's own frame.
    auto finished = std::make_shared<bool>(false);
    Home::AssetPopupData data;
    data.Reward = RewardHelper::ParseReward(assetStr);
    data.TitleId = titleId;
    // The names do not line up: the button id goes into TipId, and the description id into
    // DetailsId.
    data.TipId = buttonId;
    data.DetailsId = desId;
    data.OnClick = std::move(onClick);
    Home::IHomeServices::Instance().PushAssetsPopup(
        data, [finished] { *finished = true; }, std::move(loadFinishCb));
    while (!*finished) co_yield engine::NextFrame;
}

std::int32_t ZurTileTemp::GetAssetCount(ZurTile::AssetEnum assetEnum) {
    auto asset = TileDurnel::ToGameAsset(assetEnum);
    return asset ? ServerData::UserAsset::GetAssetCount(*asset) : 0;
}

void ZurTileTemp::ChangeAssetCount(ZurTile::AssetEnum assetEnum, std::int32_t count,
                                   const std::string& reason) {
    auto asset = TileDurnel::ToGameAsset(assetEnum);
    // An asset unknown to the game is dropped silently, with no action sent, so callers get no
    // sign that nothing changed.
    if (!asset) return;
    ServerData::Durnel::DoAction("change_asset_by_count",
                                 Logic::List{Logic::Object::Make<ServerData::Actions::AssetEnum>(*asset),
                                             Logic::Object(count), Logic::Object(reason)});
}

// The argument is ignored; the next level is opened by an event whose source is fixed to zur, and
// the parameter object lives only for the duration of this call.
void ZurTileTemp::GotoGame(const std::string&) {
    Basic::EventBus::GenericEventParam<Home::PreGamePopupSource> param(Home::PreGamePopupSource::zur);
    Basic::EventBus::EventBus::Trigger(Home::HomeViewShowNextLevelEvent, param);
}

// Sends the same action as PiggyBankBuy. The text goes on as given, without the check for unknown
// reward types that ParseReward makes.
void ZurTileTemp::ClaimReward(const std::string& rewardStr, const std::string& reason) {
    ServerData::Durnel::DoAction("gain_reward_and_report",
                                 Logic::List{Logic::Object(rewardStr), Logic::Object(reason)});
}

}  // namespace Corvane::Launch::Modules::Zur
