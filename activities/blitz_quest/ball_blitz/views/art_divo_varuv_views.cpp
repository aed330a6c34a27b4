#include "activities/blitz_quest/ball_blitz/views/art_divo_varuv_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "activities/blitz_quest/ball_blitz/divo_varuv_popup_model.h"
#include "core/platform/date_time_utils.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"

namespace ArtActivityDivoVaruv::View {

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

float DivoVaruvIconMultiply::GetChangeMultiplyAnimDuration() const {
    return changeMultiplyInterval + hideInterval + GetClipDuration(HideState);
}

float DivoVaruvIconMultiply::GetKeepMultiplyAnimDuration() const {
    return changeMultiplyInterval + GetClipDuration(HideState);
}

float DivoVaruvProgress::Fraction(const Def::ProgressData& data) {
    return data.MaxProgress > 0 ? std::clamp(float(data.Progress) / float(data.MaxProgress), 0.0f, 1.0f) : 0;
}

void DivoVaruvProgress::Draw(float fraction) {
    shown_ = fraction;
    if (fill)
        engine::ui::RectTransform::Ensure(fill->GetGameObject())->SetSizeDelta({barWidth * fraction, 0});
}

void DivoVaruvProgress::SetProgress(const Def::ProgressData& data) {
    Draw(Fraction(data));
    LastProgressData = std::make_shared<Def::ProgressData>(data);
}

void DivoVaruvProgress::SetProgress(const Def::ProgressList& list, engine::Behaviour& host) {
    if (list.empty()) return;
    if (!LastProgressData && list.size() == 1) return SetProgress(list.front());
    host.StartRoutine(PlayProgressAnim(list));
}

engine::Routine DivoVaruvProgress::PlayProgressAnim(Def::ProgressData data, bool isPlayParticle) {
    const float from = shown_;
    const float to = Fraction(data);
    for (float t = 0; t < duration;) {
        engine::Routine frame = [](float* at) -> engine::Routine {
            co_yield engine::NextFrame;
            *at += static_cast<float>(engine::Time::DeltaTime());
        }(&t);
        co_yield std::move(frame);
        Draw(from + (to - from) * std::min(1.0f, t / duration));
    }
    Draw(to);
    if (!isPlayParticle) co_return;
    ++fulls_;
    engine::WaitSeconds particle(particleInterval);
    co_yield std::move(particle);
    if (_progressFullAction) _progressFullAction();
}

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
    return (duration + nextProgressInterval + particleInterval) * static_cast<float>(list.size() - 1) +
           duration * lastShare;
}

}  // namespace ArtActivityDivoVaruv::View

namespace ArtActivityDivoVaruv::Art {

namespace {

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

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
    text->SetRaycastTarget(false);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetColor({0.15f, 0.12f, 0.1f, 1});
    return text;
}

std::int64_t NowMs() {
    return QxFramework::DateTimeUtils::GetUtcNowTimeStamp();
}

void ShowCountdown(const std::optional<std::int64_t>& endMs, engine::ui::Text* text) {
    if (!endMs || !text) return;
    text->SetText(View::TimeLeftText((*endMs - NowMs()) / 1000));
}

template <class T>
const T* As(const Logic::Object& value) {
    return value.As<T>();
}

}  // namespace

std::string MultiplyHint(const std::string& multiplyText) {
    const std::string number = multiplyText.empty() ? std::string() : multiplyText.substr(1);
    std::string text = Text(MultiplyHintTextId, "Beat a level to collect {0} targets!");
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, number);
    return text;
}

// Icon.

void ArtDivoVaruvIconPrefab::Awake() {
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
    _lastMultiply = value;
    return true;
}

void ArtDivoVaruvIconPrefab::ShowReward(std::size_t index) {
    if (index >= _rewardDataList.size() || !rewardText) return;
    const auto& reward = _rewardDataList[index];
    rewardText->SetText(RewardText(std::make_shared<ArtActivityDivoVaruv::Def::RewardData>(reward)));
}

void ArtDivoVaruvIconPrefab::SetRewardList(const Logic::Object& value) {
    const auto* list = As<Def::RewardList>(value);
    if (!list || list->empty()) return;
    _rewardDataList = *list;
    ShowReward(0);
}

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

void ArtRankingItemUIPrefab::Build() {
    if (content_) return;
    auto* content = engine::ui::RectTransform::Create("Content", GetGameObject());
    content->SetSizeDelta({560, ArtDivoVaruvUIPrefab::UnitPixels * RowPitch - 6});
    content_ = engine::Ref<engine::GameObject>(content->GetGameObject());
    back_ = engine::Ref<engine::ui::Image>(content->GetGameObject()->AddComponent<engine::ui::Image>());
    back_->SetRaycastTarget(false);
    rank_ = engine::Ref<engine::ui::Text>(Label(content_.Get(), "Rank", {70, 50}, {-240, 0}, 26));
    name_ = engine::Ref<engine::ui::Text>(Label(content_.Get(), "Name", {240, 50}, {-70, 0}, 22));
    count_ = engine::Ref<engine::ui::Text>(Label(content_.Get(), "Count", {90, 50}, {110, 0}, 24));
    reward_ = engine::Ref<engine::ui::Text>(Label(content_.Get(), "Reward", {110, 50}, {215, 0}, 20));
}

void ArtRankingItemUIPrefab::SetRankingData(const Def::RankingData& data) {
    Build();
    data_ = data;
    SetRanking(data_.Ranking);
    if (name_)
        name_->SetText(data_.PlayerName + (data_.TeamName.empty() ? "" : "  [" + data_.TeamName + "]"));
    if (count_) count_->SetText(data_.CollectCount);
    SetAnimState(data_.AnimState);
    SetShowState(data_.ShowState);
    Draw();
}

void ArtRankingItemUIPrefab::SetRanking(std::int32_t ranking) {
    Build();
    badge_ = -1;
    std::string text;
    if (ranking - 1 >= BadgeCount)
        text = std::to_string(ranking);
    else if (ranking > 0)
        badge_ = ranking - 1;
    if (rank_) {
        static const char* const badges[] = {"1st", "2nd", "3rd"};
        rank_->SetText(badge_ >= 0 ? badges[badge_] : text);
        static const engine::ui::Color colours[] = {
            {0.85f, 0.6f, 0.05f, 1}, {0.45f, 0.45f, 0.5f, 1}, {0.6f, 0.35f, 0.15f, 1}};
        rank_->SetColor(badge_ >= 0 ? colours[badge_] : engine::ui::Color{0.15f, 0.12f, 0.1f, 1});
    }
}

std::string ArtRankingItemUIPrefab::RankText() const {
    return rank_ ? rank_->GetText() : "";
}

void ArtRankingItemUIPrefab::SetCurrency(
    const std::shared_ptr<ArtActivityDivoVaruv::Def::RewardData>& reward) {
    rewardType_ = reward ? reward->Type : 0;
    rewardCount_ = reward && reward->Info ? reward->Info->Count : 0;
    if (reward_) reward_->SetText(RewardText(reward));
}

void ArtRankingItemUIPrefab::SetAnimState(bool state) {
    if (state) {
        SetCurrency(data_.AnimRewardData);
        SetRanking(data_.Ranking - 1);
        offset_ = RowPitch;
    } else {
        ResetState();
        offset_ = 0;
    }
    slideFrom_.reset();
    Draw();
}

void ArtRankingItemUIPrefab::ResetState() {
    SetCurrency(data_.RewardData);
    SetRanking(data_.Ranking);
}

void ArtRankingItemUIPrefab::SetShowState(bool state) {
    Build();
    content_->SetActive(state);
}

bool ArtRankingItemUIPrefab::ContentShown() const {
    return content_ && content_->ActiveSelf();
}

void ArtRankingItemUIPrefab::PlayAnimScrollDown(std::function<void()> callback, float moveTime) {
    slideFrom_ = offset_;
    slideTime_ = std::max(moveTime, 0.0f);
    slideElapsed_ = 0;
    slideDone_ = std::move(callback);
    if (slideTime_ == 0) Update();
}

void ArtRankingItemUIPrefab::Update() {
    if (!slideFrom_) return;
    slideElapsed_ += static_cast<float>(engine::Time::DeltaTime());
    const float share = slideTime_ > 0 ? std::min(1.0f, slideElapsed_ / slideTime_) : 1.0f;
    offset_ = *slideFrom_ * (1 - share);
    Draw();
    if (share < 1) return;
    slideFrom_.reset();
    if (auto done = std::exchange(slideDone_, nullptr)) done();
}

void ArtRankingItemUIPrefab::Draw() {
    if (!content_) return;
    engine::ui::RectTransform::Ensure(content_.Get())
        ->SetAnchoredPosition({0, offset_ * ArtDivoVaruvUIPrefab::UnitPixels});
    if (back_)
        back_->SetColor(data_.CellType == 1 ? engine::ui::Color{1, 0.85f, 0.35f, 1}
                                            : engine::ui::Color{0.93f, 0.93f, 0.93f, 1});
}

bool ArtRankingItemUIPrefab::OnRewardClick() {
    return !data_.RewardInfo.empty();
}

bool ArtRankingItemUIPrefab::OnItemClick() {
    return !data_.TeamId.empty();
}

// Main popup.

void ArtDivoVaruvUIPrefab::Awake() {
    itemRealScrollTime = timing.itemScrollTime;
    if (scrollRenderer) {
        engine::GameObject* board = scrollRenderer->GetGameObject();
        if (!board->GetComponent<engine::ui::RectMask2D>()) board->AddComponent<engine::ui::RectMask2D>();
        areaHeight_ = engine::ui::RectTransform::Ensure(board)->SizeDelta().y / UnitPixels;
        auto* content = engine::ui::RectTransform::Create("Content", board);
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetSizeDelta({560, 0});
        content_ = engine::Ref<engine::GameObject>(content->GetGameObject());
        auto* overlay = engine::ui::RectTransform::Create("Self", board);
        overlay->SetAnchorMin({0.5f, 1});
        overlay->SetAnchorMax({0.5f, 1});
        overlay->SetSizeDelta({580, UnitPixels * ArtRankingItemUIPrefab::RowPitch});
        overlay_ = engine::Ref<ArtRankingItemUIPrefab>(
            overlay->GetGameObject()->AddComponent<ArtRankingItemUIPrefab>());
        overlay->GetGameObject()->SetActive(false);
    }
    if (ladderParent)
        for (std::size_t i = 0; i < SlotCount; ++i)
            slots_.emplace_back(Label(ladderParent->GetGameObject(), "Slot" + std::to_string(i), {90, 44},
                                      {(static_cast<float>(i) - 2) * 96, 0}, i == 2 ? 32 : 24));
    if (multiplyInfo) multiplyInfo->GetGameObject()->SetActive(false);
    if (hintText) hintText->GetGameObject()->SetActive(false);
    Gen::DivoVaruvUIPrefab::Awake();
}

void ArtDivoVaruvUIPrefab::SetMultiply(const Logic::Object& value) {
    const auto* data = As<Def::MultiplyData>(value);
    if (!data) return;
    const auto shown = ZurActivityDivoVaruv::MultiplySlots(*data, slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        slots_[i]->GetGameObject()->SetActive(shown[i].has_value());
        slots_[i]->SetText(shown[i] ? "x" + std::to_string(*shown[i]) : "");
    }
    curMultiplyText_ = "x" + std::to_string(data->CurMultiply);
}

std::vector<std::string> ArtDivoVaruvUIPrefab::SlotTexts() const {
    std::vector<std::string> texts;
    for (const auto& slot : slots_)
        texts.push_back(slot && slot->GetGameObject()->ActiveSelf() ? slot->GetText() : "");
    return texts;
}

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
    if (overlay_) overlay_->SetRankingData(*row);
}

void ArtDivoVaruvUIPrefab::SetDataItems(const Logic::Object& value) {
    const auto* list = As<Def::RankingList>(value);
    for (auto& row : rows_)
        if (row) engine::Object::Destroy(row->GetGameObject());
    rows_.clear();
    items_ = list ? *list : Def::RankingList{};
    if (!content_) return;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* rect = engine::ui::RectTransform::Create("Row" + std::to_string(i + 1), content_.Get());
        rect->SetSizeDelta({560, UnitPixels * ArtRankingItemUIPrefab::RowPitch});
        auto* row = rect->GetGameObject()->AddComponent<ArtRankingItemUIPrefab>();
        row->SetRankingData(items_[i]);
        rows_.emplace_back(row);
    }
    PlaceRows();
    // The player's fixed row is in view without a climb.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].CellType == 1)
            ScrollTo((static_cast<float>(i) + 1) * ArtRankingItemUIPrefab::RowPitch - areaHeight_ / 2);
}

float ArtDivoVaruvUIPrefab::MaxScroll() const {
    return std::max(0.0f, static_cast<float>(items_.size()) * ArtRankingItemUIPrefab::RowPitch - areaHeight_);
}

void ArtDivoVaruvUIPrefab::ScrollTo(float scroll) {
    scroll_ = std::clamp(scroll, 0.0f, MaxScroll());
    PlaceRows();
}

void ArtDivoVaruvUIPrefab::PlaceRows() {
    if (!content_) return;
    engine::ui::RectTransform::Ensure(content_.Get())->SetAnchoredPosition({0, scroll_ * UnitPixels});
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i])
            engine::ui::RectTransform::Ensure(rows_[i]->GetGameObject())
                ->SetAnchoredPosition(
                    {0, -(static_cast<float>(i) + 0.5f) * ArtRankingItemUIPrefab::RowPitch * UnitPixels});
}

void ArtDivoVaruvUIPrefab::Resize(float deltaUnits) {
    if (!scrollRenderer) return;
    auto* rect = engine::ui::RectTransform::Ensure(scrollRenderer->GetGameObject());
    const auto size = rect->SizeDelta();
    rect->SetSizeDelta({size.x, size.y + deltaUnits * UnitPixels});
    const auto at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + deltaUnits * UnitPixels / 2});
    areaHeight_ += deltaUnits;
    ScrollTo(scroll_);
}

bool ArtDivoVaruvUIPrefab::OnWillHasProgressSetActive(const ArtCore::ContextPtr&, const bool& value) {
    if (!value) Resize(HasProgressGrow);
    return true;
}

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
    Resize(-FinishShrink);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] && i != 2) slots_[i]->GetGameObject()->SetActive(false);
    return true;
}

void ArtDivoVaruvUIPrefab::ShowFirstFlowState(const bool& value) {
    if (!value || !hintText) return;
    hintText->GetGameObject()->SetActive(true);
    hintText->SetText(MultiplyHint(curMultiplyText_));
}

void ArtDivoVaruvUIPrefab::SetLastRankingData(const Logic::Object& value) {
    const auto* last = As<Def::RankingData>(value);
    if (!last) {
        if (overlay_) overlay_->GetGameObject()->SetActive(false);
        return;
    }
    if (!hasRankingData_ || last->Ranking == _rankingData.Ranking || !overlay_) return;
    const std::int32_t from = last->Ranking;
    const std::int32_t to = _rankingData.Ranking;
    ScrollTo((static_cast<float>(from) - 0.5f) * ArtRankingItemUIPrefab::RowPitch - areaHeight_ / 2);
    overlay_->GetGameObject()->SetActive(true);
    overlay_->SetCurrency(last->RewardData);
    overlay_->SetRanking(from);
    auto* rect = engine::ui::RectTransform::Ensure(overlay_->GetGameObject());
    rect->SetAnchoredPosition(
        {0, (scroll_ - (static_cast<float>(from) - 0.5f) * ArtRankingItemUIPrefab::RowPitch) * UnitPixels});
    StartRoutine(PlayListAnim(from, to));
}

void ArtDivoVaruvUIPrefab::ReadTimings() {
    auto* timings = GetGameObject()->GetComponent<ArtDivoVaruvClimbTimings>();
    if (!timings) return;
    timing = timings->timing;
}

float ArtDivoVaruvUIPrefab::RealScrollTime(int distance) const {
    return timing.itemScrollTime * timing.itemScrollTimeCurve.Evaluate(static_cast<float>(distance) / 20.0f);
}

float ArtDivoVaruvUIPrefab::GetNextRankDistanceDuration(int currentRank, int distanceRank) const {
    const float progress =
        distanceRank > 0 ? static_cast<float>(currentRank) / static_cast<float>(distanceRank) : 1.0f;
    return itemRealScrollTime * timing.tableItemScrollTimeScaleCurve.Evaluate(progress);
}

void ArtDivoVaruvUIPrefab::SetSelfRanking(std::int32_t ranking) {
    engine::Debug::Log("SelfRank: " + std::to_string(ranking));
    _rankingData.Ranking = ranking;
    if (overlay_) overlay_->SetRanking(ranking);
}

void ArtDivoVaruvUIPrefab::PlayItemDownScroll(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(rows_.size()) || !rows_[index]) return;
    engine::Ref<ArtDivoVaruvUIPrefab> self = this;
    rows_[index]->PlayAnimScrollDown(
        [self, index] {
            if (!self || index >= static_cast<std::int32_t>(self->items_.size())) return;
            self->items_[index].AnimState = false;
            if (self->rows_[index]) self->rows_[index]->SetRankingData(self->items_[index]);
        },
        itemRealScrollTime);
}

engine::Routine ArtDivoVaruvUIPrefab::PlayListAnim(std::int32_t lastRanking, std::int32_t selfRanking) {
    engine::Ref<ArtDivoVaruvUIPrefab> self = this;
    ReadTimings();
    inCellUpAniming = true;
    std::int32_t c = lastRanking;
    const std::int32_t a = selfRanking;
    engine::WaitSeconds start(timing.itemStartInterval);
    co_yield std::move(start);
    if (!self) co_return;
    engine::WaitSeconds show(timing.itemShowInterval);
    co_yield std::move(show);
    if (!self) co_return;
    SetSelfRanking(lastRanking);
    const std::int32_t d = c - a;
    itemRealScrollTime = RealScrollTime(d);
    float e = 0;
    float p = scroll_;
    bool overlayMoving = false;
    float overlayFrom = 0, overlayTo = 0, overlayTime = 0, overlayElapsed = 0;
    auto* overlayRect = overlay_ ? engine::ui::RectTransform::Ensure(overlay_->GetGameObject()) : nullptr;
    PlayItemDownScroll(c - 1);
    for (;;) {
        const float step = GetNextRankDistanceDuration(d + a - c, d);
        engine::Debug::Log("While Time " + std::to_string(e) + ", " + std::to_string(step) + ", " +
                           std::to_string(d + a - c) + " " + std::to_string(d));
        e = std::min(e, step);
        if (scroll_ <= 0 && !overlayMoving && overlayRect) {
            // The list is at its top: the overlay makes the rest of the way itself.
            overlayMoving = true;
            overlayFrom = overlayRect->AnchoredPosition().y;
            overlayTo = -(static_cast<float>(a) - 0.5f) * ArtRankingItemUIPrefab::RowPitch * UnitPixels;
            overlayTime = (step - e) + static_cast<float>(c - a) * step;
            overlayElapsed = 0;
        } else if (!overlayMoving) {
            ScrollTo(p - ArtRankingItemUIPrefab::RowPitch * (step > 0 ? e / step : 1));
        }
        if (overlayMoving && overlayRect) {
            const float share = overlayTime > 0 ? std::min(1.0f, overlayElapsed / overlayTime) : 1.0f;
            overlayRect->SetAnchoredPosition({0, overlayFrom + (overlayTo - overlayFrom) * share});
        }
        if (e < step) {
            co_yield engine::NextFrame;
            if (!self) co_return;
            e += static_cast<float>(engine::Time::DeltaTime());
            overlayElapsed += static_cast<float>(engine::Time::DeltaTime());
            continue;
        }
        c -= 1;
        // The row that took the player's old place hands its rank and prize over.
        if (c - 1 >= 0 && c - 1 < static_cast<std::int32_t>(items_.size())) {
            const auto& passed = items_[c];
            if (c < static_cast<std::int32_t>(rows_.size()) && rows_[c]) rows_[c]->ResetState();
            overlay_->SetCurrency(passed.AnimRewardData ? passed.AnimRewardData : passed.RewardData);
        }
        SetSelfRanking(std::max(1, c));
        PlayItemDownScroll(c - 1);
        p = scroll_;
        e = 0;
        if (c == a) {
            engine::WaitSeconds hide(timing.itemHideAnimTime);
            co_yield std::move(hide);
            break;
        }
        co_yield engine::NextFrame;
        if (!self) co_return;
        e = static_cast<float>(engine::Time::DeltaTime());
        overlayElapsed += static_cast<float>(engine::Time::DeltaTime());
    }
    if (!self) co_return;
    if (overlay_) overlay_->GetGameObject()->SetActive(false);
    if (a - 1 >= 0 && a - 1 < static_cast<std::int32_t>(items_.size())) {
        items_[a - 1].ShowState = true;
        if (rows_[a - 1]) rows_[a - 1]->SetRankingData(items_[a - 1]);
    }
    inCellUpAniming = false;
}

// Milestone row and popup.

void ArtDivoVaruvRewardItemPrefab::SetItemData(const Def::RewardItemData& data) {
    data_ = data;
}

std::string ArtDivoVaruvRewardItemPrefab::OnItemClick() {
    if (data_.State != Def::RewardItemData::StateLock) return {};
    if (!data_.BoxReward.empty())
        bubble_ = data_.BoxReward;
    else if (data_.RewardData && data_.RewardData->Type == 810)
        bubble_ = Text(DoubleBuffHintTextId,
                       "level reward for tournaments and events will be doubled for a limited time!");
    else
        bubble_ = Text(LockedHintTextId, "Collect more targets to unlock the stage and get this reward!");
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
    for (auto& row : rows_)
        if (row) engine::Object::Destroy(row->GetGameObject());
    rows_.clear();
    const auto* list = As<Def::RewardItemList>(value);
    if (!list || !rowsParent) return;
    const float top = (static_cast<float>(list->size()) - 1) * RowHeight / 2;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        auto* rect = engine::ui::RectTransform::Create("Milestone" + std::to_string(item.RewardLevel),
                                                       rowsParent->GetGameObject());
        rect->SetSizeDelta({520, RowHeight - 8});
        rect->SetAnchoredPosition({0, top - static_cast<float>(i) * RowHeight});
        auto* back = rect->GetGameObject()->AddComponent<engine::ui::Image>();
        const bool locked = item.State == Def::RewardItemData::StateLock;
        back->SetColor(item.State == Def::RewardItemData::StateComplete
                           ? engine::ui::Color{0.75f, 0.92f, 0.7f, 1}
                       : locked ? engine::ui::Color{0.8f, 0.8f, 0.8f, 1}
                                : engine::ui::Color{1, 0.85f, 0.4f, 1});
        back->SetRaycastTarget(true);
        std::string label = std::to_string(item.RewardLevel) + "   " + RewardText(item.RewardData);
        if (!item.State.empty()) label += "   " + item.State;
        Label(rect->GetGameObject(), "Label", {500, RowHeight - 8}, {0, 0}, 24)->SetText(label);
        auto* row = rect->GetGameObject()->AddComponent<ArtDivoVaruvRewardItemPrefab>();
        row->SetItemData(item);
        auto* button = rect->GetGameObject()->AddComponent<engine::ui::Button>();
        engine::Ref<ArtDivoVaruvRewardItemPrefab> tapped = row;
        button->onClick.Add([tapped] {
            if (tapped) tapped->OnItemClick();
        });
        rows_.emplace_back(row);
    }
}

void ArtDivoVaruvRewardUIPrefab::OnDidItemListSetDataItems(const ArtCore::ContextPtr&,
                                                           const Logic::Object& value) {
    scrolled_ = 0;
    const auto* list = As<Def::RewardItemList>(value);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].State == Def::RewardItemData::StateNext) {
            scrolled_ = static_cast<int>(i);
            return;
        }
}

// Rules and start popups.

void ArtDivoVaruvRuleUIPrefab::Awake() {
    Gen::DivoVaruvRuleUIPrefab::Awake();
    engine::Ref<ArtDivoVaruvRuleUIPrefab> self = this;
    introAnimEvent.finishAction = [self] {
        if (self && self->continueObj) self->continueObj->GetGameObject()->SetActive(true);
    };
}

void ArtDivoVaruvRuleUIPrefab::OnEnable() {
    Gen::DivoVaruvRuleUIPrefab::OnEnable();
    if (continueObj) continueObj->GetGameObject()->SetActive(false);
    elapsed_ = 0;
    introDone_ = false;
}

void ArtDivoVaruvRuleUIPrefab::Update() {
    if (introDone_) return;
    elapsed_ += static_cast<float>(engine::Time::DeltaTime());
    if (elapsed_ < introSeconds) return;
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
    Gen::DivoVaruvIconPrefab::Register<ArtDivoVaruvIconPrefab>();
    Gen::DivoVaruvUIPrefab::Register<ArtDivoVaruvUIPrefab>();
    Gen::DivoVaruvRewardUIPrefab::Register<ArtDivoVaruvRewardUIPrefab>();
    Gen::DivoVaruvRuleUIPrefab::Register<ArtDivoVaruvRuleUIPrefab>();
    Gen::DivoVaruvSignUpUIPrefab::Register<ArtDivoVaruvSignUpUIPrefab>();
}

}  // namespace ArtActivityDivoVaruv::Art
