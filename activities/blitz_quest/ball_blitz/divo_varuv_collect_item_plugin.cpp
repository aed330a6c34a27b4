#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"

#include <algorithm>
#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view.h"
#include "launch/bootstrap/bootstrap.h"
#include "modules/host/i_zur_tile_temp.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ZurActivityDivoVaruv {

using Context = std::shared_ptr<Zur::IZurContext>;

void DivoVaruvCollectItemPlugin::Awake() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelClick>(
        Zur::ZurActTileLevelClick::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelClick&) -> engine::Routine {
            doubleBuffState_ = HasDoubleBuff();
            collectNum = collectDoubleNum = 0;
            return {};
        }));
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelEnd>(
        Zur::ZurActTileLevelEnd::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelEnd&) -> engine::Routine {
            collectNum = collectDoubleNum = 0;
            return {};
        }));
}

// The bus may outlive the module: its handlers must not call a plug-in that is gone.
void DivoVaruvCollectItemPlugin::OnDestroy() {
    for (auto& cancel : subscriptions_)
        if (cancel) cancel();
    subscriptions_.clear();
}

std::int32_t DivoVaruvCollectItemPlugin::CalculateDoubleBuffCollect(std::int32_t normalCollectNum) {
    collectNum = normalCollectNum;
    if (!doubleBuffState_) return normalCollectNum;
    collectDoubleNum = 2 * normalCollectNum;
    return collectDoubleNum;
}

std::int32_t DivoVaruvCollectItemPlugin::ActivityId() const {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

ArtTile::Outlet::ArtTileHomeActivityLocation DivoVaruvCollectItemPlugin::Location() const {
    auto* config = Config();
    return static_cast<ArtTile::Outlet::ArtTileHomeActivityLocation>(
        config ? static_cast<int>(config->IconLocation()) : 1);
}

std::int32_t DivoVaruvCollectItemPlugin::LocationIndex() const {
    auto* config = Config();
    return config ? config->IconPriority() : 0;
}

float DivoVaruvCollectItemPlugin::Interval() const {
    if (!IconPrefab) return CollectInterval;
    const bool multiplyChange = ZurActivityDivoVaruvInterface::Scheme().LastRatioIndex.As() !=
                                ZurActivityDivoVaruvInterface::Scheme().CurPvpRatioIndex.As();
    return IconPrefab->GetIconAnimDuration(GetProgressList(), multiplyChange) + 1.8f;
}

engine::Routine DivoVaruvCollectItemPlugin::Load(std::function<void()> finishCb) {
    if (!collectView_) {
        // The fly-in: a label that travels to the icon.
        auto* rect = engine::ui::RectTransform::Create("DivoVaruvCollect", GetGameObject());
        rect->SetSizeDelta({160, 44});
        auto* label = rect->GetGameObject()->AddComponent<engine::ui::Text>();
        label->SetFontSize(30);
        label->SetRaycastTarget(false);
        label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        label->SetColor({0.95f, 0.45f, 0.15f, 1});
        // The ball's own picture beside the count.
        auto* ball = engine::ui::RectTransform::Create("Ball", rect->GetGameObject());
        ball->SetSizeDelta({56, 56});
        ball->SetAnchoredPosition({-110, 0});
        auto* currency = ball->GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
        currency->currencyViewScale = 0.45f;
        currency->SetCurrencyType(CurrencyId);
        collectView_ = engine::Ref<engine::GameObject>(rect->GetGameObject());
        rootParent_ = engine::Ref<engine::GameObject>(GetGameObject());
        rect->GetGameObject()->SetActive(false);
    }
    if (finishCb) finishCb();
    co_return;
}

engine::Routine DivoVaruvCollectItemPlugin::Play(float delay, std::function<void()> finishCb) {
    engine::Ref<DivoVaruvCollectItemPlugin> self = this;
    engine::WaitSeconds wait(delay);
    co_yield std::move(wait);
    if (!self) co_return;
    engine::GameObject* target =
        ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtConst::ArtAnchorType::ActivityIconDivoVaruv);
    // Without the view or the icon nothing flies: the counts go, so the entrance never waits.
    if (!collectView_ || !target) {
        collectNum = collectDoubleNum = 0;
        if (finishCb) finishCb();
        co_return;
    }
    lastFlight_ = ActivityCollectData{};
    lastFlight_.Direction = static_cast<std::int32_t>(Location());
    lastFlight_.HasDouble = doubleBuffState_;
    lastFlight_.CollectCount = GetCollectNumber();
    lastFlight_.CollectNormalString = "+" + std::to_string(collectNum);
    lastFlight_.CollectDoubleString = "+" + std::to_string(collectDoubleNum);
    engine::GameObject* view = collectView_.Get();
    view->SetParent(target);
    auto* rect = engine::ui::RectTransform::Ensure(view);
    rect->SetAnchoredPosition({0, -120});
    view->SetActive(true);
    if (auto* label = view->GetComponent<engine::ui::Text>())
        label->SetText(lastFlight_.HasDouble ? lastFlight_.CollectDoubleString
                                             : lastFlight_.CollectNormalString);
    for (float t = 0; t < FlightSeconds;) {
        co_yield engine::NextFrame;
        if (!self || !collectView_) co_return;
        t += static_cast<float>(engine::Time::DeltaTime());
        rect->SetAnchoredPosition({0, -120 * (1 - std::min(1.0f, t / FlightSeconds))});
    }
    if (finishCb) finishCb();
    collectNum = collectDoubleNum = 0;
    view->SetActive(false);
    if (rootParent_) view->SetParent(rootParent_.Get());
    PlayProgressAnim();
    engine::WaitSeconds rest(std::max(0.0f, Interval() - 1));
    co_yield std::move(rest);
}

ArtActivityDivoVaruv::Def::ProgressList DivoVaruvCollectItemPlugin::GetProgressList() const {
    ArtActivityDivoVaruv::Def::ProgressList list;
    auto* logic = GetGameObject()->GetComponent<DivoVaruvMainLogic>();
    if (!logic) logic = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    if (!logic) return list;
    const auto tasks = logic->GetLastToCurPveTaskList();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!tasks[i]) continue;
        ArtActivityDivoVaruv::Def::ProgressData row;
        row.MaxProgress = tasks[i]->Requirement;
        row.Progress = i + 1 == tasks.size() ? logic->GetCurPveHasCount() : tasks[i]->Requirement;
        list.push_back(row);
    }
    return list;
}

void DivoVaruvCollectItemPlugin::PlayProgressAnim() {
    auto* icon = IconPrefab.Get();
    if (!icon) return;
    auto data = icon->Data();
    auto* logic = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    if (!data || !logic) return;
    const auto& saved = ZurActivityDivoVaruvInterface::Scheme();
    const auto& s = icon->Scheme();
    s.lastMultiply.Set(nullptr, *data,
                       Logic::Object("X" + std::to_string(RatioAt(saved.LastRatioIndex.As()))));
    s.curMultiply.Set(nullptr, *data,
                      Logic::Object("X" + std::to_string(RatioAt(saved.CurPvpRatioIndex.As()))));
    s.progressState.Set(nullptr, *data,
                        Logic::Object(logic->CheckHasPve() && !logic->GetEndPveTaskFinishedState()));
    ArtActivityDivoVaruv::Def::ProgressData last;
    const auto lastTask = logic->GetLastPveTask();
    last.MaxProgress = lastTask ? lastTask->Requirement : 1;
    s.lastProgress.Set(nullptr, *data, Logic::Object::Make<ArtActivityDivoVaruv::Def::ProgressData>(last));
    ArtActivityDivoVaruv::Def::RewardList rewards;
    for (const auto& task : logic->GetLastToCurPveTaskList()) {
        ArtActivityDivoVaruv::Def::RewardData reward;
        if (task && !task->TaskRewards.empty() && task->TaskRewards.front().Reward &&
            !task->TaskRewards.front().Reward->RewardItems.empty()) {
            const auto& item = task->TaskRewards.front().Reward->RewardItems.front();
            reward.Type = item.CurrencyType;
            reward.Info = ArtActivityDivoVaruv::Def::CurrencyInfo{item.Count};
        }
        rewards.push_back(reward);
    }
    s.rewardDataList.Set(nullptr, *data, Logic::Object::Make<ArtActivityDivoVaruv::Def::RewardList>(rewards));
    s.progressList.Set(nullptr, *data,
                       Logic::Object::Make<ArtActivityDivoVaruv::Def::ProgressList>(GetProgressList()));
}

std::int32_t DivoVaruvCollectItemPlugin::GetCollectNumber() {
    return std::max(collectNum, collectDoubleNum);
}

bool DivoVaruvCollectItemPlugin::HasDoubleBuff() const {
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    return temp && temp->ActivitySupportDoubleBuff(ActivityId()) &&
           temp->GetUnlimitedAssetRemainingTime(
               static_cast<ZurTile::AssetEnum>(DivoVaruvConst::DoubleBuffAssetId)) > 0;
}

}  // namespace ZurActivityDivoVaruv
