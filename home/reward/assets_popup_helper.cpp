/*
 * Shows a reward on one of two routes picked by a config value: the classic popup stack or the art
 * view. Both start from the same AssetPopupData, converted for each route. On the art route an
 * ArtRequest follows the view's callbacks: the claim grants the reward and opens its card packs
 * into a queue, and the collect end leads through coin flight, closing and pack display to the
 * caller's finish. That queue is shared by the whole process: a claim clears and refills it, and
 * the pack display empties it.
 */
#include "home/reward/assets_popup_helper.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/common_reward_data.h"
#include "home/reward/common_reward_fly.h"
#include "state/config/client_config.h"

namespace Corvane::Home::Popup {

namespace {

using Assets::AssetPopupParam;
using Assets::AssetsPopupType;

// Game time the view stays up on the paths where neither a coin flight nor a pack display is
// started from here.
constexpr float ArtCloseDelaySeconds = 1;

// A vector shorter than about 0.00001 counts as not given, and its key is then not written to the
// view. (0, 0, 0) gives none, while (0.001, 0, 0) has a squared length of 0.000001 and is kept.
// The exact origin therefore can't be passed as a position.
std::optional<Point> PointOf(const engine::Vector3& v) {
    if (v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f) return std::nullopt;
    return Point{v.x, v.y, v.z};
}

// One art-route request: its claim and its collect end each count once, whatever the view
// reports.
struct ArtRequest {
    // A copy, because the view's callbacks arrive long after the caller's data may be gone.
    AssetPopupData data;
    std::function<void()> finishCb;
    bool claimed = false;
    bool collected = false;

    void Claim() {
        if (claimed) return;
        // Set before the grant, so neither a second press nor a grant that throws can lead to the
        // reward being given twice.
        claimed = true;
        // The caller's grant first: a card pack opens only once the player holds it.
        if (data.OnClick) data.OnClick();
        AssetsPopupHelper::SendCardPackGetClick(data.Reward, data.ExtraRewards,
                                                AssetsPopupHelper::CardPackRewardQueue(),
                                                AssetsPopupHelper::CardPackSource);
    }

    // Static and fed with a copied callback, so a pending close doesn't need the request to be
    // alive.
    static void CloseThen(float delay, std::function<void()> finish) {
        AssetsPopupHelper::Post(AssetsArtPopup::Close(delay, std::move(finish)));
    }

    void Collected(engine::Vector3 coinPoint, std::int32_t coinNumber) {
        if (collected) return;
        collected = true;
        // A view that never reported its claim (it could not open) still pays the reward.
        if (!claimed) {
            // An exception from the grant is logged and goes no further, since the view must still
            // be closed and the caller's finish called.
            try {
                Claim();
            } catch (...) {
                Basic::Log::LogManager::LogFatal("AssetsPopupHelper claim failed", std::current_exception(),
                                                 "CommonReward", "P1");
            }
        }
        // Copied out so that the closures below hold the callback itself and not this request,
        // which may be released before a coin flight ends.
        auto finish = finishCb;
        if (data.UseCoinMoveAni) {
            CloseThen(ArtCloseDelaySeconds, finish);
            return;
        }
        // The queue is checked when this runs, which may be after the coin flight. With packs
        // waiting, the view closes without a callback and finish goes to the pack display instead,
        // so it isn't called by both.
        auto closeAndPacks = [finish] {
            if (!AssetsPopupHelper::CardPackRewardQueue().empty()) {
                CloseThen(0, nullptr);
                AssetsPopupHelper::ShowCardPackOpen(finish);
            } else {
                CloseThen(0, finish);
            }
        };
        // 25 coins fly first and then close the view and show any packs. With 0 coins, waiting
        // packs are shown at once; without packs the view closes after the one-second delay and
        // finish follows.
        if (coinNumber >= 1) {
            AssetsPopupHelper::FlyCoin(coinPoint, data.CoinCollectPoint, coinNumber, closeAndPacks);
        } else if (!AssetsPopupHelper::CardPackRewardQueue().empty()) {
            closeAndPacks();
        } else {
            CloseThen(ArtCloseDelaySeconds, finish);
        }
    }
};

void PushClassic(const AssetPopupData& data, std::function<void()> finishCb,
                 std::function<void()> loadFinished) {
    auto param = AssetsPopupHelper::CreateAssetPopupParam(data);
    // Before the push: a popup with nothing to show closes inside it, and the caller hears
    // "ready" before "over" all the same.
    if (loadFinished) loadFinished();
    try {
        PopupManager::Instance().Push<Assets::AssetsPopup>(param, finishCb);
    } catch (...) {
        // Without the popup the player still gets what the caller grants at the claim.
        Basic::Log::LogManager::LogFatal("AssetsPopup push failed", std::current_exception(), "CommonReward",
                                         "P1");
        // The calls a shown popup would lead to are made here directly, in the order click, close,
        // finish.
        if (data.OnClick) data.OnClick();
        if (data.OnClose) data.OnClose();
        if (finishCb) finishCb();
    }
}

void PushArt(const AssetPopupData& data, std::function<void()> finishCb, std::function<void()> loadFinished) {
    // Held by both callbacks handed to Open, so the request lives as long as either of them does
    // and the two see the same flags.
    auto request = std::make_shared<ArtRequest>();
    request->data = data;
    request->finishCb = std::move(finishCb);
    AssetsPopupHelper::Post(AssetsArtPopup::Open(
        AssetsPopupHelper::CreateAssetsArtPopupShowData(data), std::move(loadFinished),
        [request] { request->Claim(); },
        [request](engine::Vector3 point, std::int32_t coins) { request->Collected(point, coins); }));
}

}  // namespace

bool AssetsPopupHelper::AssetsPopupEffect() {
    // A missing key reads as 0, so the classic route is the default and only the value 2 selects
    // the art view. It is read at each Push, so the next popup follows a changed config.
    return Config::ClientConfig::GameIntValue(RewardEffectKey, 0) == 2;
}

void AssetsPopupHelper::Push(const AssetPopupData& popupParam, std::function<void()> finishCb,
                             std::function<void()> loadFinished) {
    if (AssetsPopupEffect())
        PushArt(popupParam, std::move(finishCb), std::move(loadFinished));
    else
        PushClassic(popupParam, std::move(finishCb), std::move(loadFinished));
}

std::shared_ptr<AssetPopupParam> AssetsPopupHelper::CreateAssetPopupParam(const AssetPopupData& boxData) {
    auto param = std::make_shared<AssetPopupParam>();
    // The box flag wins over the contents. After that, any extra reward makes it MultiAssets, and
    // so does a main reward with no content at all.
    if (boxData.IsBox)
        param->PopupType = AssetsPopupType::RewardBox;
    else if (!boxData.ExtraRewards.empty() || boxData.Reward.Content.size() != 1)
        param->PopupType = AssetsPopupType::MultiAssets;
    else
        param->PopupType = AssetsPopupType::OneAsset;
    param->FromScene = boxData.FromScene;
    param->FlyType = boxData.FlyType;
    param->Reward = boxData.Reward;
    param->ExtraRewards = boxData.ExtraRewards;
    param->OnClick = boxData.OnClick;
    param->OnClose = boxData.OnClose;
    param->TitleId = boxData.TitleId;
    param->TipId = boxData.TipId;
    param->InputPosition = boxData.StartPoint;
    param->InputScale = {boxData.InputScale, boxData.InputScale, boxData.InputScale};
    return param;
}

// Amounts of the same asset are added up, in order of first appearance: 50 of asset 1 with an
// extra 30 of asset 1 becomes one entry of 80. That makes the type OneAsset here, whereas
// CreateAssetPopupParam, which doesn't merge, gives MultiAssets for the same data.
AssetsArtPopupShowData AssetsPopupHelper::CreateAssetsArtPopupShowData(const AssetPopupData& boxData) {
    std::vector<RewardData> entries;
    auto add = [&entries](const ServerData::Model::Reward2& reward) {
        for (const auto& asset : reward.Content) {
            const std::int32_t id = ServerData::Actions::ToInt(asset.AssetId);
            auto same = std::find_if(entries.begin(), entries.end(),
                                     [id](const RewardData& entry) { return entry.Type == id; });
            if (same == entries.end())
                entries.push_back({id, asset.Value});
            else
                same->Count += asset.Value;
        }
    };
    add(boxData.Reward);
    for (const auto& extra : boxData.ExtraRewards) add(extra);

    // Decided after merging, and before the entries are moved into the result below. No entries at
    // all also gives OneAsset.
    AssetsPopupType type = AssetsPopupType::MultiAssets;
    if (boxData.IsBox)
        type = AssetsPopupType::RewardBox;
    else if (entries.size() < 2)
        type = AssetsPopupType::OneAsset;
    ArtConst::ArtAnchorType coinPoint = boxData.CoinCollectPoint;
    // Coins bound for these counters are flown by FlyCoin, not by the view.
    if (coinPoint == ArtConst::ArtAnchorType::HomeTopCoinView ||
        coinPoint == ArtConst::ArtAnchorType::IapShopTopCoinView)
        coinPoint = ArtConst::ArtAnchorType::None;
    return AssetsArtPopupShowData(
        boxData.TitleId, boxData.TipId, boxData.DetailsId, type, "", std::move(entries),
        boxData.PropCollectPoint, boxData.LifeCollectPoint, coinPoint, boxData.Delay, boxData.BoxBodyPath,
        boxData.BoxOpenPath, boxData.BoxClosePath, PointOf(boxData.StartPoint), PointOf(boxData.ControlPoint),
        PointOf(boxData.EndPoint), boxData.InputScale);
}

Cards::CardPackRewardQueue& AssetsPopupHelper::CardPackRewardQueue() {
    static auto* queue = new Cards::CardPackRewardQueue();
    return *queue;
}

void AssetsPopupHelper::SendCardPackGetClick(const ServerData::Model::Reward2& reward,
                                             const std::vector<ServerData::Model::Reward2>& extraRewards,
                                             Cards::CardPackRewardQueue& queue, const std::string& source) {
    // Packs left from an earlier claim are dropped, even when this reward has none, so the queue
    // holds the packs of the latest claim only.
    queue.clear();
    const Data::CommonRewardData data =
        Config::CommonRewardManager::Instance().TransRewardData(reward, extraRewards);
    if (!data.HasCardPack()) return;
    for (const std::int32_t id : data.GetAllCardPackId())
        queue.push_back(Cards::ICardPackService::Instance().OpenCardPack(id, source));
}

void AssetsPopupHelper::ShowCardPackOpen(std::function<void()> finish, Cards::CardPackRewardQueue& queue) {
    Cards::CardPackRewardQueue packs;
    // Emptied before the service is called: anything that looks at the queue during the display
    // sees no packs, and packs from a new claim go into a fresh queue.
    packs.swap(queue);
    try {
        // The callback is passed as a copy because the handler below still needs it if the call
        // throws.
        Cards::ICardPackService::Instance().ShowCardPackOpen(std::move(packs), finish);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("ShowCardPackOpen failed", std::current_exception(), "CommonReward",
                                         "P1");
        if (finish) finish();
    }
}

void AssetsPopupHelper::ShowCardPackOpen(std::function<void()> finishCb) {
    ShowCardPackOpen(std::move(finishCb), CardPackRewardQueue());
}

void AssetsPopupHelper::FlyCoin(engine::Vector3 coinPoint, ArtConst::ArtAnchorType coinCollectPoint,
                                std::int32_t coinNumber, std::function<void()> finishCb) {
    using View::CommonReward::SceneCommonRewardProxy;
    const bool shop = coinCollectPoint == ArtConst::ArtAnchorType::IapShopTopCoinView;
    const auto& proxy = shop ? SceneCommonRewardProxy::IapProxy() : SceneCommonRewardProxy::HomeProxy1();
    const View::FlyCoinViewBase* page = proxy ? proxy->CoinAnimationView.Get() : nullptr;
    // The page's own view serves as a template. Each flight plays on a copy under the same parent,
    // so flights that overlap don't share a view.
    View::FlyCoinViewBase* copy = page ? page->Clone(page->GetGameObject()->Parent()) : nullptr;
    if (!copy) {
        // A home page without its proxy still has its bar's own fly-in; coins for the shop's
        // counter never land in the home's.
        if (!shop) {
            IHomeServices::Instance().PlayHomeCoinAnim(coinNumber, std::move(finishCb));
            return;
        }
        Basic::Log::LogManager::LogFatal("FlyCoin: the shop has no coin fly view", nullptr, "CommonReward",
                                         "P2");
        // The flight is skipped but the callback still runs, as closing the view and showing the
        // packs hang on it.
        if (finishCb) finishCb();
        return;
    }
    // The copy may be destroyed along with its page before the animation ends, so the end callback
    // tests this reference before destroying the object.
    engine::Ref<engine::GameObject> made = copy->GetGameObject();
    // The start point is set while the copy has not yet been activated here, so it is in place
    // before the animation plays.
    copy->SetCoinBrithCenterPoint(coinPoint);
    made->SetActive(true);
    copy->PlayCoinChangeAnim(
        coinNumber,
        [made, finishCb] {
            if (made) engine::Object::Destroy(made.Get());
            if (finishCb) finishCb();
        },
        0);
}

void AssetsPopupHelper::Post(engine::Routine routine) {
    // Routines run on the boot object when there is one; otherwise CoroutineUtil starts them, so
    // the popups work without a boot too.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) {
        boot->Post(std::move(routine));
        return;
    }
    QxFramework::CoroutineUtil::StartCoroutine(std::move(routine));
}

}  // namespace Corvane::Home::Popup
