/*
 * Builds the popup strip from its view asset, then fills and animates it from a snapshot taken
 * before the level's result. The constructor finds the rows, the reward and the timer; InitView
 * fetches the snapshot, picks one row and fills it; PlayShowAnimation works out the new position
 * itself, one step up or down to zero. The delay, the marker's move and the glow are all routines
 * on the row, so that row's StopAllRoutines ends them together. CloseView drops the snapshot, and
 * without one ShowView and PlayShowAnimation show nothing until InitView succeeds again.
 */
#include "activities/contests/balloon_rise/balloon_rise_strip.h"

#include <algorithm>
#include <string>
#include <utility>

#include "activities/contests/balloon_rise/balloon_rise_intro_popup.h"
#include "activities/entrance/activity_timer_view.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/currency_info.h"
#include "launch/language/language_manager.h"
#include "state/rules/request.h"
#include "state/rules/rules_activities.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/vibration_manager.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Activity::BalloonRise {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;

constexpr std::int32_t kTitleText = 151701;

engine::GameObject* FindPart(engine::GameObject* root, const std::string& name) {
    for (auto* child : root->GetComponentsInChildren<engine::Transform>(true))
        if (child->GetGameObject()->Name() == name) return child->GetGameObject();
    return nullptr;
}

engine::ui::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::ui::RectTransform*>(c->GetGameObject()->GetTransform()) : nullptr;
}

engine::ui::Vector2 At(const engine::Ref<engine::ui::RectTransform>& point) {
    return point ? point->AnchoredPosition() : engine::ui::Vector2{};
}

}  // namespace

// ---- one progress row

void BalloonRiseLevelProgressView::InitView(const BalloonRiseClientTaskData& data) {
    // Has to come before the new values are set: Release zeroes progress_ and max_, and it
    // destroys the marks of an earlier InitView, which would otherwise pile up.
    Release();
    progress_ = data.NoxProgress;
    max_ = data.MaxProgress;
    // The marks copy the template's look; the template itself stays hidden.
    auto* look = intervalItem ? intervalItem->GetComponent<engine::ui::Image>() : nullptr;
    auto* lookRect =
        intervalItem ? dynamic_cast<engine::ui::RectTransform*>(intervalItem->GetTransform()) : nullptr;
    const engine::ui::Vector2 from = At(intervalStartTransform), to = At(intervalEndTransform);
    // Marks stand only between steps, none at either end. With max_ 5 and interval points at
    // heights 0 and 300 the loop makes four, at 60, 120, 180 and 240; a max_ of 1 or less makes
    // none.
    for (std::int32_t i = 1; intervalParent && i < max_; ++i) {
        auto* mark = engine::ui::RectTransform::Create("Mark" + std::to_string(i), intervalParent.Get());
        mark->SetSizeDelta(lookRect ? lookRect->SizeDelta() : engine::ui::Vector2{40, 6});
        // Both sides become float first; as integers, i / max_ would be 0 for every mark.
        const float t = static_cast<float>(i) / static_cast<float>(max_);
        mark->SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        auto* image = mark->GetGameObject()->AddComponent<engine::ui::Image>();
        image->SetRaycastTarget(false);
        if (look) {
            image->SetColor(look->GetColor());
            image->SetSprite(look->GetSprite());
        }
        marks_.emplace_back(mark->GetGameObject());
    }
    if (titleText)
        titleText->SetText(
            Basic::Language::LanguageManager::Instance().GetTextWithId(kTitleText, "Voradev Averiz"));
    GetGameObject()->SetActive(true);
    if (max_ > 0) Place(static_cast<float>(progress_));
}

std::vector<float> BalloonRiseLevelProgressView::MarkPositions() const {
    std::vector<float> heights;
    for (const auto& mark : marks_)
        if (mark)
            heights.push_back(
                static_cast<engine::ui::RectTransform*>(mark->GetTransform())->AnchoredPosition().y -
                At(intervalStartTransform).y);
    return heights;
}

std::string BalloonRiseLevelProgressView::CounterText() const {
    return progressText ? progressText->GetText() : std::string();
}

// Sole place that moves the marker and writes the counter. Progress may be fractional (with max_
// 5, 2.5 is halfway) and is not clamped: a value above max_ would put the marker past the end
// point.
void BalloonRiseLevelProgressView::Place(float progress) {
    marker_ = progress;
    if (max_ <= 0) return;
    const engine::ui::Vector2 bottom = At(startTransform), top = At(endTransform);
    const float t = progress / static_cast<float>(max_);
    if (marker)
        marker->SetAnchoredPosition({bottom.x + (top.x - bottom.x) * t, bottom.y + (top.y - bottom.y) * t});
    // Adding 0.5 before the cast rounds to the nearest step: with max_ 5, 2.4 reads "2/5" and 2.5
    // reads "3/5".
    if (progressText)
        progressText->SetText(std::to_string(static_cast<std::int32_t>(progress + 0.5f)) + "/" +
                              std::to_string(max_));
}

// Stopping the old routines first keeps two moves from writing the marker in turn. moving_ is set
// here and not in Move, so a Glow started right afterwards already sees it.
void BalloonRiseLevelProgressView::Play(std::int32_t from, std::int32_t to) {
    StopAllRoutines();
    moving_ = true;
    StartRoutine(Move(engine::Ref<BalloonRiseLevelProgressView>(this), static_cast<float>(from),
                      static_cast<float>(to), animationDuration));
}

// Linear in time: from 2 to 3 over 0.5 s, an elapsed 0.25 gives 2.5. progress_ changes only at the
// end, so a move stopped midway leaves the old value for ResetAnimationStart to return to. A
// duration of 0 skips the loop, and with it the division, and jumps to the target.
engine::Routine BalloonRiseLevelProgressView::Move(engine::Ref<BalloonRiseLevelProgressView> self, float from,
                                                   float to, float seconds) {
    float elapsed = 0;
    while (self && elapsed < seconds) {
        self->Place(from + (to - from) * elapsed / seconds);
        co_yield engine::NextFrame;
        elapsed += static_cast<float>(engine::Time::DeltaTime());
    }
    if (!self) co_return;
    self->Place(to);
    self->progress_ = static_cast<std::int32_t>(to);
    self->moving_ = false;
}

bool BalloonRiseLevelProgressView::FullShown() const {
    return full && full->ActiveSelf();
}

void BalloonRiseLevelProgressView::PlayFull() {
    if (max_ <= 0 || !full) return;
    StartRoutine(Glow(engine::Ref<BalloonRiseLevelProgressView>(this)));
}

// Waits for the running move to end, holds full visible for FullSeconds, then hides it. The row
// can be destroyed during a yield, hence self is tested again after every one.
engine::Routine BalloonRiseLevelProgressView::Glow(engine::Ref<BalloonRiseLevelProgressView> self) {
    while (self && self->moving_) co_yield engine::NextFrame;
    if (!self || !self->full) co_return;
    self->full->SetActive(true);
    float elapsed = 0;
    while (self && elapsed < FullSeconds) {
        co_yield engine::NextFrame;
        elapsed += static_cast<float>(engine::Time::DeltaTime());
    }
    if (self && self->full) self->full->SetActive(false);
}

void BalloonRiseLevelProgressView::PlayIncreaseAnimation() {
    if (max_ <= 0) return;
    if (progress_ >= max_) {
        Place(static_cast<float>(progress_));
        return;
    }
    Play(progress_, progress_ + 1);
}

// Falls to 0 in one move that takes animationDuration however many steps are lost; already at 0,
// nothing moves.
void BalloonRiseLevelProgressView::PlayDecreaseAnimation() {
    if (max_ <= 0) return;
    if (progress_ == 0) {
        Place(0);
        return;
    }
    Play(progress_, 0);
}

void BalloonRiseLevelProgressView::ResetAnimationStart() {
    if (max_ <= 0) return;
    StopAllRoutines();
    // A stopped Move never reaches the line that clears moving_, and a later Glow would wait on it
    // without end.
    moving_ = false;
    Place(static_cast<float>(progress_));
}

// Brings the row back to the empty state InitView starts from. With max_ at 0 the increase,
// decrease, full and reset calls return at once, so late ones do nothing.
void BalloonRiseLevelProgressView::Release() {
    StopAllRoutines();
    moving_ = false;
    progress_ = max_ = 0;
    marker_ = 0;
    for (const auto& mark : marks_)
        if (mark) engine::Object::Destroy(mark.Get());
    marks_.clear();
    // A Glow stopped above can no longer hide this object itself.
    if (full) full->SetActive(false);
}

// ---- the reward

void BalloonRiseTaskRewardItemView::SetReward(const ServerData::Model::Reward2& reward) {
    reward_ = reward;
    // A box without its Head has no icon to give, so it is treated like any other reward and shows
    // its first item. A reward with neither leaves id 0 and an empty count.
    const bool box = reward.Type == ServerData::Model::RewardType::Box && reward.Head;
    std::int32_t id = 0;
    std::string count;
    if (box) {
        id = static_cast<std::int32_t>(reward.Head->AssetId);
    } else if (!reward.Content.empty()) {
        id = static_cast<std::int32_t>(reward.Content.front().AssetId);
        count = "x" + std::to_string(reward.Content.front().Value);
    }
    if (artCurrencyView) {
        artCurrencyView->SetCurrencyViewType(box ? "Normal" : "Banner");
        artCurrencyView->SetCurrencyType(id);
        if (!box && !reward.Content.empty())
            artCurrencyView->SetInfo(std::make_shared<ArtCurrency::Def::CurrencyInfo>(
                ArtCurrency::Def::CurrencyInfo{reward.Content.front().Value}));
    }
    // Written even when empty, to clear the count of a reward shown before.
    if (countText) countText->SetText(count);
}

void BalloonRiseTaskRewardItemView::TipAssetsBubblePopup() {
    if (reward_.Type != ServerData::Model::RewardType::Box || !reward_.Head) return;
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    // Without its loaded template no bubble can show, and the tap does nothing.
    if (!shows || !shows->HasBubbleTemplate()) return;
    if (shows->ShowBubble(GetGameObject()->GetTransform(), reward_)) ++bubbles_;
    ArtCore::ArtMonoBehaviour::Act(this, ArtConst::ActType::ButtonClick, {});
    Infrastructure::Vibration::VibrationManager::Instance().PlayVibration(
        Infrastructure::Vibration::VibrationUtil::GetWeakType(), 0);
}

// ---- the strip

BalloonRiseStrip::BalloonRiseStrip(engine::GameObject* parent, SnapshotSource source, ViewLoader loader)
    : source_(std::move(source)) {
    engine::GameObject* root = nullptr;
    // A failed load must not escape the constructor: it is logged, root stays null and the strip
    // lives on with no rows, which its other methods allow for.
    try {
        root = loader ? loader(ViewPath, parent)
                      : ArtCore::ObjectTemplate::FromCatalog(ViewPath).Instantiate(parent);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("BalloonRiseLevelView.Load", std::current_exception(), "Activity",
                                         "P2");
    }
    if (!root) return;
    root_ = engine::Ref<engine::GameObject>(root);
    root->SetName(ObjectName);
    // A missing row still takes its slot as a null Ref, so that row number minus one stays the
    // index Row uses.
    for (int row = 1; row <= 3; ++row) {
        auto* object = FindPart(root, "ProgressView" + std::to_string(row));
        rows_.emplace_back(object ? object->GetComponent<BalloonRiseLevelProgressView>() : nullptr);
    }
    rewardView_ = engine::Ref<BalloonRiseTaskRewardItemView>(
        root->GetComponentInChildren<BalloonRiseTaskRewardItemView>(true));
    timerView_ = engine::Ref<Entrance::Ui::ActivityTimerView>(
        root->GetComponentInChildren<Entrance::Ui::ActivityTimerView>(true));
    if (rewardView_)
        if (auto* button = rewardView_->GetGameObject()->GetComponent<engine::ui::Button>()) {
            // The handler keeps its own Ref and not the strip, so it does not depend on the
            // strip's lifetime; a tap after the view is gone does nothing.
            engine::Ref<BalloonRiseTaskRewardItemView> rewardRef = rewardView_;
            button->onClick.Add([rewardRef] {
                if (rewardRef) rewardRef->TipAssetsBubblePopup();
            });
        }
    if (auto* intro = FindPart(root, IntroButtonName))
        if (auto* button = intro->GetComponent<engine::ui::Button>())
            button->onClick.Add(&BalloonRiseStrip::OnClickIntroBtn);
    root->SetActive(false);
}

void BalloonRiseStrip::OnClickIntroBtn() {
    Systems::BalloonRise::BalloonRiseIntroPopup::Open();
}

BalloonRiseStrip::~BalloonRiseStrip() {
    if (root_) engine::Object::Destroy(root_.Get());
}

BalloonRiseLevelProgressView* BalloonRiseStrip::Row(int row) const {
    return row >= 1 && row <= static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(row - 1)]
               ? rows_[static_cast<std::size_t>(row - 1)].Get()
               : nullptr;
}

// Asks each row's own active flag, not the whole hierarchy, so it gives the chosen row even while
// the root is hidden.
int BalloonRiseStrip::ShownRow() const {
    for (int row = 1; row <= 3; ++row)
        if (auto* view = Row(row); view && view->GetGameObject()->ActiveSelf()) return row;
    return 0;
}

bool BalloonRiseStrip::Shown() const {
    return root_ && root_->ActiveSelf();
}

// Fills the strip but does not show it; ShowView does that. Without a snapshot it closes, which
// also clears what an earlier call left.
void BalloonRiseStrip::InitView(Home::Level::LevelType levelType) {
    snapshot_ = source_ ? source_() : std::nullopt;
    if (!snapshot_) {
        CloseView();
        return;
    }
    levelType_ = static_cast<std::int32_t>(levelType);
    // Level type 1 gives row 2, type 2 gives row 3, and everything else, 0 included, row 1.
    const int shown = levelType_ == 1 ? 2 : levelType_ == 2 ? 3 : 1;
    for (int row = 1; row <= 3; ++row)
        if (auto* view = Row(row)) view->GetGameObject()->SetActive(row == shown);
    if (auto* view = Row(shown)) view->InitView(*snapshot_);
    if (rewardView_) rewardView_->SetReward(snapshot_->ShowReward);
    if (timerView_) timerView_->Init(static_cast<std::int32_t>(Rules::ActivityType::BalloonRise), nullptr);
}

void BalloonRiseStrip::ShowView(bool show) {
    if (root_) root_->SetActive(show && snapshot_.has_value());
}

void BalloonRiseStrip::PlayShowAnimation(LevelPopupEnum levelPopup) {
    if (!snapshot_ || !root_) return;
    auto* row = Row(ShownRow());
    if (!row) return;
    // Done before the popup kind is looked at, since it also stops a ShowAnimation still in its
    // delay, which runs on this same row.
    row->ResetAnimationStart();
    if (levelPopup != LevelPopupEnum::Pass && levelPopup != LevelPopupEnum::Fail) return;
    if (!root_->ActiveInHierarchy()) return;
    // The snapshot predates the result, so the win is added by hand: 4 of 5 completes, 3 of 5 does
    // not. Worked out now, because CloseView may drop the snapshot during the delay.
    const bool completes = snapshot_->NoxProgress + 1 == snapshot_->MaxProgress;
    // On the row's object: it stops with the strip's animations at the close.
    row->StartRoutine(ShowAnimation(root_, engine::Ref<BalloonRiseLevelProgressView>(row), showDelay_,
                                    levelPopup, completes, fullPlayed_));
}

// Static, with all it needs passed in, because the strip can be destroyed during the wait; the
// shared_ptr keeps the flag alive for the write.
engine::Routine BalloonRiseStrip::ShowAnimation(engine::Ref<engine::GameObject> root,
                                                engine::Ref<BalloonRiseLevelProgressView> row, float delay,
                                                LevelPopupEnum popup, bool completes,
                                                std::shared_ptr<bool> full) {
    if (delay > 0) {
        engine::WaitSeconds wait(delay);
        co_yield std::move(wait);
    }
    if (!root || !row || !root->ActiveInHierarchy()) co_return;
    if (popup == LevelPopupEnum::Pass) {
        row->PlayIncreaseAnimation();
        if (completes) {
            *full = true;
            // Only after PlayIncreaseAnimation: its StopAllRoutines would cancel a Glow started
            // earlier, and moving_ must already be set for Glow to wait out the rise.
            row->PlayFull();
        }
    } else {
        row->PlayDecreaseAnimation();
    }
}

// Keeps root_ and source_, so a later InitView can use the strip again. Releasing the rows also
// stops a ShowAnimation still waiting. Exceptions are logged and not passed on to the caller.
void BalloonRiseStrip::CloseView() {
    try {
        if (timerView_) timerView_->Release();
        for (const auto& row : rows_)
            if (row) row->Release();
        if (root_) root_->SetActive(false);
        snapshot_.reset();
        levelType_ = 0;
    } catch (...) {
        Basic::Log::LogManager::LogFatal("BalloonRiseLevelView.CloseView", std::current_exception(), "",
                                         "P2");
    }
}

// BalloonRiseSystem stores its snapshot before it changes the keys, so reading it after the result
// still gives the earlier progress. Also none when the system is not found.
std::optional<BalloonRiseClientTaskData> BalloonRiseStrip::RunningSnapshot() {
    auto system = ServerData::Requests::Request::GetSystem<Rules::Systems::BalloonRise::IBalloonRiseSystem>(
        Rules::ActivityType::BalloonRise);
    return system ? system->GetLevelShowTask() : std::nullopt;
}

void BalloonRiseStrip::RegisterComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<BalloonRiseLevelProgressView>(
        "BalloonRiseLevelProgressView", [](engine::Component& c, const ComponentFields& f) {
            auto& row = static_cast<BalloonRiseLevelProgressView&>(c);
            const auto point = [&f](const char* name) {
                return engine::Ref<engine::ui::RectTransform>(RectOf(f.RefAs<engine::ui::Image>(name)));
            };
            const auto object = [&f](const char* name) {
                auto* part = f.RefAs<engine::ui::Image>(name);
                return engine::Ref<engine::GameObject>(part ? part->GetGameObject() : nullptr);
            };
            row.animationDuration = engine::view::Float(f, "animationDuration", row.animationDuration);
            row.startTransform = point("startTransform");
            row.endTransform = point("endTransform");
            row.intervalStartTransform = point("intervalStartTransform");
            row.intervalEndTransform = point("intervalEndTransform");
            row.intervalParent = object("intervalParent");
            row.intervalItem = object("intervalItem");
            row.marker = point("marker");
            row.full = object("full");
            row.progressText = f.RefAs<engine::ui::Text>("progressText");
            row.titleText = f.RefAs<engine::ui::Text>("titleText");
        });
    ComponentRegistry::Register<BalloonRiseTaskRewardItemView>(
        "BalloonRiseTaskRewardItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& reward = static_cast<BalloonRiseTaskRewardItemView&>(c);
            reward.artCurrencyView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView");
            reward.countText = f.RefAs<engine::ui::Text>("countText");
        });
}

// Components are registered before the maker is set, so that the first strip made finds them when
// its view is instantiated. The source is handed over as a function and read at each InitView, not
// at creation.
void BalloonRiseStrip::Install() {
    Systems::BalloonRise::RegisterBalloonRiseIntroPopup();
    RegisterComponents();
    BalloonRiseLevelView::SetMaker([](engine::GameObject* parent) -> std::unique_ptr<BalloonRiseLevelView> {
        return std::make_unique<BalloonRiseStrip>(parent, &RunningSnapshot);
    });
}

}  // namespace Corvane::Activity::BalloonRise
