/*
 * Drives the water race's detail view and rank view, from opening them to reporting the player's
 * actions. The ArtWaterRaceOpen coroutines open a view, push its data, run showAction, then wait
 * in a loop for action keys and turn them into the caller's callbacks. In the rank view, racer i
 * is shown on lane i, while the reward list maps a prize place to a lane. A lane moves its racer
 * in Update, then has the prize box play its clip, and lane 0 alone reports the finish. The target
 * score must be in place before the racers are set.
 */
#include "activities/races/water_race/art/art_water_race_views.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "activities/races/water_race/water_race_role_animation.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/clip_player.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "home/bubbles/assets_show_manager.h"
#include "launch/language/language_manager.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtActivityWaterRace::Art {

namespace {

using ArtCore::WorldSpace;

constexpr const char* BoxState = "water_race_player_box";
constexpr const char* GoState = "water_race_player_go";
constexpr const char* FinishJumpState = "water_race_player_finshjump";

// Turns a remaining time into an absolute end in milliseconds, so the display doesn't drift with
// frame times. Negative input counts as zero, and the product is taken in 64 bits because
// 3,000,000 s would already overflow 32 bits as milliseconds.
std::optional<std::int64_t> EndOf(std::int32_t seconds) {
    return QxFramework::DateTimeUtils::GetUtcNowTimeStamp() + std::int64_t{std::max(seconds, 0)} * 1000;
}

// Shows nothing until an end time has been set. The division drops the part second, so with 999 ms
// left the text is already the finished one.
void ShowCountdown(const engine::Ref<engine::ui::Text>& text, const std::optional<std::int64_t>& endMs) {
    if (!text || !endMs) return;
    const std::int64_t left =
        std::max<std::int64_t>(0, *endMs - QxFramework::DateTimeUtils::GetUtcNowTimeStamp());
    text->SetText(CountdownText(left / 1000));
}

void Play(engine::GameObject* object, const char* state) {
    if (auto* player = object ? object->GetComponent<engine::anim::ClipPlayer>() : nullptr)
        player->Play(state);
}

// A racer or team name shows as written, markup and all.
void SetPlainText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (!text) return;
    text->SetSupportRichText(false);
    text->SetText(value);
}

}  // namespace

// Picks one of three forms: below 1 the localized finished text, up to 86399 a clock, above that
// days and hours. For example 3661 gives "01:01:01", 86399 gives "23:59:59" and 90000 gives "1d
// 1h". The day form comes first, so the clock's hours never pass 23.
std::string CountdownText(std::int64_t seconds) {
    if (seconds < 1) return Basic::Language::LanguageManager::Instance().GetTextWithId(151309, "Finished");
    if (seconds > 86399)
        return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h";
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// --- detail view ---

void ArtWaterRaceDetailPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = EndOf(seconds);
    ShowCountdown(countdownText, endMs_);
}

void ArtWaterRaceDetailPrefab::Update() {
    ShowCountdown(countdownText, endMs_);
}

// --- lane ---

void ArtWaterRaceRankCellPrefab::ReadMarkers() {
    if (startPosTrans) _initPosX = WorldSpace::LocalPosition(startPosTrans->GetTransform()).x;
    if (endPosTrans) _finishPosX = WorldSpace::LocalPosition(endPosTrans->GetTransform()).x;
}

// Linear from the start marker to the finish marker: with a target of 100 and markers at x 0 and
// 500, score 40 gives 200. A target of zero or less gives the start, which also avoids dividing by
// zero. The score isn't clamped here.
float ArtWaterRaceRankCellPrefab::PositionOf(float score) const {
    if (_maxScore <= 0) return _initPosX;
    return _initPosX + score / static_cast<float>(_maxScore) * (_finishPosX - _initPosX);
}

// Loads one racer into the lane and starts the move from LastScore to CurScore. The markers,
// _maxScore and both scores must be stored first, since PlayMoveAni and SetStartPos read them.
// With equal scores nothing moves, and finishAction is dropped without being called.
void ArtWaterRaceRankCellPrefab::SetInfo(const Def::RankInfo& rankInfo, std::int32_t maxScore,
                                         std::int32_t index, std::function<void()> finishAction) {
    ReadMarkers();
    _maxScore = maxScore;
    _rankInfo = rankInfo;
    curIndex = index;
    _startScore = rankInfo.LastScore;
    // The end of the run is capped at the target, so a score of 120 with a target of 100 stops at
    // the finish marker instead of running past it.
    _endScore = std::min(rankInfo.CurScore, maxScore);
    SetPlainText(nameText, rankInfo.Name);
    SetPlainText(teamNameText, rankInfo.TeamName);
    if (rankInfo.CurScore != rankInfo.LastScore) PlayMoveAni(maxScore, std::move(finishAction));
    SetStartPos();
    if (rankText) rankText->SetText(std::to_string(rankInfo.LastScore));
}

void ArtWaterRaceRankCellPrefab::SetStartPos() {
    if (!playerTrans) return;
    auto* transform = playerTrans->GetTransform();
    auto position = WorldSpace::LocalPosition(transform);
    // Start and end both at the target means the racer had won before this showing, so it stands
    // at its prize. A racer who reaches the target in this showing still starts from its old
    // score.
    if (_startScore == _endScore && _endScore == _maxScore && rewardTrans) {
        // At its prize: the prize's x in the racer's parent.
        position.x =
            WorldSpace::ToParentSpace(transform, WorldSpace::Position(rewardTrans->GetTransform())).x;
    } else {
        position.x = PositionOf(static_cast<float>(_startScore));
    }
    WorldSpace::SetLocalPosition(transform, position);
}

// Sets up the move that Update then carries out frame by frame. The time is MaxDuring scaled by
// the share of the course covered: from 20 to 60 with a target of 100 takes 0.4 of MaxDuring. A
// duration of zero makes the next Update arrive at once.
void ArtWaterRaceRankCellPrefab::PlayMoveAni(std::int32_t maxScore, std::function<void()> finishAction) {
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::WaterRaceProgress, {});
    _finishAction = std::move(finishAction);
    _duration = maxScore > 0
                    ? MaxDuring * static_cast<float>(_endScore - _startScore) / static_cast<float>(maxScore)
                    : 0.0f;
    _elapsed = 0;
    _moving = true;
    _needChangeRankText = true;
    _curRank = _startScore;
    // A negative value means that no finish jump is pending, so a jump left from an earlier run
    // can't fire during this one.
    _jumpLeft = -1;
}

// Runs two stages one after the other: the move while _moving is set, then the wait for the finish
// jump while _jumpLeft is not negative. Arrive is the link between them, and it starts the second
// stage only for a racer at the target.
void ArtWaterRaceRankCellPrefab::Update() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    if (_moving && playerTrans) {
        _elapsed += dt;
        // Clamped to 1 so that a long frame can't carry the racer past its end position.
        const float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
        auto* transform = playerTrans->GetTransform();
        auto position = WorldSpace::LocalPosition(transform);
        const float from = PositionOf(static_cast<float>(_startScore));
        position.x = from + (PositionOf(static_cast<float>(_endScore)) - from) * t;
        WorldSpace::SetLocalPosition(transform, position);
        // The counter rides with the racer: one up at each score mark passed.
        while (_needChangeRankText && _curRank < _endScore &&
               position.x >= PositionOf(static_cast<float>(_curRank + 1))) {
            // One long frame may pass several marks, hence the loop. Starting at 3, a racer that
            // is now beyond the mark of 5 but short of 6 counts 4 and then 5 in the same frame.
            ++_curRank;
            if (rankText) rankText->SetText(std::to_string(_curRank));
        }
        if (_curRank >= _endScore) _needChangeRankText = false;
        if (t >= 1.0f) Arrive();
    } else if (_moving) {
        // Without a racer object there is nothing to move, so the run counts as arrived and the
        // score text and any finish callback still follow.
        Arrive();
    }
    if (_jumpLeft >= 0) {
        _jumpLeft -= dt;
        if (_jumpLeft < 0) {
            // Both branches end in the rank view's PlayBoxDisappear with this lane's index. The
            // direct call serves racers that carry no event component.
            if (auto* events = PlayerEvent())
                events->PlayBoxDisAppear();
            else if (rankPrefab)
                rankPrefab->PlayBoxDisappear(curIndex);
            // The callback is taken out of the member and the member cleared before the call, so
            // it runs once and may itself give the lane a new run without having its new callback
            // wiped afterwards.
            if (auto finish = std::move(_finishAction)) {
                _finishAction = nullptr;
                finish();
            }
        }
    }
}

// Ends the move and chooses what follows. The text is set to the end score outright, because the
// counter may not have reached it, for instance when there is no racer object.
void ArtWaterRaceRankCellPrefab::Arrive() {
    _moving = false;
    _needChangeRankText = false;
    if (rankText) rankText->SetText(std::to_string(_endScore));
    // A racer short of the target goes back to its go clip and its finish callback is discarded.
    // With a target of 100, arriving at 80 therefore reports nothing.
    if (_rankInfo.CurScore != _maxScore) {
        Play(playerTrans.Get(), GoState);
        _finishAction = nullptr;
        return;
    }
    Play(playerTrans.Get(), FinishJumpState);
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::WaterRaceEnd, {});
    if (auto* events = PlayerEvent()) events->PlayPlayerSuccess();
    // Starts the wait that Update counts down. The box clip and the finish callback come when it
    // runs out, not at the moment of arrival.
    _jumpLeft = FinishJump;
}

WaterRaceRankPlayerEvent* ArtWaterRaceRankCellPrefab::PlayerEvent() const {
    return playerTrans ? playerTrans->GetComponent<WaterRaceRankPlayerEvent>() : nullptr;
}

// Ties the animator's particle event to this component. The handler holds a Ref and tests it on
// each event, since the animator could still raise one when the component is gone.
void WaterRaceIconEvent::Awake() {
    auto* animator = GetGameObject()->GetComponent<engine::anim::Animator>();
    if (!animator) return;
    animator->SetEventHandler(NormalParticleEvent,
                              [self = engine::Ref<WaterRaceIconEvent>(this)](const std::string&) {
                                  if (self) self->PlayNormalParticle();
                              });
}

void WaterRaceIconEvent::PlayNormalParticle() {
    // The effect is started only while the object is active in the hierarchy, and the coroutine is
    // left to run on its own.
    if (iconNormalParticle && GetGameObject()->ActiveInHierarchy())
        QxFramework::CoroutineUtil::StartCoroutine(iconNormalParticle->Play());
}

void WaterRaceRankPlayerEvent::PlayBoxDisAppear() {
    // Needs two links from different places: rankCellPrefab comes from the asset's fields, and
    // rankPrefab is set in the rank view's Awake. If either is missing, no box clip plays.
    if (rankPrefab && rankCellPrefab) rankPrefab->PlayBoxDisappear(rankCellPrefab->curIndex);
}

void WaterRaceRankPlayerEvent::PlayPlayerSuccess() {
    if (successParticle && GetGameObject()->ActiveInHierarchy())
        QxFramework::CoroutineUtil::StartCoroutine(successParticle->Play());
}

// --- rank view ---

void ArtWaterRaceRankPrefab::Awake() {
    WaterRaceRankPrefab::Awake();
    rankCellPrefabs.clear();
    for (auto* lane : GetGameObject()->GetComponentsInChildren<ArtWaterRaceRankCellPrefab>(true)) {
        lane->rankPrefab = engine::Ref<ArtWaterRaceRankPrefab>(this);
        rankCellPrefabs.emplace_back(lane);
        if (auto* events =
                lane->playerTrans ? lane->playerTrans->GetComponent<WaterRaceRankPlayerEvent>() : nullptr)
            events->rankPrefab = engine::Ref<ArtWaterRaceRankPrefab>(this);
    }
    // The name order fixes each lane's index, which the racer list and the reward list both rely
    // on. Renaming a lane object can therefore put racers and prizes on different lanes.
    std::sort(rankCellPrefabs.begin(), rankCellPrefabs.end(), [](const auto& a, const auto& b) {
        return a->GetGameObject()->Name() < b->GetGameObject()->Name();
    });
    const engine::Ref<engine::ui::Button>* buttons[] = {&prize1Button, &prize2Button, &prize3Button};
    for (std::int32_t r = 0; r < 3; ++r) {
        if (!*buttons[r]) continue;
        // The handler keeps a Ref that it tests on each click, and copies r, so each button keeps
        // its own prize place from 0 to 2.
        engine::Ref<ArtWaterRaceRankPrefab> self(this);
        (*buttons[r])->onClick.Add([self, r] {
            if (self) self->OnClickReward(r);
        });
    }
}

void ArtWaterRaceRankPrefab::Update() {
    ShowCountdown(countdownText, endMs_);
}

void ArtWaterRaceRankPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = EndOf(seconds);
    ShowCountdown(countdownText, endMs_);
}

// Maps a prize place, not a lane, to its image object. Places outside 0 to 2 and unset images give
// null, which callers have to check or pass on to code that accepts it.
engine::GameObject* ArtWaterRaceRankPrefab::RewardSlot(std::int32_t index) const {
    const engine::Ref<engine::ui::Image>* slots[] = {&prize1, &prize2, &prize3};
    if (index < 0 || index > 2 || !*slots[index]) return nullptr;
    return (*slots[index])->GetGameObject();
}

// Hands racer i to lane i, and racers or lanes left over on either side are ignored. A value of
// another type changes nothing.
void ArtWaterRaceRankPrefab::SetRankInfoList(const Logic::Object& value) {
    const auto* list = value.As<Def::RankInfoList>();
    if (!list) return;
    _rankInfos = *list;
    engine::Ref<ArtWaterRaceRankPrefab> self(this);
    for (std::size_t i = 0; i < _rankInfos->size() && i < rankCellPrefabs.size(); ++i) {
        if (!rankCellPrefabs[i]) continue;
        std::function<void()> finish;
        // Lane 0 alone gets a finish callback, so the other racers can win their prizes without
        // raising the award action.
        if (i == 0)
            finish = [self] {
                if (self) self->OnFinish();
            };
        rankCellPrefabs[i]->SetInfo((*_rankInfos)[i], _maxScore, static_cast<std::int32_t>(i),
                                    std::move(finish));
    }
    CheckBox();
}

// Entry r names the lane that holds prize r: with {2, 0, 1} the first prize moves to lane 2, the
// second to lane 0 and the third to lane 1. Entries with no slot or no such lane are skipped.
void ArtWaterRaceRankPrefab::SetRankRewardList(const Logic::Object& value) {
    const auto* list = value.As<Def::RankRewardList>();
    if (!list) return;
    _rankRewardList = *list;
    for (std::size_t r = 0; r < _rankRewardList->size(); ++r) {
        const auto lane = (*_rankRewardList)[r];
        auto* slot = RewardSlot(static_cast<std::int32_t>(r));
        if (!slot || lane < 0 || static_cast<std::size_t>(lane) >= rankCellPrefabs.size()) continue;
        const auto& cell = rankCellPrefabs[static_cast<std::size_t>(lane)];
        if (cell && cell->rewardTrans)
            WorldSpace::SetPosition(slot->GetTransform(),
                                    WorldSpace::Position(cell->rewardTrans->GetTransform()));
    }
    // Runs after the placing, because it may move a prize out of sight. In the reverse order the
    // loop above would bring that prize back.
    CheckBox();
}

void ArtWaterRaceRankPrefab::SetRewardInfoList(const Logic::Object& value) {
    if (const auto* list = value.As<Def::RewardInfoList>()) _rewardInfoList = *list;
}

// Called from both list setters, and it does nothing until both lists are there, so the lists may
// come in either order. A racer at 100 of 100 both before and now loses the prize image, while one
// going from 80 to 100 keeps it for the box clip.
void ArtWaterRaceRankPrefab::CheckBox() {
    if (!_rankInfos || !_rankRewardList) return;
    for (std::size_t r = 0; r < _rankRewardList->size(); ++r) {
        const auto lane = (*_rankRewardList)[r];
        if (lane < 0 || static_cast<std::size_t>(lane) >= _rankInfos->size()) return;
        const auto& info = (*_rankInfos)[static_cast<std::size_t>(lane)];
        // Won before this showing: the prize is gone.
        if (info.CurScore == info.LastScore && info.LastScore == _maxScore)
            if (auto* slot = RewardSlot(static_cast<std::int32_t>(r)))
                WorldSpace::SetPosition(slot->GetTransform(),
                                        {DisappearCoord, DisappearCoord, DisappearCoord});
    }
}

// Raises the award action by name, which the routine that opened the rank view listens for in
// order to run receiveAward.
void ArtWaterRaceRankPrefab::OnFinish() {
    if (!IsDestroyed()) OnAction("actionOnReceiveAward");
}

// The index is a prize place, so it selects both the reward text and the slot without going
// through a lane. The bubble needs a slot to attach to, and an empty reward text shows none.
void ArtWaterRaceRankPrefab::OnClickReward(std::int32_t index) {
    if (!_rewardInfoList || index < 0 || static_cast<std::size_t>(index) >= _rewardInfoList->size()) return;
    const auto& text = (*_rewardInfoList)[static_cast<std::size_t>(index)];
    auto* slot = RewardSlot(index);
    if (text.empty() || !slot) return;
    Corvane::Component::AssetsShowManager::Instance()->ShowBubble(
        slot->GetTransform(), Corvane::ServerData::Helper::RewardHelper::ParseReward(text));
}

// Looks up the prize from the lane, the reverse of the list's own direction. With {2, 0, 1}, lane
// 0 finds r = 1 and so plays the second prize's box. A lane that holds no prize plays nothing.
void ArtWaterRaceRankPrefab::PlayBoxDisappear(std::int32_t laneIndex) {
    if (!_rankRewardList) return;
    for (std::size_t r = 0; r < _rankRewardList->size(); ++r)
        if ((*_rankRewardList)[r] == laneIndex) Play(RewardSlot(static_cast<std::int32_t>(r)), BoxState);
}

engine::Vector3 ArtWaterRaceRankPrefab::GetBoxPos(std::int32_t index) const {
    auto* slot = RewardSlot(index);
    return slot ? WorldSpace::Position(slot->GetTransform()) : engine::Vector3{};
}

void ArtWaterRaceRankPrefab::DoAction(ArtConst::ActType actType, const Logic::Object& data) {
    ArtCore::ArtMonoBehaviour::Act(this, actType, data);
}

// Binds the view and component classes to their names and fields. The field names must match those
// in the view assets, and the casts rely on each callback being handed the class it was registered
// for.
void RegisterWaterRaceArtViews() {
    using engine::view::ComponentFields;
    Gen::WaterRaceDetailPrefab::Register<ArtWaterRaceDetailPrefab>();
    Gen::WaterRaceRankPrefab::Register<ArtWaterRaceRankPrefab>();
    engine::view::ComponentRegistry::Register<ArtWaterRaceRankCellPrefab>(
        "ArtWaterRaceRankCellPrefab", [](engine::Component& c, const ComponentFields& f) {
            auto& lane = static_cast<ArtWaterRaceRankCellPrefab&>(c);
            lane.nameText = f.RefAs<engine::ui::Text>("nameText");
            lane.teamNameText = f.RefAs<engine::ui::Text>("teamNameText");
            lane.rankText = f.RefAs<engine::ui::Text>("rankText");
            lane.playerTrans = engine::Ref<engine::GameObject>(f.RefObject("playerTrans"));
            lane.startPosTrans = engine::Ref<engine::GameObject>(f.RefObject("startPosTrans"));
            lane.endPosTrans = engine::Ref<engine::GameObject>(f.RefObject("endPosTrans"));
            lane.rewardTrans = engine::Ref<engine::GameObject>(f.RefObject("rewardTrans"));
        });
    engine::view::ComponentRegistry::Register<WaterRaceIconEvent>(
        "WaterRaceIconEvent", [](engine::Component& c, const ComponentFields& f) {
            static_cast<WaterRaceIconEvent&>(c).iconNormalParticle =
                f.RefAs<Corvane::AnimationScript::Base::AnimationScriptBase>("iconNormalParticle");
        });
    // The rankPrefab link isn't bound here, since the rank view sets it in its own Awake.
    engine::view::ComponentRegistry::Register<WaterRaceRankPlayerEvent>(
        "WaterRaceRankPlayerEvent", [](engine::Component& c, const ComponentFields& f) {
            auto& events = static_cast<WaterRaceRankPlayerEvent&>(c);
            events.rankCellPrefab = f.RefAs<ArtWaterRaceRankCellPrefab>("rankCellPrefab");
            events.successParticle =
                f.RefAs<Corvane::AnimationScript::Base::AnimationScriptBase>("successParticle");
        });
    Corvane::Activity::Systems::Pvp::RegisterPvpListCellComponents();
    Corvane::Activity::Systems::WaterRace::RegisterWaterRaceRoleAnimation();
}

}  // namespace ArtActivityWaterRace::Art

namespace ArtActivityWaterRace {

namespace {

using Basic::Log::LogManager;

// Allocated once and never freed, so no destructor runs on the Ref at process exit. It isn't reset
// when the view closes, which is why readers should go through CurrentRankView.
engine::Ref<Art::ArtWaterRaceRankPrefab>& CurRankPrefab() {
    static auto* view = new engine::Ref<Art::ArtWaterRaceRankPrefab>();
    return *view;
}

// Result of one opening, shared between the waiting routine and the open callback, so that either
// may outlive the other. The separate object Ref lets the routine notice later that the view is
// gone.
template <class View>
struct Opened {
    View* view = nullptr;
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

// Disposes of the observer on every way out of the routine, including the destruction of its frame
// while it is suspended.
struct DisposeObserver {
    std::shared_ptr<ArtCore::IArtPrefabObserver> observer;
    ~DisposeObserver() {
        if (observer) observer->Dispose();
    }
};

// Callers may leave a callback empty, and calling an empty std::function would throw.
void Run(const std::function<void()>& action) {
    if (action) action();
}

// Opens a view and leaves the outcome in opened, so a failure reaches the caller as a null view
// and an error. The ctx reference points into the caller's coroutine frame, so the caller must
// stay suspended on this routine until it ends.
template <class View>
engine::Routine OpenView(const char* contextName, const char* asset, std::shared_ptr<Opened<View>> opened,
                         std::shared_ptr<ArtCore::IArtOpenContext>& ctx) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) {
        opened->error = std::make_exception_ptr(std::runtime_error("no boot to open the view under"));
        co_return;
    }
    ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(contextName, ""));
    engine::Routine opening = ArtCore::IArtPrefab::Open<View>(
        ctx, asset, Logic::Object{}, [opened](View* view, std::exception_ptr error) {
            opened->view = view;
            if (view) opened->object = engine::Ref<engine::GameObject>(view->ViewObject());
            opened->error = std::move(error);
        });
    co_yield std::move(opening);
}

// Finds the view again through its object, because a callback run just before may already have
// closed or destroyed it.
void CloseView(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto* view = ArtCore::IArtPrefab::Get(object.Get()); view && !view->IsDestroyed()) view->OnClose();
}

}  // namespace

// Opens the detail view, fills it in, and ends after the first close or play action. The
// parameters are taken by value because the coroutine still uses them after its caller's arguments
// are gone.
engine::Routine ArtWaterRaceOpen::ArtWaterRaceDetailPrefab(
    std::string intro, std::string button, std::int32_t endTime, std::function<void()> clickButton,
    std::function<void()> clickClose, std::function<void()> showAction, std::function<void()> failed) {
    auto opened = std::make_shared<Opened<Art::ArtWaterRaceDetailPrefab>>();
    std::shared_ptr<ArtCore::IArtOpenContext> ctx;
    engine::Routine opening = OpenView("ArtWaterRaceDetailPrefab.Open", DetailAsset, opened, ctx);
    co_yield std::move(opening);
    auto data = opened->view ? opened->view->Data() : nullptr;
    // Any of the three missing counts as a failed opening: it is logged, failed runs, and neither
    // showAction nor a click callback follows.
    if (!opened->view || !opened->object || !data) {
        LogManager::LogFatal("Open ArtWaterRaceDetailPrefab Fail " + engine::ExceptionMessage(opened->error),
                             opened->error, "Activity", "P1");
        Run(failed);
        co_return;
    }
    const auto& s = opened->view->Scheme();
    s.intro.Set(ctx, *data, Logic::Object(intro));
    s.button.Set(ctx, *data, Logic::Object(button));
    s.endTimeStamp.Set(ctx, *data, Logic::Object(endTime));
    if (auto* boat =
            opened->object
                ->GetComponentInChildren<Corvane::Activity::Systems::WaterRace::WaterRaceRoleAnimation>())
        QxFramework::CoroutineUtil::StartCoroutine(boat->Play());
    // Runs after the data is set, so the caller finds the view already filled.
    Run(showAction);
    using Def = Def::IWaterRaceDetailPrefab;
    const ArtCore::IArtKey<>* close = &Def::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* play = &Def::actionOnClickPlayButton;
    engine::Ref<engine::GameObject> object = opened->object;
    DisposeObserver dispose{opened->view->On({close, play})};
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next =
            dispose.observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        // No key means the wait ended without an action, and a dead object means the view is gone.
        // Either way the routine ends without calling clickClose.
        if (!*arrived || !object) co_return;
        if (*arrived == close) {
            Run(clickClose);
            CloseView(object);
            co_return;
        }
        if (*arrived == play) {
            Run(clickButton);
            CloseView(object);
            co_return;
        }
    }
}

// Works like the detail routine, but keeps listening after an action, since the award and the
// close can both come from one showing.
engine::Routine ArtWaterRaceOpen::ArtWaterRaceRankPrefab(
    std::string intro, std::int32_t maxScore, std::int32_t endTime, Def::RankInfoList rankInfoList,
    Def::RankRewardList rewardRankList, Def::RewardInfoList rewardInfoList,
    std::function<void()> receiveAward, std::function<void()> clickClose, std::function<void()> showAction,
    std::function<void()> failed) {
    auto opened = std::make_shared<Opened<Art::ArtWaterRaceRankPrefab>>();
    std::shared_ptr<ArtCore::IArtOpenContext> ctx;
    engine::Routine opening = OpenView("ArtWaterRaceRankPrefab.Open", RankAsset, opened, ctx);
    co_yield std::move(opening);
    auto data = opened->view ? opened->view->Data() : nullptr;
    if (!opened->view || !opened->object || !data) {
        LogManager::LogFatal("Open ArtWaterRaceRankPrefab Fail " + engine::ExceptionMessage(opened->error),
                             opened->error, "Activity", "P1");
        Run(failed);
        co_return;
    }
    // Set before the data and showAction, so that the static helpers such as DoRankAction and
    // GetBoxPos already reach this view from there. A later opening replaces it.
    CurRankPrefab() = engine::Ref<Art::ArtWaterRaceRankPrefab>(opened->view);
    const auto& s = opened->view->Scheme();
    s.intro.Set(ctx, *data, Logic::Object(intro));
    s.endTimeStamp.Set(ctx, *data, Logic::Object(endTime));
    // The target before the racers: the lanes need it.
    s.maxScore.Set(ctx, *data, Logic::Object(maxScore));
    s.rankInfoList.Set(ctx, *data, Logic::Object::Make<Def::RankInfoList>(std::move(rankInfoList)));
    s.rankRewardList.Set(ctx, *data, Logic::Object::Make<Def::RankRewardList>(std::move(rewardRankList)));
    s.rewardInfoList.Set(ctx, *data, Logic::Object::Make<Def::RewardInfoList>(std::move(rewardInfoList)));
    Run(showAction);
    using Def = Def::IWaterRaceRankPrefab;
    const ArtCore::IArtKey<>* close = &Def::actionOnClickCloseButton;
    const ArtCore::IArtKey<>* award = &Def::actionOnReceiveAward;
    engine::Ref<engine::GameObject> object = opened->object;
    DisposeObserver dispose{opened->view->On({close, award})};
    // Watched until the view closes, so a close after the arrival is still heard.
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        engine::Routine next =
            dispose.observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
        co_yield std::move(next);
        if (!*arrived || !object) co_return;
        // Nothing here closes the view after the callback, unlike in the detail routine.
        // CloseRankView is there for that, and the loop ends once the object is gone or a wait
        // brings no key.
        if (*arrived == close) Run(clickClose);
        if (*arrived == award) Run(receiveAward);
    }
}

// Gives null before the first opening and once the view is destroyed. The static helpers below go
// through it, so without a live view they do nothing or return a default vector.
Art::ArtWaterRaceRankPrefab* ArtWaterRaceOpen::CurrentRankView() {
    auto& view = CurRankPrefab();
    return view && !view->IsDestroyed() ? view.Get() : nullptr;
}

void ArtWaterRaceOpen::DoRankAction(ArtConst::ActType actType, const Logic::Object& data) {
    if (auto* view = CurrentRankView()) view->DoAction(actType, data);
}

void ArtWaterRaceOpen::CloseRankView() {
    if (auto* view = CurrentRankView()) view->OnClose();
}

engine::Vector3 ArtWaterRaceOpen::GetBoxPos(std::int32_t index) {
    auto* view = CurrentRankView();
    return view ? view->GetBoxPos(index) : engine::Vector3{};
}

}  // namespace ArtActivityWaterRace
