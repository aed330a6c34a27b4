/*
 * Drives the views of a timed activity: an icon with a progress bar and a multiplier badge, a
 * leaderboard popup, a milestone popup, and rules and start popups. Setters take values wrapped in
 * Logic::Object, unwrap them with As, and most leave the view as it was when the type does not
 * match. Animations are coroutines that yield waits or single frames, so owners are held through
 * engine::Ref and tested again after a wait. The longest path is the leaderboard climb:
 * SetLastRankingData places an overlay row at the old rank, PlayListAnim scrolls the table under
 * it, and position changes hand ranks and rewards from row to row. That path needs the player's
 * own record and the table's rows to be set first. RegisterDivoVaruvViews must run before these
 * components can be built by name.
 */
#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"
#include "core/log/log_manager.h"
#include "core/platform/date_time_utils.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_table_view.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/views/art_list_components.h"
#include "ui_kit/views/art_screen_fitters.h"
#include "ui_kit/views/art_table_view.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/widget_components.h"

namespace ArtActivityDivoVaruv::View {

// Switches format at one full day: 90000 gives "1d 1h", since 90000 / 3600 is 25 and 25 % 24 is 1,
// while 3661 gives "01:01:01". Negative input is raised to zero, so an expired countdown reads
// "00:00:00".
std::string TimeLeftText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    if (seconds > 86399)
        return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h";
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DivoVaruvIconMultiply::Create() {
    if (multiply) multiply->SetMaterialFloat("_StencilComp", 7);
}

// The text is taken by value because the coroutine reads it only after the first wait, when a
// caller's string could be gone. The swap happens between the show and hide states, so the old
// multiplier is seen first.
engine::Routine DivoVaruvIconMultiply::PlayChangeMultiplyAnim(std::string curMultiply) {
    if (animator) animator->Play(ShowState);
    engine::WaitSeconds change(changeMultiplyInterval);
    co_yield std::move(change);
    if (multiply) multiply->SetText(curMultiply);
    engine::WaitSeconds hide(hideInterval);
    co_yield std::move(hide);
    if (animator) animator->Play(HideState);
}

engine::Routine DivoVaruvIconMultiply::PlayKeepMultiplyAnim() {
    if (animator) animator->Play(ShowState);
    engine::WaitSeconds change(changeMultiplyInterval);
    co_yield std::move(change);
    if (animator) animator->Play(HideState);
}

float DivoVaruvIconMultiply::GetClipDuration(const std::string& clipName) const {
    return animator ? animator->GetClipDuration(clipName) : 0;
}

// Adds up the same waits that PlayChangeMultiplyAnim yields, plus the hide clip it starts at the
// end. A wait added there has to be added here too, or whoever times itself by this value drifts
// from the animation.
float DivoVaruvIconMultiply::GetChangeMultiplyAnimDuration() const {
    return changeMultiplyInterval + hideInterval + GetClipDuration(HideState);
}

// Has no hideInterval because PlayKeepMultiplyAnim goes straight from the first wait to the hide
// state.
float DivoVaruvIconMultiply::GetKeepMultiplyAnimDuration() const {
    return changeMultiplyInterval + GetClipDuration(HideState);
}

// The result stays within 0 and 1: 3 of 4 gives 0.75, 5 of 4 gives 1, and a maximum of zero or
// less gives 0 instead of a division by zero.
float DivoVaruvProgress::Fraction(const Def::ProgressData& data) {
    return data.MaxProgress > 0 ? std::clamp(float(data.Progress) / float(data.MaxProgress), 0.0f, 1.0f) : 0;
}

void DivoVaruvProgress::Draw(float fraction) {
    // Recorded even when there is no fill image, because PlayProgressAnim starts its next run from
    // this value.
    shown_ = fraction;
    if (fill)
        engine::ui::RectTransform::Ensure(fill->GetGameObject())->SetSizeDelta({barWidth * fraction, 0});
}

void DivoVaruvProgress::SetProgress(const Def::ProgressData& data) {
    Draw(Fraction(data));
    LastProgressData = std::make_shared<Def::ProgressData>(data);
}

// An empty list changes nothing. A single entry with no earlier progress is drawn at once, as
// there is no previous value to animate from; other lists run as a coroutine on the host, since
// this class starts no routines itself.
void DivoVaruvProgress::SetProgress(const Def::ProgressList& list, engine::Behaviour& host) {
    if (list.empty()) return;
    if (!LastProgressData && list.size() == 1) return SetProgress(list.front());
    host.StartRoutine(PlayProgressAnim(list));
}

engine::Routine DivoVaruvProgress::PlayProgressAnim(Def::ProgressData data, bool isPlayParticle) {
    // The start is read once, from what is on screen, so a run that follows Draw(0) begins at an
    // empty bar and another continues from the fill already shown.
    const float from = shown_;
    const float to = Fraction(data);
    for (float t = 0; t < duration;) {
        // The inner routine waits one frame and then adds that frame's time to t through a
        // pointer. The pointer holds because t lives in this coroutine's frame, which stays
        // suspended until the inner routine ends.
        engine::Routine frame = [](float* at) -> engine::Routine {
            co_yield engine::NextFrame;
            *at += static_cast<float>(engine::Time::DeltaTime());
        }(&t);
        co_yield std::move(frame);
        Draw(from + (to - from) * std::min(1.0f, t / duration));
    }
    // Lands exactly on the target whatever the last frame's length was, and is the only draw when
    // duration is zero or less, as the loop is then skipped.
    Draw(to);
    if (!isPlayParticle) co_return;
    ++fulls_;
    engine::WaitSeconds particle(particleInterval);
    co_yield std::move(particle);
    if (_progressFullAction) _progressFullAction();
}

// Each entry but the last is a bar that fills up, so it gets the particle wait and the full
// action, then a reset to zero and a pause. Three entries give two full actions, two resets and
// one closing fill, after which the end action runs once. The list is a copy because it is read
// across many frames.
engine::Routine DivoVaruvProgress::PlayProgressAnim(Def::ProgressList list) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::Routine fill = PlayProgressAnim(list[i], i + 1 < n);
        co_yield std::move(fill);
        if (i + 1 == n) break;
        Draw(0);
        ++resets_;
        engine::WaitSeconds next(nextProgressInterval);
        co_yield std::move(next);
    }
    if (_endAction) _endAction();
}

float DivoVaruvProgress::GetProgressAnimDuration(const Def::ProgressList& list) const {
    if (list.empty()) return 0;
    const auto& last = list.back();
    const float lastShare =
        last.MaxProgress != 0 ? static_cast<float>(last.Progress) / static_cast<float>(last.MaxProgress) : 0;
    // Each entry before the last costs a fill, a particle wait and a reset pause, hence size minus
    // one. The empty list has already returned, so the unsigned subtraction cannot wrap round.
    return (duration + nextProgressInterval + particleInterval) * static_cast<float>(list.size() - 1) +
           duration * lastShare;
}

}  // namespace ArtActivityDivoVaruv::View

namespace ArtActivityDivoVaruv::Def {

LOGIC_REGISTER(RankingData);
LOGIC_REGISTER(RewardItemData);

}  // namespace ArtActivityDivoVaruv::Def

namespace ArtActivityDivoVaruv::Art {

namespace {

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// A Type of zero or less counts as no reward and gives an empty text. Type 5 with a Count of 3
// gives "#5 x3", and without Info just "#5".
std::string RewardText(const std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData>& reward) {
    if (!reward || reward->Type <= 0) return "";
    std::string text = "#" + std::to_string(reward->Type);
    if (reward->Info) text += " x" + std::to_string(reward->Info->Count);
    return text;
}

engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::ui::Vector2 size,
                        engine::ui::Vector2 at, int fontSize) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* text = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    // The label does not take part in raycasts, so it cannot take a tap meant for what lies
    // beneath it.
    text->SetRaycastTarget(false);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetColor({0.15f, 0.12f, 0.1f, 1});
    return text;
}

std::int64_t NowMs() {
    return QxFramework::DateTimeUtils::GetUtcNowTimeStamp();
}

// Works the remaining time out from the clock on each call instead of counting down, so skipped
// frames cause no drift. The division drops the fraction: 1500 ms left reads as one second.
// Without an end time the text keeps what it had.
void ShowCountdown(const std::optional<std::int64_t>& endMs, engine::ui::Text* text) {
    if (!endMs || !text) return;
    text->SetText(View::TimeLeftText((*endMs - NowMs()) / 1000));
}

template <class T>
const T* As(const Logic::Object& value) {
    return value.As<T>();
}

}  // namespace

// Drops the first character of the multiplier text, so "x3" puts "3" in place of the first "{0}".
// The empty case is split off because substr(1) throws on an empty string. A translation without
// the marker is returned unchanged.
std::string MultiplyHint(const std::string& multiplyText) {
    const std::string number = multiplyText.empty() ? std::string() : multiplyText.substr(1);
    std::string text = Text(MultiplyHintTextId, "Beat a level to collect {0} targets!");
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, number);
    return text;
}

// Icon.

void ArtDivoVaruvIconPrefab::Awake() {
    // The helpers get their targets before the base Awake runs, so that a value applied during it
    // already finds the badge and the bar.
    divoVaruvIconMultiply.multiply = multiplyText;
    divoVaruvIconMultiply.animator = engine::Ref<engine::anim::Animator>(
        GetGameObject()->GetComponentInChildren<engine::anim::Animator>(true));
    divoVaruvIconMultiply.Create();
    divoVaruvProgress.fill = progressFill;
    Gen::DivoVaruvIconPrefab::Awake();
}

void ArtDivoVaruvIconPrefab::SetProgress(const Logic::Object& value) {
    if (const auto* data = As<Def::ProgressData>(value)) divoVaruvProgress.SetProgress(*data);
}

bool ArtDivoVaruvIconPrefab::OnWillLastMultiplySetText(const ArtCore::ContextPtr&, const std::string& value) {
    // Kept for PlayMultiplyAnim, which compares it with the current multiplier to choose between
    // the change and the keep animation.
    _lastMultiply = value;
    return true;
}

void ArtDivoVaruvIconPrefab::ShowReward(std::size_t index) {
    // An index past the end leaves the reward on show as it is.
    if (index >= _rewardDataList.size() || !rewardText) return;
    const auto& reward = _rewardDataList[index];
    rewardText->SetText(RewardText(std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(reward)));
}

void ArtDivoVaruvIconPrefab::SetRewardList(const Logic::Object& value) {
    const auto* list = As<Def::RewardList>(value);
    // An empty or foreign value keeps the earlier list. A valid one shows entry 0 at once, which
    // is why the count in ProgressAnimControl starts at 1.
    if (!list || list->empty()) return;
    _rewardDataList = *list;
    ShowReward(0);
}

// With a progress bar the badge animation comes last, reached through the bar's end action and
// ProgressHideAnim. Without one the badge plays straight away. The list is copied into the
// coroutine because the pointer into value is good for this call only.
void ArtDivoVaruvIconPrefab::PlayProgressAnim(const Logic::Object& value) {
    const auto* list = As<Def::ProgressList>(value);
    if (_hasProgress) {
        StartRoutine(ProgressAnimControl(list ? *list : Def::ProgressList{}));
        return;
    }
    PlayMultiplyAnim();
}

engine::Routine ArtDivoVaruvIconPrefab::ProgressAnimControl(Def::ProgressList list) {
    engine::Ref<ArtDivoVaruvIconPrefab> self = this;
    played_.push_back(ProgressAni);
    engine::WaitSeconds start(progressAnimTime);
    co_yield std::move(start);
    if (!self) co_return;
    // Index of the reward to show at the next full bar. It is shared because the callback outlives
    // this coroutine. With three rewards the first full bar shows index 1 and the second index 2;
    // a third shows nothing new but is still counted.
    auto k = std::make_shared<std::size_t>(1);
    divoVaruvProgress.SetProgress(list, *this);
    divoVaruvProgress.SetProgressFullAction([self, k] {
        if (!self) return;
        // A missing entry keeps what the views show; the count goes on.
        if (*k < self->_rewardDataList.size()) self->ShowReward(*k);
        self->played_.push_back("full");
        ++*k;
    });
    divoVaruvProgress.SetEndAction([self] {
        if (self) self->PlayProgressHideAnim();
    });
}

void ArtDivoVaruvIconPrefab::PlayProgressHideAnim() {
    StartRoutine(ProgressHideAnim());
}

// The icon may be destroyed during either wait, so self is tested after both before a member is
// touched.
engine::Routine ArtDivoVaruvIconPrefab::ProgressHideAnim() {
    engine::Ref<ArtDivoVaruvIconPrefab> self = this;
    engine::WaitSeconds hide(hideInterval);
    co_yield std::move(hide);
    if (!self) co_return;
    played_.push_back(ProgressHide);
    engine::WaitSeconds multiply(multiplyInterval);
    co_yield std::move(multiply);
    if (self) PlayMultiplyAnim();
}

void ArtDivoVaruvIconPrefab::PlayMultiplyAnim() {
    const bool changed = _lastMultiply != _curMultiply;
    // The particle object is switched both ways, so one left on by an earlier change goes off when
    // the multiplier stays the same.
    if (multiplyParticle) multiplyParticle->GetGameObject()->SetActive(changed);
    played_.push_back(changed ? "change" : "keep");
    if (changed)
        StartRoutine(divoVaruvIconMultiply.PlayChangeMultiplyAnim(_curMultiply));
    else
        StartRoutine(divoVaruvIconMultiply.PlayKeepMultiplyAnim());
}

float ArtDivoVaruvIconPrefab::GetIconAnimDuration(const Def::ProgressList& list, bool multiplyChange) const {
    const float badge = multiplyChange ? divoVaruvIconMultiply.GetChangeMultiplyAnimDuration()
                                       : divoVaruvIconMultiply.GetKeepMultiplyAnimDuration();
    if (!_hasProgress || list.empty()) return badge;
    // Sums the stages in the chain from ProgressAnimControl through ProgressHideAnim to the badge.
    // It has to follow the waits in those routines; with no bar or no entries only the badge
    // counts.
    return divoVaruvProgress.GetProgressAnimDuration(list) + progressAnimTime + hideInterval +
           multiplyInterval + badge;
}

std::string ArtDivoVaruvIconPrefab::RewardShown() const {
    return rewardText ? rewardText->GetText() : "";
}

std::string ArtDivoVaruvIconPrefab::BadgeText() const {
    return multiplyText ? multiplyText->GetText() : "";
}

bool ArtDivoVaruvIconPrefab::ParticleShown() const {
    return multiplyParticle && multiplyParticle->GetGameObject()->ActiveSelf();
}

// Leaderboard row.

engine::GameObject* ArtRankingItemUIPrefab::Content() const {
    // The first child carries what is seen and slides, while the row object itself keeps the place
    // the table gives it. Moving the child lets a row slide without upsetting the table's layout.
    auto* object = GetGameObject();
    return object && object->ChildCount() > 0 ? object->Child(0) : nullptr;
}

// Goes through the binding tree, so that setters bound to the record run. Changing the record
// through GetRankingData skips them.
void ArtRankingItemUIPrefab::SetRankingData(const Def::RankingData& data) {
    auto tree = Data();
    if (!tree) return;
    Scheme().rankingData.Set(ArtCore::ArtListBinding::NewContext("ArtRankingItemUIPrefab.SetRankingData"),
                             *tree, Logic::Object::Make<Def::RankingData>(data));
}

Def::RankingData* ArtRankingItemUIPrefab::GetRankingData() const {
    auto tree = Data();
    // Points at the record held in the tree, not at a copy: SetSelfRanking writes through it.
    return tree ? tree->Get(Scheme().rankingData.Keys()).As<Def::RankingData>() : nullptr;
}

const Def::RankingData& ArtRankingItemUIPrefab::Record() const {
    // A static default record, so that the returned reference stays valid and callers can read
    // fields without testing for missing data.
    static const Def::RankingData none;
    const auto* data = GetRankingData();
    return data ? *data : none;
}

// Ranks from 1 to BadgeCount show a badge, with badge_ as the zero-based index: rank 2 gives index
// 1 and "2nd". Higher ranks show the plain number, and zero or less shows nothing. The two tables
// below hold three entries, so BadgeCount must not go above three without extending both.
void ArtRankingItemUIPrefab::SetRanking(const std::int32_t& ranking) {
    badge_ = -1;
    std::string text;
    if (ranking - 1 >= BadgeCount)
        text = std::to_string(ranking);
    else if (ranking > 0)
        badge_ = ranking - 1;
    if (!rankingText) return;
    static const char* const badges[] = {"1st", "2nd", "3rd"};
    rankingText->SetText(badge_ >= 0 ? badges[badge_] : text);
    static const engine::ui::Color colours[] = {
        {0.85f, 0.6f, 0.05f, 1}, {0.45f, 0.45f, 0.5f, 1}, {0.6f, 0.35f, 0.15f, 1}};
    rankingText->SetColor(badge_ >= 0 ? colours[badge_] : engine::ui::Color{0.15f, 0.12f, 0.1f, 1});
}

std::string ArtRankingItemUIPrefab::RankText() const {
    return rankingText ? rankingText->GetText() : "";
}

void ArtRankingItemUIPrefab::SetTeamInfo(const Logic::Object& value) {
    const auto* data = As<Def::RankingData>(value);
    // An empty id marks a row without a team, and OnItemClick then opens no bubble. The name line
    // reads "Ann  [Blue]" with a team name and just "Ann" without one.
    _teamId = data ? data->TeamId : "";
    if (teamNameText)
        teamNameText->SetText(
            data ? data->PlayerName + (data->TeamName.empty() ? "" : "  [" + data->TeamName + "]") : "");
}

void ArtRankingItemUIPrefab::SetCurrency(
    const std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData>& reward) {
    rewardType_ = reward ? reward->Type : 0;
    if (rewardText) rewardText->SetText(RewardText(reward));
}

void ArtRankingItemUIPrefab::SetOffset(float offset) {
    if (auto* content = Content()) engine::ui::RectTransform::Ensure(content)->SetLocalPosition({0, offset});
}

float ArtRankingItemUIPrefab::ContentOffset() const {
    auto* content = Content();
    return content ? engine::ui::RectTransform::Ensure(content)->LocalPosition().y : 0;
}

// The true state draws the row as it stood before the player passed it: rank 5 shows 4, with the
// reward of that place, one pitch higher. The false state shows the row's own values in its own
// place. A running slide is stopped first, and its callback dropped, or it would go on moving the
// content afterwards.
void ArtRankingItemUIPrefab::SetAnimState(const bool& state) {
    if (auto* content = Content()) Corvane::UI::StopTweens(engine::ui::RectTransform::Ensure(content));
    slideDone_ = nullptr;
    if (state) {
        SetCurrency(Record().AnimRewardData);
        SetRanking(Record().Ranking - 1);
        SetOffset(RowPitch);
    } else {
        ResetState();
        SetOffset(0);
    }
}

void ArtRankingItemUIPrefab::ResetState() {
    SetCurrency(Record().RewardData);
    SetRanking(Record().Ranking);
}

void ArtRankingItemUIPrefab::SetShowState(const bool& state) {
    if (auto* content = Content()) content->SetActive(state);
}

bool ArtRankingItemUIPrefab::ContentShown() const {
    auto* content = Content();
    return content && content->ActiveSelf();
}

// Slides the content from its present offset back to zero. A time of zero or less jumps there and
// calls back at once. A new slide replaces the old one along with its callback, and a row without
// content neither moves nor calls back.
void ArtRankingItemUIPrefab::PlayAnimScrollDown(std::function<void()> callback, float moveTime) {
    auto* content = Content();
    if (!content) return;
    auto* rect = engine::ui::RectTransform::Ensure(content);
    Corvane::UI::StopTweens(rect);
    if (moveTime <= 0) {
        SetOffset(0);
        if (callback) callback();
        return;
    }
    slideDone_ = std::move(callback);
    engine::Ref<ArtRankingItemUIPrefab> self = this;
    auto tween = Corvane::UI::MoveLocal(rect, {0, 0}, moveTime);
    tween->SetEase(moveCurve);
    tween->OnComplete([self] {
        if (!self) return;
        // The callback is moved out of the member before it runs. It refreshes the row's data, and
        // a SetAnimState call clears slideDone_, which would otherwise destroy the function while
        // it is running.
        if (auto done = std::exchange(self->slideDone_, nullptr)) done();
    });
}

void ArtRankingItemUIPrefab::OnDisable() {
    Gen::RankingItemUIPrefab::OnDisable();
    // A row leaving the table (recycled, or the popup closing) drops its slide.
    slideDone_ = nullptr;
    if (auto* content = Content()) Corvane::UI::StopTweens(engine::ui::RectTransform::Ensure(content));
    // A reused row must start in its own place; a leftover offset would also count in
    // GetAllVisibleCells, which adds it to the row's height.
    SetOffset(0);
}

void ArtRankingItemUIPrefab::Awake() {
    // The content stands in for the bubble's parent and trigger area when the layout names none,
    // so OnItemClick has something to attach to.
    if (auto* content = Content()) {
        if (!bubbleParent) bubbleParent = engine::Ref<engine::Transform>(content->GetTransform());
        if (!bubbleTriggerCollider) bubbleTriggerCollider = engine::ui::RectTransform::Ensure(content);
    }
    Gen::RankingItemUIPrefab::Awake();
}

void ArtRankingItemUIPrefab::OnEnable() {
    Gen::RankingItemUIPrefab::OnEnable();
    engine::Ref<ArtRankingItemUIPrefab> self = this;
    if (cellButton)
        cellButton->Init([self](engine::ui::PointerEventData&) {
            if (self) self->OnRewardClick();
        });
    if (itemButton)
        itemButton->Init([self](engine::ui::PointerEventData&) {
            if (self) self->OnItemClick();
        });
}

// Returns whether a bubble was asked for; a row without reward information or without a displayer
// ignores the tap.
bool ArtRankingItemUIPrefab::OnRewardClick() {
    if (_rewardInfo.empty() || !assetBubbleDisPlayer) return false;
    assetBubbleDisPlayer->ShowArtAssetBubble(_rewardInfo);
    return true;
}

bool ArtRankingItemUIPrefab::OnItemClick() {
    if (_teamId.empty()) return false;
    // A failure that derives from std::exception is logged and the tap still counts as handled, so
    // the method returns true whenever the row has a team.
    try {
        Infrastructure::Bubble::BubbleManager::Instance().ShowBubble(
            std::make_shared<ArtCore::ArtTeamBubbleParam>(_teamId, bubbleParent.Get(),
                                                          bubbleTriggerCollider.Get()));
    } catch (const std::exception&) {
        // A team card that cannot be made is the card's fault, not the row's.
        Basic::Log::LogManager::LogFatal("ShowBubble fail BubbleViewTeam", std::current_exception(), "Bubble",
                                         "P2");
    }
    return true;
}

// Main popup.

void ArtDivoVaruvUIPrefab::Awake() {
    // Gives the step time a usable value before the first climb; PlayListAnim replaces it with one
    // scaled to the distance.
    itemRealScrollTime = timing.itemScrollTime;
    if (scrollRenderer) {
        engine::GameObject* board = scrollRenderer->GetGameObject();
        // The area's mask: the rows, the overlay and their taps end at its edges.
        if (!board->GetComponent<engine::ui::RectMask2D>()) board->AddComponent<engine::ui::RectMask2D>();
        areaHeight_ = engine::ui::RectTransform::Ensure(board)->SizeDelta().y / UnitPixels;
    }
    if (animMask) animMask->GetGameObject()->SetActive(false);
    // Has to follow the reading of areaHeight_, because Resize adds its change to that value.
    AutoLayout();
    // The overlay is a row of the player's cell type over the table, outside its content.
    if (uiTableView && artTableView && !artTableView->itemViews.empty()) {
        const auto& views = artTableView->itemViews;
        // Cell type 1 is preferred for the overlay, and the first view stands in when the table
        // has no such type.
        auto mine = std::find_if(views.begin(), views.end(), [](const auto& v) { return v.cellType == 1; });
        const auto& view = mine == views.end() ? views.front() : *mine;
        // Made under the popup, which is awake, so that its bindings are there before it is hidden.
        if (auto* cell = view.make ? view.make(GetGameObject()) : nullptr) {
            cell->GetGameObject()->SetName("Self");
            cell->GetGameObject()->SetParent(uiTableView->GetGameObject());
            cell->GetGameObject()->SetActive(false);
            overlay_ = engine::Ref<ArtRankingItemUIPrefab>(cell->GetComponent<ArtRankingItemUIPrefab>());
        }
    }
    if (ladderParent)
        for (std::size_t i = 0; i < SlotCount; ++i)
            slots_.emplace_back(Label(ladderParent->GetGameObject(), "Slot" + std::to_string(i), {90, 44},
                                      {(static_cast<float>(i) - 2) * 96, 0}, i == 2 ? 32 : 24));
    // Both texts start hidden before the base Awake, so that PlayMultiplyAnim and
    // ShowFirstFlowState can turn them on when their values arrive.
    if (multiplyInfo) multiplyInfo->GetGameObject()->SetActive(false);
    if (hintText) hintText->GetGameObject()->SetActive(false);
    Gen::DivoVaruvUIPrefab::Awake();
}

void ArtDivoVaruvUIPrefab::SetMultiply(const Logic::Object& value) {
    const auto* data = As<Def::MultiplyData>(value);
    if (!data) return;
    // One optional value per slot is asked for, and the loop indexes the result by slot, so it
    // must hold at least slots_.size() entries. Slots without a value are hidden and emptied.
    const auto shown = ZurActivityDivoVaruv::MultiplySlots(*data, slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        slots_[i]->GetGameObject()->SetActive(shown[i].has_value());
        slots_[i]->SetText(shown[i] ? "x" + std::to_string(*shown[i]) : "");
    }
    // Read later by PlayMultiplyAnim and ShowFirstFlowState, so the multiplier data has to arrive
    // before those two for their texts to be right.
    curMultiplyText_ = "x" + std::to_string(data->CurMultiply);
}

std::vector<std::string> ArtDivoVaruvUIPrefab::SlotTexts() const {
    std::vector<std::string> texts;
    for (const auto& slot : slots_)
        texts.push_back(slot && slot->GetGameObject()->ActiveSelf() ? slot->GetText() : "");
    return texts;
}

// Shows the fixed text first and replaces it with a line such as "x2  >>  x3" when the binding
// data is there. False leaves the text as it is and does not hide it.
void ArtDivoVaruvUIPrefab::PlayMultiplyAnim(const bool& value) {
    if (!value || !multiplyInfo) return;
    multiplyInfo->GetGameObject()->SetActive(true);
    multiplyInfo->SetText(MultiplyInfoShow);
    if (auto data = Data()) {
        const std::string last = ArtCore::ReadKey(Scheme().lastMultiply, data);
        multiplyInfo->SetText(last + "  >>  " + curMultiplyText_);
    }
}

void ArtDivoVaruvUIPrefab::SetProgress(const Logic::Object& value) {
    const auto* data = As<Def::ProgressData>(value);
    if (!data) return;
    // Only the bar is clamped: 3 of 4 gives 420 * 0.75 = 315 wide, while 5 of 4 fills the bar and
    // the text still reads "5 / 4".
    const float share =
        data->MaxProgress > 0 ? std::clamp(float(data->Progress) / float(data->MaxProgress), 0.0f, 1.0f) : 0;
    if (progressFill)
        engine::ui::RectTransform::Ensure(progressFill->GetGameObject())->SetSizeDelta({420 * share, 0});
    if (progressText)
        progressText->SetText(std::to_string(data->Progress) + " / " + std::to_string(data->MaxProgress));
}

void ArtDivoVaruvUIPrefab::SetRewardData(const Logic::Object& value) {
    const auto* reward = As<ArtActivityDivoVaruv::Def::RewardData>(value);
    if (rewardText)
        rewardText->SetText(
            reward ? RewardText(std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(*reward)) : "");
}

void ArtDivoVaruvUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    // Stores an end time instead of the seconds, and Update redraws from it. Widening to 64 bits
    // comes before the multiplication, as 3000000 seconds in milliseconds no longer fits in 32
    // bits.
    endMs_ = NowMs() + std::int64_t{std::max(seconds, 0)} * 1000;
    ShowCountdown(endMs_, countdownText.Get());
}

void ArtDivoVaruvUIPrefab::Update() {
    ShowCountdown(endMs_, countdownText.Get());
}

void ArtDivoVaruvUIPrefab::SetRankingData(const Logic::Object& value) {
    const auto* row = As<Def::RankingData>(value);
    if (!row) return;
    _rankingData = *row;
    hasRankingData_ = true;
    // The overlay's record is also the target of the climb: SetLastRankingData reads the new rank
    // from it, so this has to come first.
    if (overlay_) overlay_->SetRankingData(*row);
}

void ArtDivoVaruvUIPrefab::SetDataItems(const Logic::Object& value) {
    Logic::List rows;
    if (const auto* list = As<Def::RankingList>(value))
        for (const auto& row : *list) rows.push_back(Logic::Object::Make<Def::RankingData>(row));
    // The boxed rows are kept here as well as handed to the table, so that RefreshItem can change
    // one record and pass that same item on.
    items_ = Logic::Object(std::move(rows));
    if (artTableView) artTableView->SetDataItems(items_);
}

const Def::RankingData* ArtDivoVaruvUIPrefab::ItemAt(int index) const {
    const auto* rows = items_.As<Logic::List>();
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
    return (*rows)[static_cast<std::size_t>(index)].As<Def::RankingData>();
}

// Null when the table gives no cell for the index, so callers have to allow for rows that are not
// on show. Indexes are zero-based: rank 5 is index 4.
ArtRankingItemUIPrefab* ArtDivoVaruvUIPrefab::RowAt(int index) const {
    auto* cell = artTableView ? artTableView->GetDataItemCellByIndex(index) : nullptr;
    return cell ? cell->GetComponent<ArtRankingItemUIPrefab>() : nullptr;
}

std::vector<engine::Ref<ArtRankingItemUIPrefab>> ArtDivoVaruvUIPrefab::Rows() const {
    std::vector<engine::Ref<ArtRankingItemUIPrefab>> rows;
    const auto* list = items_.As<Logic::List>();
    for (int i = 0; list && i < static_cast<int>(list->size()); ++i)
        if (auto* row = RowAt(i)) rows.emplace_back(row);
    return rows;
}

void ArtDivoVaruvUIPrefab::RefreshItem(int index, const std::function<void(Def::RankingData&)>& change) {
    const auto* rows = items_.As<Logic::List>();
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return;
    const Logic::Object& item = (*rows)[static_cast<std::size_t>(index)];
    auto* record = item.As<Def::RankingData>();
    if (!record) return;
    // The record is changed before the item goes back to the table, because the table is to draw
    // the new values. A bad index or a foreign item ends the call without running the change.
    change(*record);
    if (artTableView) artTableView->SetDataItem(item);
}

float ArtDivoVaruvUIPrefab::ContentY() const {
    return uiTableView ? uiTableView->CurrentRawContentOffset().y : 0;
}

float ArtDivoVaruvUIPrefab::ContentScroll() const {
    if (!uiTableView) return 0;
    // The content is centred, so at the top of the list its y is minus half its overhang. With a
    // content of 20 and a view of 8 that is -6, and adding 6 gives a scroll of 0. Content shorter
    // than the view has no overhang.
    const float top = std::max(0.0f, (uiTableView->GetContentSize().y - uiTableView->GetViewSize().y) / 2);
    return ContentY() + top;
}

float ArtDivoVaruvUIPrefab::RowY(int index) const {
    if (!uiTableView) return 0;
    const auto& metas = uiTableView->CellUiMetas();
    if (index < 0 || index >= static_cast<int>(metas.size())) return 0;
    // Turns a cell's distance from the content's top into a y in the table's window. With the
    // content at -6, a length of 20 and a cell at 1, the result is -6 + 10 - 1 = 3. An index out
    // of range gives 0, which is also a real position, so callers test the range themselves.
    const float length = std::max(uiTableView->GetViewSize().y, uiTableView->ContentHeight);
    return ContentY() + length / 2 - metas[static_cast<std::size_t>(index)].Position.y;
}

// The table's window follows the area.
void ArtDivoVaruvUIPrefab::Resize(float deltaUnits, float riseUnits) {
    // The rise moves the centre and so decides which edge stays put: growing by d and rising d / 2
    // keeps the bottom edge, shrinking by d and rising d / 2 keeps the top one. Changes are
    // relative, so each call adds to the last.
    if (!scrollRenderer) return;
    auto* rect = engine::ui::RectTransform::Ensure(scrollRenderer->GetGameObject());
    const auto size = rect->SizeDelta();
    rect->SetSizeDelta({size.x, size.y + deltaUnits * UnitPixels});
    const auto at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + riseUnits * UnitPixels});
    areaHeight_ += deltaUnits;
    auto* table = uiTableView.Get();
    if (!table) return;
    auto* window = engine::ui::RectTransform::Ensure(table->GetGameObject());
    // The table's own size is in units while the area's is in pixels, so only the area's change is
    // multiplied by UnitPixels.
    window->SetSizeDelta({window->SizeDelta().x, window->SizeDelta().y + deltaUnits});
    // The view size is renewed before the content size and offset are set again, since the
    // position of the content depends on how far it overhangs the view.
    table->RefreshViewSize();
    table->SetContentSize(table->GetContentSize());
    table->SetContentOffset(table->CurrentRawContentOffset(), false, 0);
    table->UpdateFixedCellPosition();
}

// The popup is laid out for its canvas's reference height, which stands for the design's height;
// the canvas's own height is the screen's. The area takes up the difference below its top edge,
// so the leaderboard shows more rows on a taller screen and never runs off a shorter one.
void ArtDivoVaruvUIPrefab::AutoLayout() {
    if (!scrollRenderer || ArtCore::IsPadScreen(GetGameObject())) return;
    auto* scaler = GetGameObject()->GetComponent<engine::ui::CanvasScaler>();
    engine::ui::Canvas* canvas = nullptr;
    // Walks up from the popup to the nearest canvas, which may be the popup's own or one further
    // up.
    for (auto* object = GetGameObject(); object && !canvas; object = object->Parent())
        canvas = object->GetComponent<engine::ui::Canvas>();
    if (!scaler || scaler->UiScaleMode() != engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize ||
        !canvas)
        return;
    const auto width = static_cast<float>(engine::ui::Screen::Width());
    const auto height = static_cast<float>(engine::ui::Screen::Height());
    // A nested canvas draws at its root's scale.
    auto* root = canvas->RootCanvas();
    const float factor =
        root == canvas ? scaler->ComputeScaleFactor(width, height) : (root ? root->ScaleFactor() : 1.0f);
    // Written as a negated test so that NaN is turned away along with zero and negative factors,
    // before the division below.
    if (!(factor > 0)) return;
    const float designHeight = scaler->ReferenceResolution().y;
    const float screenHeight = height / factor;
    // Positive on a screen shorter than the design. A screen 2400 high at factor 1.5 is 1600 in
    // canvas terms; against a design of 1334 the difference is -266 pixels, so the area grows by
    // that much at its bottom edge.
    const float shrink = (designHeight - screenHeight) / UnitPixels;
    if (std::abs(shrink) < 1e-4f) return;
    Resize(-shrink, shrink / 2);
}

bool ArtDivoVaruvUIPrefab::OnWillHasProgressSetActive(const ArtCore::ContextPtr&, const bool& value) {
    // Grown at its top, into the bar's place.
    if (!value) Resize(HasProgressGrow, HasProgressGrow / 2);
    return true;
}

// Fills in the final rank and shows either the prize or the no-prize label, never both. The area
// then gives up FinishShrink at its bottom edge, with the top staying where it was.
bool ArtDivoVaruvUIPrefab::OnWillFinishStateSetActive(const ArtCore::ContextPtr&, const bool& value) {
    if (!value) return true;
    if (hasRankingData_) {
        if (finishLevel) finishLevel->SetText("#" + std::to_string(_rankingData.Ranking));
        const bool prize = _rankingData.RewardData && _rankingData.RewardData->Type > 0;
        if (finishNotReward) finishNotReward->GetGameObject()->SetActive(!prize);
        if (finishCurrency) {
            finishCurrency->GetGameObject()->SetActive(prize);
            finishCurrency->SetText(RewardText(_rankingData.RewardData));
        }
    }
    Resize(-FinishShrink, FinishShrink / 2);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] && i != 2) slots_[i]->GetGameObject()->SetActive(false);
    return true;
}

void ArtDivoVaruvUIPrefab::ShowFirstFlowState(const bool& value) {
    if (!value || !hintText) return;
    hintText->GetGameObject()->SetActive(true);
    hintText->SetText(MultiplyHint(curMultiplyText_));
}

// Starts the climb from the previous rank to the one in the overlay's record. Without a previous
// record the overlay is hidden, and with equal ranks nothing moves.
void ArtDivoVaruvUIPrefab::SetLastRankingData(const Logic::Object& value) {
    const auto* last = As<Def::RankingData>(value);
    if (!last) {
        if (overlay_) overlay_->GetGameObject()->SetActive(false);
        return;
    }
    const auto* self = overlay_ ? overlay_->GetRankingData() : nullptr;
    if (!self || last->Ranking == self->Ranking) return;
    const std::int32_t from = last->Ranking;
    const std::int32_t to = self->Ranking;
    if (animMask) animMask->GetGameObject()->SetActive(true);
    // The table is scrolled before the overlay is placed, because RowY depends on the content's
    // offset. The index is checked here since RowY returns 0 for a bad one, which would put the
    // overlay in the middle of the window.
    if (artTableView) artTableView->ScrollToIndexImmediate(from - 1);
    overlay_->GetGameObject()->SetActive(true);
    if (uiTableView && from - 1 >= 0 && from - 1 < static_cast<int>(uiTableView->CellUiMetas().size()))
        engine::ui::RectTransform::Ensure(overlay_->GetGameObject())->SetLocalPosition({0, RowY(from - 1)});
    // Only the overlay's look goes back to the old rank and reward here; its record keeps the new
    // rank until PlayListAnim rewrites it.
    overlay_->SetCurrency(last->RewardData);
    overlay_->SetRanking(from);
    StartRoutine(PlayListAnim(from, to));
}

void ArtDivoVaruvUIPrefab::ReadTimings() {
    auto* timings = GetGameObject()->GetComponent<ArtDivoVaruvClimbTimings>();
    // Without the timings component the values already in timing stay in use.
    if (!timings) return;
    timing = timings->timing;
}

float ArtDivoVaruvUIPrefab::RealScrollTime(int distance) const {
    // The curve is read at a twentieth of the distance: a climb of 10 ranks reads it at 0.5, one
    // of 20 at 1.
    return timing.itemScrollTime * timing.itemScrollTimeCurve.Evaluate(static_cast<float>(distance) / 20.0f);
}

float ArtDivoVaruvUIPrefab::GetNextRankDistanceDuration(int currentRank, int distanceRank) const {
    // The share of the climb already done picks the pace of the next step. In a climb of three
    // ranks the steps read the curve at 0, 1/3 and 2/3; a distance of zero counts as finished.
    const float progress =
        distanceRank > 0 ? static_cast<float>(currentRank) / static_cast<float>(distanceRank) : 1.0f;
    return itemRealScrollTime * timing.tableItemScrollTimeScaleCurve.Evaluate(progress);
}

void ArtDivoVaruvUIPrefab::SetSelfRanking(std::int32_t ranking) {
    engine::Debug::Log("SelfRank: " + std::to_string(ranking));
    _rankingData.Ranking = ranking;
    if (!overlay_) return;
    // The overlay's own record changes in place; its bindings are not told.
    if (auto* record = overlay_->GetRankingData()) record->Ranking = ranking;
    overlay_->SetRanking(ranking);
}

// Sends the passed row down into its own place over one base step time. When it arrives, AnimState
// is cleared in the data too, so that a later redraw does not lift the row again.
void ArtDivoVaruvUIPrefab::PlayItemDownScroll(std::int32_t index) {
    auto* row = RowAt(index);
    if (!row) return;
    engine::Ref<ArtDivoVaruvUIPrefab> self = this;
    row->PlayAnimScrollDown(
        [self, index] {
            if (self) self->RefreshItem(index, [](Def::RankingData& data) { data.AnimState = false; });
        },
        itemRealScrollTime);
}

// Returns a single row: of the active ones below the overlay, the one with the lowest rank number,
// which is the one passed last. Heights are compared in the window's space, as the sum of the
// content's y, the cell's y in the content and the row's slide offset.
ArtRankingItemUIPrefab* ArtDivoVaruvUIPrefab::GetAllVisibleCells() const {
    if (!overlay_ || !uiTableView || !uiTableView->GetContentTransform()) return nullptr;
    const float overlayY = engine::ui::RectTransform::Ensure(overlay_->GetGameObject())->LocalPosition().y;
    engine::GameObject* content = uiTableView->GetContentTransform()->GetGameObject();
    ArtRankingItemUIPrefab* first = nullptr;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        engine::GameObject* cell = content->Child(i);
        if (!cell->ActiveSelf()) continue;
        auto* row = cell->GetComponent<ArtRankingItemUIPrefab>();
        if (!row) continue;
        const float y =
            ContentY() + engine::ui::RectTransform::Ensure(cell)->LocalPosition().y + row->ContentOffset();
        // Strictly below, with room for rounding: the row the overlay lands on is not passed.
        if (y >= overlayY - 1e-3f) continue;
        if (!first || row->Record().Ranking < first->Record().Ranking) first = row;
    }
    return first;
}

// Runs on each move, from the table's position delegate while the list scrolls and from the
// tween's update while the overlay moves. It swaps a rank only when the row just passed has the
// rank the overlay still holds, and only once per rank in a climb.
void ArtDivoVaruvUIPrefab::OnScrollViewContentPositionChange() {
    if (!inCellUpAniming || !overlay_) return;
    ArtRankingItemUIPrefab* passed = GetAllVisibleCells();
    if (!passed) return;
    const std::int32_t rank = passed->Record().Ranking;
    if (std::find(hasChangeRankIndex.begin(), hasChangeRankIndex.end(), rank) != hasChangeRankIndex.end() ||
        rank != overlay_->Record().Ranking)
        return;
    // The passed row takes its own rank and reward, and the overlay takes the reward that row
    // showed until now. With the overlay at 5, passing the row ranked 5 leaves that row showing 5
    // and the overlay showing 4.
    passed->ResetState();
    const auto& record = passed->Record();
    overlay_->SetCurrency(record.AnimRewardData ? record.AnimRewardData : record.RewardData);
    SetSelfRanking(std::max(1, rank - 1));
    hasChangeRankIndex.push_back(rank);
}

// Here c is the rank being left, a the target, d the whole distance, e the time spent in the
// current step and p the content offset at its start. From 5 to 2, d is 3 and the steps start with
// c at 5, 4 and 3. The animation mask stays up from SetLastRankingData until the end of this
// routine.
engine::Routine ArtDivoVaruvUIPrefab::PlayListAnim(std::int32_t lastRanking, std::int32_t selfRanking) {
    engine::Ref<ArtDivoVaruvUIPrefab> self = this;
    ReadTimings();
    hasChangeRankIndex.clear();
    inCellUpAniming = true;
    std::int32_t c = lastRanking;
    const std::int32_t a = selfRanking;
    engine::WaitSeconds start(timing.itemStartInterval);
    co_yield std::move(start);
    if (!self) co_return;
    engine::WaitSeconds show(timing.itemShowInterval);
    co_yield std::move(show);
    if (!self) co_return;
    auto* table = uiTableView.Get();
    if (table) table->AddPositionChangeDelegate(this);
    // Puts the old rank into the overlay's record, since OnScrollViewContentPositionChange swaps
    // only when a passed row's rank equals it. The target rank survives in a.
    SetSelfRanking(lastRanking);
    const std::int32_t d = c - a;
    itemRealScrollTime = RealScrollTime(d);
    float e = 0;
    // Half the content's overhang: the content's y is minus this at the list's top.
    const float top = table ? (table->GetContentSize().y - table->GetViewSize().y) * 0.5f : 0;
    auto p = table ? table->CurrentRawContentOffset() : engine::ui::Vector2{};
    bool overlayMoving = false;
    // The row that takes over the old place starts down together with the first scroll step; the
    // later rows follow at the end of each step.
    PlayItemDownScroll(c - 1);
    for (;;) {
        const float step = GetNextRankDistanceDuration(d + a - c, d);
        engine::Debug::Log("While Time " + std::to_string(e) + ", " + std::to_string(step) + ", " +
                           std::to_string(d + a - c) + " " + std::to_string(d));
        // Capped at the step's length, so a long frame cannot scroll past one row pitch.
        e = std::min(e, step);
        if (table && top <= -ContentY() && !overlayMoving && overlay_) {
            // The list is at its top: the overlay makes the rest of the way itself.
            overlayMoving = true;
            auto* rect = engine::ui::RectTransform::Ensure(overlay_->GetGameObject());
            Corvane::UI::StopTweens(rect);
            auto move =
                Corvane::UI::MoveLocal(rect, {0, RowY(a - 1)}, (step - e) + static_cast<float>(c - a) * step);
            move->OnUpdate([self] {
                if (self) self->OnScrollViewContentPositionChange();
            });
        } else if (table) {
            // Scrolls from the step's starting offset by the elapsed share of one pitch, so
            // rounding does not build up from frame to frame. A step of zero length counts as
            // complete, which avoids dividing by zero.
            table->SetContentOffset({p.x, p.y - ArtRankingItemUIPrefab::RowPitch * (step > 0 ? e / step : 1)},
                                    false, 0);
        }
        if (e < step) {
            co_yield engine::NextFrame;
            if (!self) co_return;
            e += static_cast<float>(engine::Time::DeltaTime());
            continue;
        }
        c -= 1;
        PlayItemDownScroll(c - 1);
        // The next step starts from where the content really stands, not from a calculated offset.
        if (table) p = table->CurrentRawContentOffset();
        e = 0;
        if (c == a) {
            // Gives the last slide time to be seen before the overlay is replaced by the row in
            // the table.
            engine::WaitSeconds hide(timing.itemHideAnimTime);
            co_yield std::move(hide);
            break;
        }
        co_yield engine::NextFrame;
        if (!self) co_return;
        e = static_cast<float>(engine::Time::DeltaTime());
    }
    if (!self) co_return;
    if (overlay_) overlay_->GetGameObject()->SetActive(false);
    // The player's own row is turned on in the data as the overlay goes off, so the place is not
    // left empty.
    RefreshItem(a - 1, [](Def::RankingData& data) { data.ShowState = true; });
    if (animMask) animMask->GetGameObject()->SetActive(false);
    inCellUpAniming = false;
}

bool ArtDivoVaruvUIPrefab::AnimMaskShown() const {
    return animMask && animMask->GetGameObject()->ActiveInHierarchy();
}

// Milestone row and popup.

Def::RewardItemData ArtDivoVaruvRewardItemPrefab::ItemData() const {
    // Returns a copy, and a default record when there is no data, so OnItemClick can read the
    // fields without further tests.
    auto tree = Data();
    const auto* data = tree ? tree->Get(Scheme().itemData.Keys()).As<Def::RewardItemData>() : nullptr;
    return data ? *data : Def::RewardItemData{};
}

void ArtDivoVaruvRewardItemPrefab::SetRewardData(const Logic::Object& value) {
    const auto* data = As<Def::RewardItemData>(value);
    if (rewardText) rewardText->SetText(data ? RewardText(data->RewardData) : "");
}

void ArtDivoVaruvRewardItemPrefab::OnEnable() {
    Gen::DivoVaruvRewardItemPrefab::OnEnable();
    // Add puts another handler beside the ones already there and OnEnable runs at every
    // activation, so the flag keeps a tap from being handled several times.
    if (wired_ || !cellButton) return;
    wired_ = true;
    engine::Ref<ArtDivoVaruvRewardItemPrefab> self = this;
    cellButton->onClick.Add([self] {
        if (self) self->OnItemClick();
    });
}

// Answers only for locked milestones and returns the text it showed, or an empty one otherwise. A
// box reward takes precedence and goes to the asset bubble; the rest get a text hint, with its own
// wording for reward Type 810.
std::string ArtDivoVaruvRewardItemPrefab::OnItemClick() {
    const Def::RewardItemData data = ItemData();
    if (data.State != Def::RewardItemData::StateLock) return {};
    if (!data.BoxReward.empty()) {
        bubble_ = data.BoxReward;
        if (assetBubbleDisPlayer) assetBubbleDisPlayer->ShowArtAssetBubble(bubble_);
        return bubble_;
    }
    if (data.RewardData && data.RewardData->Type == 810)
        bubble_ = Text(DoubleBuffHintTextId,
                       "level reward for tournaments and events will be doubled for a limited time!");
    else
        bubble_ = Text(LockedHintTextId, "Collect more targets to unlock the stage and get this reward!");
    if (textBubbleDisPlayer) textBubbleDisPlayer->ShowArtAssetBubble(bubble_);
    return bubble_;
}

void ArtDivoVaruvRewardUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = NowMs() + std::int64_t{std::max(seconds, 0)} * 1000;
    ShowCountdown(endMs_, countdownText.Get());
}

void ArtDivoVaruvRewardUIPrefab::Update() {
    ShowCountdown(endMs_, countdownText.Get());
}

void ArtDivoVaruvRewardUIPrefab::SetProgressData(const Logic::Object& value) {
    const auto* data = As<Def::ProgressData>(value);
    if (!data) return;
    const float share =
        data->MaxProgress > 0 ? std::clamp(float(data->Progress) / float(data->MaxProgress), 0.0f, 1.0f) : 0;
    if (progressFill)
        engine::ui::RectTransform::Ensure(progressFill->GetGameObject())->SetSizeDelta({420 * share, 0});
    if (progressText)
        progressText->SetText(std::to_string(data->Progress) + " / " + std::to_string(data->MaxProgress));
}

void ArtDivoVaruvRewardUIPrefab::SetRewardData(const Logic::Object& value) {
    const auto* reward = As<ArtActivityDivoVaruv::Def::RewardData>(value);
    if (rewardText)
        rewardText->SetText(
            reward ? RewardText(std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(*reward)) : "");
}

void ArtDivoVaruvRewardUIPrefab::SetDataItems(const Logic::Object& value) {
    Logic::List rows;
    if (const auto* list = As<Def::RewardItemList>(value))
        for (const auto& item : *list) rows.push_back(Logic::Object::Make<Def::RewardItemData>(item));
    if (artTableView) artTableView->SetDataItems(Logic::Object(std::move(rows)));
}

std::vector<engine::Ref<ArtDivoVaruvRewardItemPrefab>> ArtDivoVaruvRewardUIPrefab::Rows() const {
    std::vector<engine::Ref<ArtDivoVaruvRewardItemPrefab>> rows;
    // Counts up to the table's own number of rows and leaves out those without a cell, so a
    // position in the result need not match the row's index.
    for (int i = 0; artTableView && i < artTableView->NumberOfRows(); ++i)
        if (auto* cell = artTableView->GetDataItemCellByIndex(i))
            if (auto* row = cell->GetComponent<ArtDivoVaruvRewardItemPrefab>()) rows.emplace_back(row);
    return rows;
}

void ArtDivoVaruvRewardUIPrefab::OnDidItemListSetDataItems(const ArtCore::ContextPtr&,
                                                           const Logic::Object& value) {
    // Finds the first milestone in StateNext and scrolls to it: if the third entry is the first
    // such one, the index is 2. A list with none, or a foreign value, goes to the top.
    scrolled_ = 0;
    if (const auto* list = As<Def::RewardItemList>(value))
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].State == Def::RewardItemData::StateNext) {
                scrolled_ = static_cast<int>(i);
                break;
            }
    if (artTableView) artTableView->ScrollToIndexImmediate(scrolled_);
}

// Rules and start popups.

void ArtDivoVaruvRuleUIPrefab::Awake() {
    Gen::DivoVaruvRuleUIPrefab::Awake();
    engine::Ref<ArtDivoVaruvRuleUIPrefab> self = this;
    // Holds a Ref and not a bare pointer, because the action may run when the popup or its
    // continue object is already gone.
    introAnimEvent.finishAction = [self] {
        if (self && self->continueObj) self->continueObj->GetGameObject()->SetActive(true);
    };
}

void ArtDivoVaruvRuleUIPrefab::OnEnable() {
    Gen::DivoVaruvRuleUIPrefab::OnEnable();
    // Each opening starts the intro again: the continue object is hidden and both the timer and
    // the flag are reset, so Update can finish once more.
    if (continueObj) continueObj->GetGameObject()->SetActive(false);
    elapsed_ = 0;
    introDone_ = false;
}

void ArtDivoVaruvRuleUIPrefab::Update() {
    if (introDone_) return;
    elapsed_ += static_cast<float>(engine::Time::DeltaTime());
    if (elapsed_ < introSeconds) return;
    // Set before the finish call, so that the intro ends once per activation even if that call
    // leads back here.
    introDone_ = true;
    introAnimEvent.ShowFinish();
}

void ArtDivoVaruvSignUpUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    endMs_ = NowMs() + std::int64_t{std::max(seconds, 0)} * 1000;
    ShowCountdown(endMs_, countdownText.Get());
}

void ArtDivoVaruvSignUpUIPrefab::Update() {
    ShowCountdown(endMs_, countdownText.Get());
}

void RegisterDivoVaruvViews() {
    engine::view::ComponentRegistry::Register<ArtDivoVaruvClimbTimings>(
        "ArtDivoVaruvClimbTimings", [](engine::Component& c, const engine::view::ComponentFields& f) {
            auto& t = static_cast<ArtDivoVaruvClimbTimings&>(c);
            // The component's present value is passed as the fallback, so a layout that leaves out
            // a field keeps the default timing.
            t.timing.itemScrollTime = engine::view::Float(f, "itemScrollTime", t.timing.itemScrollTime);
            t.timing.itemStartInterval =
                engine::view::Float(f, "itemStartInterval", t.timing.itemStartInterval);
            t.timing.itemShowInterval = engine::view::Float(f, "itemShowInterval", t.timing.itemShowInterval);
            t.timing.itemHideAnimTime = engine::view::Float(f, "itemHideAnimTime", t.timing.itemHideAnimTime);
            t.timing.tableItemScrollTimeScaleCurve = engine::view::Curve(
                f, "tableItemScrollTimeScaleCurve", t.timing.tableItemScrollTimeScaleCurve);
            t.timing.itemScrollTimeCurve =
                engine::view::Curve(f, "itemScrollTimeCurve", t.timing.itemScrollTimeCurve);
        });
    // The popups' leaderboard and milestone list are tables of the toolkit.
    Corvane::UI::RegisterScrollComponents();
    ArtCore::RegisterArtListComponents();
    // The rows' reward bubbles.
    ArtCore::RegisterWidgetComponents();
    // Ties each generated prefab base to the class here that extends it, so that layouts naming
    // the prefab get this behaviour. A new view of this activity needs its own line.
    Gen::RankingItemUIPrefab::Register<ArtRankingItemUIPrefab>();
    Gen::DivoVaruvRewardItemPrefab::Register<ArtDivoVaruvRewardItemPrefab>();
    Gen::DivoVaruvIconPrefab::Register<ArtDivoVaruvIconPrefab>();
    Gen::DivoVaruvUIPrefab::Register<ArtDivoVaruvUIPrefab>();
    Gen::DivoVaruvRewardUIPrefab::Register<ArtDivoVaruvRewardUIPrefab>();
    Gen::DivoVaruvRuleUIPrefab::Register<ArtDivoVaruvRuleUIPrefab>();
    Gen::DivoVaruvSignUpUIPrefab::Register<ArtDivoVaruvSignUpUIPrefab>();
}

}  // namespace ArtActivityDivoVaruv::Art
