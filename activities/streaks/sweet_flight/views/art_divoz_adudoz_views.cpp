#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/platform/date_time_utils.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ArtDivozAdudoz::Art {

namespace {

using Def::SFItem;
using Def::SFItemData;

constexpr float RowHeight = 58;

std::string TimeText(std::int64_t seconds) {
    if (seconds > 86399)
        return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h";
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string StepText(const SFItemData& item) {
    std::string text = item.Index == 0 ? std::string("\u2605") : std::to_string(item.Index);
    if (item.Type == 1) text += "  " + item.Reward + "  " + item.RewardStatus;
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

}  // namespace

void ArtDivozAdudozUIPrefab::SetDataItems(const Logic::Object& value) {
    const auto* list = value.As<Def::SFItemList>();
    items_ = list ? *list : Def::SFItemList{};
    Redraw();
}

void ArtDivozAdudozUIPrefab::SetDataItem(const Logic::Object& value) {
    const auto* item = value.As<SFItem>();
    if (!item || !*item) return;
    for (auto& row : items_)
        if (row->Index == (*item)->Index) row = *item;
    Redraw();
}

void ArtDivozAdudozUIPrefab::SetTopTaskItem(const Logic::Object& value) {
    const auto* item = value.As<SFItem>();
    top_ = item ? *item : nullptr;
    DrawTop();
}

void ArtDivozAdudozUIPrefab::SetArrowIndex(const std::int32_t& row) {
    arrow_ = row;
    Redraw();
}

void ArtDivozAdudozUIPrefab::AnimToIndex(const std::int32_t& row) {
    auto data = Data();
    const std::int32_t start = data ? Scheme().currentIndex.As(*data) : arrow_;
    if (row == start) return;
    // The move starts once the rows are drawn, as after the pause before any move.
    pendingArrow_ = row;
}

void ArtDivozAdudozUIPrefab::MoveArrow(std::int32_t row) {
    const std::int32_t start = arrow_;
    // The steps the marker passes on its way up may now be claimed.
    if (row < start)
        for (std::int32_t at = std::max(row, 0); at <= start && at < static_cast<std::int32_t>(items_.size());
             ++at)
            items_[at]->CanShowAvailableStatus = true;
    if (row < 0 && top_) top_->CanShowAvailableStatus = true;
    arrow_ = row;
    // Written without a notice: the marker binding does not run again.
    if (auto data = Data()) Scheme().currentIndex.Set(*data, Logic::Object(row));
    Redraw();
    DrawTop();
}

void ArtDivozAdudozUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    if (seconds < 0) return;
    endMs_ = QxFramework::DateTimeUtils::GetUtcNowTimeStamp() + std::int64_t{seconds} * 1000;
    Update();
}

void ArtDivozAdudozUIPrefab::Update() {
    if (pendingArrow_ && !items_.empty()) MoveArrow(*std::exchange(pendingArrow_, std::nullopt));
    if (!endMs_ || !countdownText) return;
    const std::int64_t left =
        std::max<std::int64_t>(0, *endMs_ - QxFramework::DateTimeUtils::GetUtcNowTimeStamp());
    countdownText->SetText(TimeText(left / 1000));
}

void ArtDivozAdudozUIPrefab::PressClaim(const SFItem& item) {
    auto data = Data();
    if (!data || !item || !item->Claimable()) return;
    ActionOnSFItemClaim.Set(nullptr, *data, Logic::Object::Make<SFItem>(item));
}

std::vector<std::int32_t> ArtDivozAdudozUIPrefab::ClaimButtons() const {
    std::vector<std::int32_t> shown = claimButtons_;
    if (topClaim && topClaim->GetGameObject()->ActiveSelf() && top_) shown.push_back(top_->Index);
    return shown;
}

void ArtDivozAdudozUIPrefab::Redraw() {
    for (auto& row : drawn_)
        if (row) engine::Object::Destroy(row.Get());
    drawn_.clear();
    claimButtons_.clear();
    if (!rowsParent) return;
    engine::GameObject* parent = rowsParent->GetGameObject();
    const auto count = static_cast<std::int32_t>(items_.size());
    const std::int32_t first =
        std::clamp(std::max(arrow_, 0) - ShownRows / 2, 0, std::max(0, count - ShownRows));
    for (std::int32_t at = first; at < std::min(count, first + ShownRows); ++at) {
        const SFItem item = items_[at];
        auto* rect = engine::ui::RectTransform::Create("Row" + std::to_string(item->Index), parent);
        rect->SetSizeDelta({540, RowHeight - 6});
        rect->SetAnchoredPosition({0, (ShownRows / 2.0f - (at - first) - 0.5f) * RowHeight});
        auto* back = rect->GetGameObject()->AddComponent<engine::ui::Image>();
        const bool finished = item->Status == SFItemData::StatusFinished;
        back->SetColor(at == arrow_ ? engine::ui::Color{1, 0.85f, 0.3f, 1}
                       : finished   ? engine::ui::Color{0.8f, 0.95f, 0.7f, 1}
                                    : engine::ui::Color{0.9f, 0.9f, 0.9f, 1});
        back->SetRaycastTarget(false);
        Label(rect->GetGameObject(), "Label", {380, RowHeight - 6}, {-70, 0}, 24)->SetText(StepText(*item));
        if (item->Claimable() && item->CanShowAvailableStatus) {
            auto* button = engine::ui::RectTransform::Create("Claim", rect->GetGameObject());
            button->SetSizeDelta({130, RowHeight - 14});
            button->SetAnchoredPosition({190, 0});
            button->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0.3f, 0.7f, 0.3f, 1});
            auto* press = button->GetGameObject()->AddComponent<engine::ui::Button>();
            Label(button->GetGameObject(), "Label", {130, RowHeight - 14}, {0, 0}, 24)->SetText("Claim");
            engine::Ref<ArtDivozAdudozUIPrefab> self = this;
            press->onClick.Add([self, item] {
                if (self) self->PressClaim(item);
            });
            claimButtons_.push_back(item->Index);
        }
        drawn_.emplace_back(rect->GetGameObject());
    }
}

void ArtDivozAdudozUIPrefab::DrawTop() {
    if (topText) topText->SetText(top_ ? StepText(*top_) : "");
    const bool claim = top_ && top_->Claimable() && top_->CanShowAvailableStatus;
    if (!topClaim) return;
    topClaim->GetGameObject()->SetActive(claim);
    if (topWired_) return;
    topWired_ = true;
    engine::Ref<ArtDivozAdudozUIPrefab> self = this;
    topClaim->onClick.Add([self] {
        if (self) self->PressClaim(self->top_);
    });
}

void ArtDivozAdudozIntroPopupPrefab::Awake() {
    Gen::DivozAdudozIntroPopupPrefab::Awake();
    engine::Ref<ArtDivozAdudozIntroPopupPrefab> self = this;
    onOkClick.Add([self](auto&&...) {
        if (self) self->OnClose();
    });
}

void ArtDivozAdudozIntroPopupPrefab::SetIntroData(const Logic::Object& value) {
    const auto* intro = value.As<Def::SFIntroData>();
    if (!intro) return;
    const std::pair<engine::Ref<engine::ui::Text>*, const std::string*> texts[] = {
        {&titleSetText, &intro->Title},
        {&firstContentSetText, &intro->FirstContent},
        {&secondContentSetText, &intro->SecondContent},
        {&thirdContentSetText, &intro->ThirdContent},
        {&subTitleSetText, &intro->SubTitle},
        {&buttonTitleSetText, &intro->ButtonTitle}};
    for (const auto& [target, text] : texts)
        if (*target) (*target)->SetText(*text);
}

void RegisterDivozAdudozViews() {
    Gen::DivozAdudozUIPrefab::Register<ArtDivozAdudozUIPrefab>();
    Gen::DivozAdudozIntroPopupPrefab::Register<ArtDivozAdudozIntroPopupPrefab>();
}

}  // namespace ArtDivozAdudoz::Art

namespace ArtDivozAdudoz::Open {

engine::Routine DivozAdudozUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                              MainResult callback, std::string path) {
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtDivozAdudozUIPrefab>(
        std::move(openContext), std::move(path), std::move(data), std::move(callback), nullptr, {}, true);
    co_yield std::move(open);
}

engine::Routine DivozAdudozIntroUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                                   IntroResult callback) {
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtDivozAdudozIntroPopupPrefab>(
        std::move(openContext), Art::IntroViewPath, std::move(data), std::move(callback), nullptr, {}, true);
    co_yield std::move(open);
}

}  // namespace ArtDivozAdudoz::Open
