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

namespace Corvane::Activity::BalloonRise {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;

constexpr std::int32_t kTitleText = 151701;

engine::ui::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::ui::Vector2 at,
                               engine::ui::Vector2 size, engine::ui::Color color) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return rect;
}

engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::ui::Vector2 at,
                        int size) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta({260, 50});
    rect->SetAnchoredPosition(at);
    auto* text = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    text->SetRaycastTarget(false);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace

// ---- one progress row

void BalloonRiseLevelProgressView::InitView(const BalloonRiseClientTaskData& data) {
    Release();
    progress_ = data.NoxProgress;
    max_ = data.MaxProgress;
    auto* object = GetGameObject();
    Box("Track", object, {0, 0}, {16, RowHeight}, {0.85f, 0.85f, 0.95f, 1});
    for (std::int32_t i = 1; i < max_; ++i) {
        const float y = RowHeight * static_cast<float>(i) / static_cast<float>(max_) - RowHeight / 2;
        auto* mark = Box("Mark" + std::to_string(i), object, {0, y}, {40, 6}, {1, 1, 1, 1});
        marks_.emplace_back(mark->GetGameObject());
    }
    // Behind the balloon: the glow of a completed task.
    auto* full = Box("Full", object, {0, RowHeight / 2}, {92, 106}, {1, 0.82f, 0.2f, 1});
    full_ = engine::Ref<engine::GameObject>(full->GetGameObject());
    full_->SetActive(false);
    markerRect_ = Box("Balloon", object, {0, -RowHeight / 2}, {56, 70}, {0.95f, 0.35f, 0.35f, 1});
    counter_ = Label("Counter", object, {90, 0}, 30);
    Label("Title", object, {0, RowHeight / 2 + 40}, 28)
        ->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(kTitleText, "Voradev Averiz"));
    object->SetActive(true);
    if (max_ > 0) Place(static_cast<float>(progress_));
}

std::vector<float> BalloonRiseLevelProgressView::MarkPositions() const {
    std::vector<float> heights;
    for (const auto& mark : marks_)
        if (mark)
            heights.push_back(
                static_cast<engine::ui::RectTransform*>(mark->GetTransform())->AnchoredPosition().y +
                RowHeight / 2);
    return heights;
}

std::string BalloonRiseLevelProgressView::CounterText() const {
    return counter_ ? counter_->GetText() : std::string();
}

void BalloonRiseLevelProgressView::Place(float progress) {
    marker_ = progress;
    if (max_ <= 0) return;
    if (markerRect_)
        markerRect_->SetAnchoredPosition(
            {0, RowHeight * progress / static_cast<float>(max_) - RowHeight / 2});
    if (counter_)
        counter_->SetText(std::to_string(static_cast<std::int32_t>(progress + 0.5f)) + "/" +
                          std::to_string(max_));
}

void BalloonRiseLevelProgressView::Play(std::int32_t from, std::int32_t to) {
    StopAllRoutines();
    moving_ = true;
    StartRoutine(Move(engine::Ref<BalloonRiseLevelProgressView>(this), static_cast<float>(from),
                      static_cast<float>(to), animationDuration));
}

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
    return full_ && full_->ActiveSelf();
}

void BalloonRiseLevelProgressView::PlayFull() {
    if (max_ <= 0 || !full_) return;
    StartRoutine(Glow(engine::Ref<BalloonRiseLevelProgressView>(this)));
}

engine::Routine BalloonRiseLevelProgressView::Glow(engine::Ref<BalloonRiseLevelProgressView> self) {
    while (self && self->moving_) co_yield engine::NextFrame;
    if (!self || !self->full_) co_return;
    self->full_->SetActive(true);
    float elapsed = 0;
    while (self && elapsed < FullSeconds) {
        co_yield engine::NextFrame;
        elapsed += static_cast<float>(engine::Time::DeltaTime());
    }
    if (self && self->full_) self->full_->SetActive(false);
}

void BalloonRiseLevelProgressView::PlayIncreaseAnimation() {
    if (max_ <= 0) return;
    if (progress_ >= max_) {
        Place(static_cast<float>(progress_));
        return;
    }
    Play(progress_, progress_ + 1);
}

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
    moving_ = false;
    Place(static_cast<float>(progress_));
}

void BalloonRiseLevelProgressView::Release() {
    StopAllRoutines();
    moving_ = false;
    progress_ = max_ = 0;
    marker_ = 0;
    auto* object = GetGameObject();
    for (auto* child : object->GetComponentsInChildren<engine::Transform>(true))
        if (child->GetGameObject() != object && child->Parent() == object->GetTransform())
            engine::Object::Destroy(child->GetGameObject());
    marks_.clear();
    markerRect_ = nullptr;
    full_ = nullptr;
    counter_ = nullptr;
}

// ---- the reward

void BalloonRiseTaskRewardItemView::SetReward(const ServerData::Model::Reward2& reward) {
    reward_ = reward;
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

BalloonRiseStrip::BalloonRiseStrip(engine::GameObject* parent, SnapshotSource source)
    : source_(std::move(source)) {
    auto* rect = engine::ui::RectTransform::Create(ObjectName, parent);
    rect->SetSizeDelta({560, 420});
    rect->SetAnchoredPosition({0, -520});
    root_ = engine::Ref<engine::GameObject>(rect->GetGameObject());
    for (int row = 1; row <= 3; ++row) {
        auto* rowRect =
            engine::ui::RectTransform::Create("ProgressView" + std::to_string(row), rect->GetGameObject());
        rowRect->SetSizeDelta({200, BalloonRiseLevelProgressView::RowHeight});
        rows_.emplace_back(rowRect->GetGameObject()->AddComponent<BalloonRiseLevelProgressView>());
        rowRect->GetGameObject()->SetActive(false);
    }
    // The task's reward left of the row, its box a button.
    auto* reward = Box("RewardView", rect->GetGameObject(), {-200, 0}, {120, 120}, {1, 0.93f, 0.75f, 1});
    rewardView_ = engine::Ref<BalloonRiseTaskRewardItemView>(
        reward->GetGameObject()->AddComponent<BalloonRiseTaskRewardItemView>());
    auto* currency = engine::ui::RectTransform::Create("Currency", reward->GetGameObject());
    currency->SetSizeDelta({96, 96});
    rewardView_->artCurrencyView = engine::Ref<ArtCurrency::View::ArtCurrencyView>(
        currency->GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>());
    rewardView_->countText = Label("Count", reward->GetGameObject(), {0, -80}, 28);
    reward->GetGameObject()->GetComponent<engine::ui::Image>()->SetRaycastTarget(true);
    engine::Ref<BalloonRiseTaskRewardItemView> rewardRef = rewardView_;
    reward->GetGameObject()->AddComponent<engine::ui::Button>()->onClick.Add([rewardRef] {
        if (rewardRef) rewardRef->TipAssetsBubblePopup();
    });
    // The event's countdown under the row.
    auto* timer = engine::ui::RectTransform::Create("TimerView", rect->GetGameObject());
    timer->SetSizeDelta({260, 50});
    timer->SetAnchoredPosition({0, -BalloonRiseLevelProgressView::RowHeight / 2 - 40});
    timerView_ = engine::Ref<Entrance::Ui::ActivityTimerView>(
        timer->GetGameObject()->AddComponent<Entrance::Ui::ActivityTimerView>());
    timerView_->timerText = Label("TimerText", timer->GetGameObject(), {0, 0}, 28);
    timerView_->stateText = Label("StateText", timer->GetGameObject(), {0, 0}, 28);
    // The button that opens the event's introduction.
    auto* intro = engine::ui::RectTransform::Create(IntroButtonName, rect->GetGameObject());
    intro->SetSizeDelta({64, 64});
    intro->SetAnchoredPosition({240, 170});
    intro->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0.25f, 0.55f, 0.95f, 1});
    intro->GetGameObject()->AddComponent<engine::ui::Button>()->onClick.Add(
        &BalloonRiseStrip::OnClickIntroBtn);
    auto* mark = engine::ui::RectTransform::Create("Label", intro->GetGameObject());
    mark->SetSizeDelta({64, 64});
    auto* label = mark->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetText("?");
    label->SetFontSize(40);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetColor({1, 1, 1, 1});
    label->SetRaycastTarget(false);
    rect->GetGameObject()->SetActive(false);
}

void BalloonRiseStrip::OnClickIntroBtn() {
    Systems::BalloonRise::BalloonRiseIntroPopup::Open();
}

BalloonRiseStrip::~BalloonRiseStrip() {
    if (root_) engine::Object::Destroy(root_.Get());
}

BalloonRiseLevelProgressView* BalloonRiseStrip::Row(int row) const {
    return row >= 1 && row <= 3 && rows_[static_cast<std::size_t>(row - 1)]
               ? rows_[static_cast<std::size_t>(row - 1)].Get()
               : nullptr;
}

int BalloonRiseStrip::ShownRow() const {
    for (int row = 1; row <= 3; ++row)
        if (auto* view = Row(row); view && view->GetGameObject()->ActiveSelf()) return row;
    return 0;
}

bool BalloonRiseStrip::Shown() const {
    return root_ && root_->ActiveSelf();
}

void BalloonRiseStrip::InitView(Home::Level::LevelType levelType) {
    snapshot_ = source_ ? source_() : std::nullopt;
    if (!snapshot_) {
        CloseView();
        return;
    }
    levelType_ = static_cast<std::int32_t>(levelType);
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
    row->ResetAnimationStart();
    if (levelPopup != LevelPopupEnum::Pass && levelPopup != LevelPopupEnum::Fail) return;
    if (!root_->ActiveInHierarchy()) return;
    const bool completes = snapshot_->NoxProgress + 1 == snapshot_->MaxProgress;
    // On the row's object: it stops with the strip's animations at the close.
    row->StartRoutine(ShowAnimation(root_, engine::Ref<BalloonRiseLevelProgressView>(row), showDelay_,
                                    levelPopup, completes, fullPlayed_));
}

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
            row->PlayFull();
        }
    } else {
        row->PlayDecreaseAnimation();
    }
}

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

std::optional<BalloonRiseClientTaskData> BalloonRiseStrip::RunningSnapshot() {
    auto system = ServerData::Requests::Request::GetSystem<Rules::Systems::BalloonRise::IBalloonRiseSystem>(
        Rules::ActivityType::BalloonRise);
    return system ? system->GetLevelShowTask() : std::nullopt;
}

void BalloonRiseStrip::Install() {
    Systems::BalloonRise::RegisterBalloonRiseIntroPopup();
    BalloonRiseLevelView::SetMaker([](engine::GameObject* parent) -> std::unique_ptr<BalloonRiseLevelView> {
        return std::make_unique<BalloonRiseStrip>(parent, &RunningSnapshot);
    });
}

}  // namespace Corvane::Activity::BalloonRise
