/*
 * Keeps the numbers collected in the last won level, flies them to the event's home icon and then
 * hands the icon its new progress. A level click samples the double buff and clears the counts, a
 * level end clears them again, and CalculateDoubleBuffCollect fills them for the win. Load must
 * have found the shared collect view before Play can show a flight; without it Play ends early.
 * The counts and the buff flag are shared by these steps, so their order matters.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"
#include "activities/contests/home_collect/home_collect_view.h"
#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "home/animations/art_activity_collect.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/i_zur_tile_temp.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ZurActivityDivoVaruv {

using Context = std::shared_ptr<Zur::IZurContext>;
using Corvane::Home::Animations::ArtActivityCollectNormalPrefab;

using Corvane::Activities::Contests::LoadCollectView;
using Corvane::Activities::Contests::PlaceCollectView;

// Without an act service nothing is subscribed, and the counts are then cleared only by Play.
void DivoVaruvCollectItemPlugin::Awake() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelClick>(
        Zur::ZurActTileLevelClick::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelClick&) -> engine::Routine {
            // The buff is sampled as the level is clicked, so one that runs out during play still
            // doubles that level's win.
            doubleBuffState_ = HasDoubleBuff();
            collectNum = collectDoubleNum = 0;
            return {};
        }));
    subscriptions_.push_back(bus->On<Zur::ZurActTileLevelEnd>(
        Zur::ZurActTileLevelEnd::ActName,
        [this](Context, const std::string&, const Zur::ZurActTileLevelEnd&) -> engine::Routine {
            // The buff flag is left as it is, because the new counts are worked out from it after
            // this reset.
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

// A win of 5 stores 5 and returns 5 without the buff; with it, collectDoubleNum becomes 10 and 10
// is returned. Without the buff collectDoubleNum is not touched, so it has to be 0 beforehand, or
// GetCollectNumber would pick the old doubled number.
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

// Without an icon there is no replay to wait for and the short constant is enough. With one, a
// replay of 2.0 seconds gives 3.8. The replay's length also depends on whether the multiplier
// index has changed since it was last recorded.
float DivoVaruvCollectItemPlugin::Interval() const {
    if (!IconPrefab) return CollectInterval;
    const bool multiplyChange = ZurActivityDivoVaruvInterface::Scheme().LastRatioIndex.As() !=
                                ZurActivityDivoVaruvInterface::Scheme().CurPvpRatioIndex.As();
    return IconPrefab->GetIconAnimDuration(GetProgressList(), multiplyChange) + 1.8f;
}

// The view is loaded once and kept. A failed load leaves the reference empty, so the next call
// tries again, and finishCb runs either way so that the caller is not left waiting.
engine::Routine DivoVaruvCollectItemPlugin::Load(std::function<void()> finishCb) {
    if (!collectView_) {
        try {
            auto* view = LoadCollectView(CollectViewPath, GetGameObject(), CurrencyId);
            // Throwing here sends a missing view down the same path as an exception from the
            // loader, so both are logged alike.
            if (!view)
                throw std::runtime_error(std::string("the view at '") + CollectViewPath +
                                         "' is no collect view");
            view->GetGameObject()->SetName("DivoVaruvCollect");
            collectView_ = engine::Ref<ArtActivityCollectNormalPrefab>(view);
            // Remembered before any flight moves the view, so that Play can put it back where it
            // came from.
            rootParent_ = engine::Ref<engine::GameObject>(view->GetGameObject()->Parent());
        } catch (...) {
            // Plays then end at once, clearing their counts.
            Basic::Log::LogManager::LogFatal("DivoVaruvHomeIconCollectPlugin load failed: " +
                                                 engine::ExceptionMessage(std::current_exception()),
                                             std::current_exception(), "Activity", "P2");
        }
    }
    if (finishCb) finishCb();
    co_return;
}

engine::Routine DivoVaruvCollectItemPlugin::Play(float delay, std::function<void()> finishCb) {
    // The behaviour can be destroyed while the routine is suspended. This reference turns empty
    // then, and it has to be tested after a wait before any member is touched.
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
    ArtActivityCollectNormalPrefab* view = collectView_.Get();
    PlaceCollectView(*view, true, target);
    // Starting from a blank record keeps values of an earlier flight out of this one.
    lastFlight_ = ActivityCollectData{};
    lastFlight_.Direction = static_cast<std::int32_t>(Location());
    lastFlight_.CollectType = ActivityCollectData::CollectType1;
    lastFlight_.HasDouble = doubleBuffState_;
    // The count is the larger of the two numbers, while both texts are filled in regardless: a win
    // of 5 under the buff gives 10, "+5" and "+10". Without the buff the second text is "+0" and
    // HasDouble is false.
    lastFlight_.CollectCount = GetCollectNumber();
    lastFlight_.CollectNormalString = "+" + std::to_string(collectNum);
    lastFlight_.CollectDoubleString = "+" + std::to_string(collectDoubleNum);
    // The callback holds its own share of the flag, so it may still fire after this routine has
    // ended.
    auto finished = std::make_shared<bool>(false);
    // The icon's bar replays after the last ball, not at each touch.
    view->actionOnCollectTouchIcon = nullptr;
    view->actionOnCollectAnimFinish = [finished] { *finished = true; };
    view->InitData(lastFlight_);
    view->SetCurrencyType(CurrencyId);
    view->PlayCollectAnim(true);
    while (!*finished) {
        co_yield engine::NextFrame;
        // The view went with its screen: nothing more to listen to.
        if (!self || !collectView_) co_return;
    }
    view = collectView_.Get();
    // The view is shared by the home screen, so this flight's callback is taken off before the
    // view is given back.
    view->actionOnCollectAnimFinish = nullptr;
    // Called before the counts are cleared, so the callback can still read the numbers that have
    // just flown.
    if (finishCb) finishCb();
    collectNum = collectDoubleNum = 0;
    // Hides the view and returns it to its first parent, or to this object if that parent has
    // gone.
    PlaceCollectView(*view, false, rootParent_ ? rootParent_.Get() : GetGameObject());
    PlayProgressAnim();
    // An Interval of 3.8 leaves 2.8 seconds to wait; without an icon 0.15 - 1 is negative and is
    // held at 0. finishCb has already run, so this delays only whoever waits for the routine
    // itself.
    engine::WaitSeconds rest(std::max(0.0f, Interval() - 1));
    co_yield std::move(rest);
}

ArtActivityDivoVaruv::Def::ProgressList DivoVaruvCollectItemPlugin::GetProgressList() const {
    ArtActivityDivoVaruv::Def::ProgressList list;
    auto* logic = GetGameObject()->GetComponent<DivoVaruvMainLogic>();
    // The race logic normally sits on the same object; the search under the bootstrap root covers
    // a plug-in placed elsewhere. With neither, the list stays empty.
    if (!logic) logic = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    if (!logic) return list;
    const auto tasks = logic->GetLastToCurPveTaskList();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!tasks[i]) continue;
        ArtActivityDivoVaruv::Def::ProgressData row;
        row.MaxProgress = tasks[i]->Requirement;
        // Milestones before the last one have been passed and show as full. With requirements 10,
        // 20 and 30 and a current count of 7, the rows are 10/10, 20/20 and 7/30.
        row.Progress = i + 1 == tasks.size() ? logic->GetCurPveHasCount() : tasks[i]->Requirement;
        list.push_back(row);
    }
    return list;
}

// Does nothing without an icon, its data or the race logic. The progress list is written last, so
// whatever reacts to it finds the multipliers, the state and the rewards already in place.
void DivoVaruvCollectItemPlugin::PlayProgressAnim() {
    auto* icon = IconPrefab.Get();
    if (!icon) return;
    auto data = icon->Data();
    auto* logic = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    if (!data || !logic) return;
    const auto& saved = ZurActivityDivoVaruvInterface::Scheme();
    const auto& s = icon->Scheme();
    // The badge texts come from the ladder and not from the raw index: with [1, 2, 5], a last
    // index of 0 and a current one of 1 give "X1" and "X2".
    s.lastMultiply.Set(nullptr, *data,
                       Logic::Object("X" + std::to_string(RatioAt(saved.LastRatioIndex.As()))));
    s.curMultiply.Set(nullptr, *data,
                      Logic::Object("X" + std::to_string(RatioAt(saved.CurPvpRatioIndex.As()))));
    s.progressState.Set(nullptr, *data,
                        Logic::Object(logic->CheckHasPve() && !logic->GetEndPveTaskFinishedState()));
    ArtActivityDivoVaruv::Def::ProgressData last;
    const auto lastTask = logic->GetLastPveTask();
    // Without a last milestone the maximum is 1, so the bar does not get a maximum of 0 from here.
    last.MaxProgress = lastTask ? lastTask->Requirement : 1;
    s.lastProgress.Set(nullptr, *data, Logic::Object::Make<ArtActivityDivoVaruv::Def::ProgressData>(last));
    ArtActivityDivoVaruv::Def::RewardList rewards;
    for (const auto& task : logic->GetLastToCurPveTaskList()) {
        ArtActivityDivoVaruv::Def::RewardData reward;
        // The order of the tests matters: each one makes the next access valid, since front() on
        // an empty list is undefined. A milestone that fails them still adds a default entry,
        // which keeps later rewards in their places.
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

// collectDoubleNum is 0 without the buff, so the larger value is the number actually won: 5 and 0
// give 5, 5 and 10 give 10.
std::int32_t DivoVaruvCollectItemPlugin::GetCollectNumber() {
    return std::max(collectNum, collectDoubleNum);
}

// The tests run left to right, so a missing host gives false before it is called. A remaining time
// of exactly 0 counts as no buff.
bool DivoVaruvCollectItemPlugin::HasDoubleBuff() const {
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    return temp && temp->ActivitySupportDoubleBuff(ActivityId()) &&
           temp->GetUnlimitedAssetRemainingTime(
               static_cast<ZurTile::AssetEnum>(DivoVaruvConst::DoubleBuffAssetId)) > 0;
}

}  // namespace ZurActivityDivoVaruv
