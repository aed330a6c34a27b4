#include "cards/views/art_card_views.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/waits.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_anchor_view.h"

namespace ArtCardCollection::Art {

using Def::CardBookRowItemUiData;
using Def::CardBookUiData;
using Def::CardItemUiData;
using Def::CardPackUiData;
using engine::ui::Vector2;

namespace {

constexpr float kStandardWidth = 11.7f;

float LayoutHeight() {
    return Infrastructure::Layout::LayoutControl::GetLayoutY(kStandardWidth);
}

void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (auto& object : objects)
        if (object) engine::Object::Destroy(object.Get());
    objects.clear();
}

void PlaceAt(engine::GameObject* object, Vector2 at) {
    if (auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(at);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

void ShowBar(engine::ui::Image* fill, engine::ui::Text* label, float progress, std::int32_t max) {
    const float part = max > 0 ? std::clamp(progress / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (fill)
        if (auto* rect = fill->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({part, 1});
            rect->SetSizeDelta({0, 0});
        }
    if (label) label->SetText(std::to_string(static_cast<int>(progress + 0.5f)) + "/" + std::to_string(max));
}

// ---- ArtCardBookListPrefab

void ArtCardBookListPrefab::Awake() {
    // Blue stars of a pack opened from the tab fly to the bar.
    if (clickProgressButton)
        clickProgressButton->GetGameObject()->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(ArtConst::ArtAnchorType::CardBookListTopProgressView));
    Gen::CardBookListPrefab::Awake();
}

void ArtCardBookListPrefab::SetDataItemsNoReload(const Logic::Object& value) {
    DestroyAll(rows_);
    const auto* rows = value.As<std::vector<CardBookRowItemUiData>>();
    if (!rows || !books) return;
    engine::Ref<ArtCardBookListPrefab> self(this);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto* row = engine::ui::RectTransform::Create("Row" + std::to_string(i), books->GetGameObject());
        row->SetSizeDelta({2 * ColumnX + 180, RowHeight});
        const auto& record = (*rows)[i];
        for (const auto& [book, x] :
             {std::pair{record.LeftItem, -ColumnX}, std::pair{record.RightItem, ColumnX}}) {
            auto* cell = View::MakeBookCell(row->GetGameObject(), {x, 0}, {170, RowHeight - 10});
            cell->onClick = [self](const CardBookUiData& tapped) {
                if (self) self->Tap(tapped);
            };
            // A row of one book hides its right book.
            if (book)
                cell->SetItemData(*book);
            else
                cell->GetGameObject()->SetActive(false);
        }
        rows_.emplace_back(row->GetGameObject());
    }
    ScrollToIndexImmediate(std::max(scrolledRow_, 0));
}

void ArtCardBookListPrefab::UpdateCardBookItem(const Logic::Object& value) {
    const auto* book = value.As<CardBookUiData>();
    auto data = Data();
    if (!book || !data) return;
    const Logic::Object items = data->Get(Def::ICardBookListPrefab::Items.Keys());
    if (auto* rows = items.As<std::vector<CardBookRowItemUiData>>()) {
        for (auto& row : *rows) {
            if (row.LeftItem && row.LeftItem->CardBookId == book->CardBookId) {
                row.LeftItem = std::make_shared<CardBookUiData>(*book);
                break;
            }
            if (row.RightItem && row.RightItem->CardBookId == book->CardBookId) {
                row.RightItem = std::make_shared<CardBookUiData>(*book);
                break;
            }
        }
    }
    for (auto* cell : Books())
        if (cell->GetGameObject()->ActiveInHierarchy() && cell->Book().CardBookId == book->CardBookId) {
            cell->SetItemData(*book);
            break;
        }
}

void ArtCardBookListPrefab::SetProgressData(const Logic::Object& value) {
    const auto* bar = value.As<ArtView::ProgressParam>();
    if (!bar) return;
    // A full bar still moving reports its end before the next one starts: the logic blocked
    // touches for it. Any other bar simply gives way.
    if (barMoving_) {
        StopRoutine(barRoutine_);
        if (bar_.AnimEndProgress >= bar_.MaxProgress && bar_.AnimEndProgress != bar_.StartProgress) EndBar();
        barMoving_ = false;
    }
    bar_ = *bar;
    if (!IsActiveAndEnabled()) {
        ShowBar(starFill.Get(), starText.Get(), static_cast<float>(bar->AnimEndProgress), bar->MaxProgress);
        StarProgressEnd();
        return;
    }
    barMoving_ = true;
    barRoutine_ = StartRoutine(MoveBar(engine::Ref<ArtCardBookListPrefab>(this), *bar));
}

engine::Routine ArtCardBookListPrefab::MoveBar(engine::Ref<ArtCardBookListPrefab> self,
                                               ArtView::ProgressParam bar) {
    constexpr int steps = 10;
    for (int i = 0; i <= steps && self; ++i) {
        const float t = static_cast<float>(i) / steps;
        ShowBar(self->starFill.Get(), self->starText.Get(),
                static_cast<float>(bar.StartProgress) + (bar.AnimEndProgress - bar.StartProgress) * t,
                bar.MaxProgress);
        if (i < steps) co_yield engine::WaitSeconds(BarSeconds / steps);
    }
    if (self) self->EndBar();
}

void ArtCardBookListPrefab::EndBar() {
    if (!barMoving_) return;
    barMoving_ = false;
    StarProgressEnd();
}

void ArtCardBookListPrefab::OnDisable() {
    // A bar stopped halfway still ends: nothing may wait on it.
    if (barMoving_) {
        StopRoutine(barRoutine_);
        ShowBar(starFill.Get(), starText.Get(), static_cast<float>(bar_.AnimEndProgress), bar_.MaxProgress);
        EndBar();
    }
    Gen::CardBookListPrefab::OnDisable();
}

void ArtCardBookListPrefab::ScrollToIndexImmediate(const std::int32_t& value) {
    // Three rows fit; the scrolled row comes first unless the last rows are already shown.
    constexpr int shown = 3;
    const int count = static_cast<int>(rows_.size());
    scrolledRow_ = value;
    const int first = std::clamp(value, 0, std::max(count - shown, 0));
    auto* area = books ? books->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    const float top = (area ? area->SizeDelta().y / 2 : 0) - RowHeight / 2;
    for (int i = 0; i < count; ++i) {
        if (!rows_[static_cast<std::size_t>(i)]) continue;
        auto* row = rows_[static_cast<std::size_t>(i)].Get();
        row->SetActive(i >= first && i < first + shown);
        PlaceAt(row, {0, top - RowHeight * static_cast<float>(i - first)});
    }
}

std::vector<View::ArtCardBookCell*> ArtCardBookListPrefab::Books() const {
    std::vector<View::ArtCardBookCell*> out;
    for (const auto& row : rows_)
        if (row && !row->DestroyPending())
            for (auto* cell : row->GetComponentsInChildren<View::ArtCardBookCell>(true)) out.push_back(cell);
    return out;
}

void ArtCardBookListPrefab::Tap(const CardBookUiData& book) {
    auto data = Data();
    if (!data || IsDestroyed()) return;
    Def::ICardBookListPrefab::ActionOnClickCardBook.Set(ContextOr("ArtCardBookViewPrefab.OnCardBookClick"),
                                                        *data, Logic::Object::Make<CardBookUiData>(book));
}

// ---- ArtCardListUIPrefab

void ArtCardListUIPrefab::Awake() {
    MakeSlots();
    Gen::CardListUIPrefab::Awake();
}

void ArtCardListUIPrefab::Start() {
    Gen::CardListUIPrefab::Start();
    if (auto* rect = GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        const float scale = View::ShortScreenScale(LayoutHeight());
        if (scale < 1) rect->localScale = engine::Vector3{scale, scale, 1};
    }
}

void ArtCardListUIPrefab::MakeSlots() {
    if (!slots_.empty() || !slots) return;
    engine::Ref<ArtCardListUIPrefab> self(this);
    for (int i = 0; i < SlotCount; ++i) {
        const Vector2 at{static_cast<float>(i % 3 - 1) * 195, static_cast<float>(1 - i / 3) * 260};
        auto* face = View::MakeCardFace(slots->GetGameObject(), at, {170, 240});
        face->onClick = [self](const CardItemUiData& card) {
            if (self) self->OnAction("actionOnClickCardItem?id=" + std::to_string(card.CardId));
        };
        face->SetNoneState();
        slots_.emplace_back(face);
    }
}

void ArtCardListUIPrefab::BindBookData(const Logic::Object& value) {
    const auto* book = value.As<CardBookUiData>();
    if (!book) return;
    if (bookName) bookName->SetText(book->CardBookName);
    if (bookProgress)
        bookProgress->SetText(std::to_string(book->ProgressParam.AnimEndProgress) + "/" +
                              std::to_string(book->ProgressParam.MaxProgress));
    if (bookReward) bookReward->SetText(book->RewardText);
    if (completeFlag)
        completeFlag->GetGameObject()->SetActive(book->CardBookState ==
                                                 CardBookUiData::CardBookStateCompleted);
}

void ArtCardListUIPrefab::BindListData(const Logic::Object& value) {
    MakeSlots();
    const auto* cards = value.As<std::vector<CardItemUiData>>();
    const std::size_t n = cards ? std::min(cards->size(), slots_.size()) : 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        if (i < n)
            slots_[i]->BindItem((*cards)[i]);
        else
            slots_[i]->SetNoneState();
    }
}

std::vector<View::ArtCardFace*> ArtCardListUIPrefab::Slots() {
    std::vector<View::ArtCardFace*> out;
    for (auto& slot : slots_)
        if (slot) out.push_back(slot.Get());
    return out;
}

// ---- ArtOneCardPopupPrefab

void ArtOneCardPopupPrefab::Awake() {
    if (face && !face_) face_ = View::MakeCardFace(face->GetGameObject(), {0, 0}, {340, 480});
    if (closeButton) {
        engine::Ref<ArtOneCardPopupPrefab> self(this);
        closeButton->onClick.Add([self] {
            if (self) self->OnClose();
        });
    }
    Gen::OneCardPopupPrefab::Awake();
}

void ArtOneCardPopupPrefab::BindData(const Logic::Object& value) {
    if (const auto* card = value.As<CardItemUiData>(); card && face_) face_->BindItem(*card);
}

// ---- ArtCardPackViewPrefab

void ArtCardPackViewPrefab::Awake() {
    packGrid = View::ScaledForScreen(packGrid, LayoutHeight());
    if (screen) {
        engine::Ref<ArtCardPackViewPrefab> self(this);
        screen->onClick.Add([self] {
            if (!self) return;
            if (self->state_ == State::Revealing)
                self->OnClickForSkip();
            else
                self->OnClickForCollect();
        });
    }
    if (tapLabel) tapLabel->GetGameObject()->SetActive(false);
    Gen::CardPackViewPrefab::Awake();
}

void ArtCardPackViewPrefab::Start() {
    Gen::CardPackViewPrefab::Start();
    if (!grid) return;
    if (auto* rect = grid->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        const float scale = View::ShortScreenScale(LayoutHeight());
        if (scale < 1) rect->localScale = engine::Vector3{scale, scale, 1};
    }
}

void ArtCardPackViewPrefab::OnDisable() {
    ClearAll();
    Gen::CardPackViewPrefab::OnDisable();
}

void ArtCardPackViewPrefab::SetCardList(const Logic::Object& value) {
    const auto* pack = value.As<CardPackUiData>();
    if (!pack) return;
    StopSequences();
    ClearAll();
    cards_.assign(pack->CardItems.begin(),
                  pack->CardItems.begin() + std::min<std::size_t>(pack->CardItems.size(), 9));
    state_ = State::Revealing;
    if (IsActiveAndEnabled())
        running_.push_back(StartRoutine(StartSequence(engine::Ref<ArtCardPackViewPrefab>(this))));
}

Vector2 ArtCardPackViewPrefab::TargetOf(std::int32_t anchorType, Vector2 fallback) const {
    auto* anchor = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(
        static_cast<ArtConst::ArtAnchorType>(anchorType));
    auto* anchorRect = anchor ? anchor->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* gridRect = grid ? grid->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!anchorRect || !gridRect) return fallback;
    return gridRect->InverseTransformPoint(anchorRect->TransformPoint({0, 0}));
}

void ArtCardPackViewPrefab::SetCardEndPos(const std::int32_t& value) {
    cardTarget_ = TargetOf(value, cardTarget_);
}

void ArtCardPackViewPrefab::SetStarEndPos(const std::int32_t& value) {
    starTarget_ = TargetOf(value, starTarget_);
}

Vector2 ArtCardPackViewPrefab::Place(std::size_t i) const {
    const auto place =
        View::GetCardWaitPosition(static_cast<int>(i) + 1, static_cast<int>(cards_.size()), packGrid);
    return {place.x, place.y};
}

engine::GameObject* ArtCardPackViewPrefab::MakeCard(std::size_t i, Vector2 at) {
    if (!grid) return nullptr;
    auto* face = View::MakeCardFace(grid->GetGameObject(), at, {180, 250});
    face->BindItem(cards_[i]);
    // Taps go to the whole popup: skip or collect.
    if (auto* back = face->GetGameObject()->GetComponent<engine::ui::Image>()) back->SetRaycastTarget(false);
    cardObjects_.emplace_back(face->GetGameObject());
    return face->GetGameObject();
}

std::vector<engine::GameObject*> ArtCardPackViewPrefab::CardObjects() const {
    std::vector<engine::GameObject*> out;
    for (const auto& card : cardObjects_)
        if (card && !card->DestroyPending()) out.push_back(card.Get());
    return out;
}

void ArtCardPackViewPrefab::StopSequences() {
    for (const auto& handle : running_) StopRoutine(handle);
    running_.clear();
}

void ArtCardPackViewPrefab::ClearAll() {
    DestroyAll(cardObjects_);
    risen_ = 0;
    landed_ = 0;
    flown_.clear();
}

engine::Routine ArtCardPackViewPrefab::StartSequence(engine::Ref<ArtCardPackViewPrefab> self) {
    if (self->packParts) self->packParts->GetGameObject()->SetActive(true);
    co_yield engine::WaitSeconds(PackShowSeconds);
    co_yield engine::WaitSeconds(PackOpenSeconds);
    if (!self) co_return;
    for (std::size_t i = 0; i < self->cards_.size(); ++i) {
        const Vector2 to = self->Place(i);
        // The rise clips start below their place, shifted towards the side they come from.
        const float unit = self->packGrid.dirY / 4.66f;
        Vector2 from{to.x, to.y - 18.35f * unit};
        switch (View::RiseSideOf(to.x, self->packGrid.dirX)) {
            case View::RiseSide::Left:
                from.x += 3.38f * unit;
                break;
            case View::RiseSide::Right:
                from.x -= 3.32f * unit;
                break;
            case View::RiseSide::Mid:
                break;
        }
        engine::GameObject* card = self->MakeCard(i, from);
        self->running_.push_back(self->StartRoutine(Rise(self, engine::Ref<engine::GameObject>(card), to)));
        co_yield engine::WaitSeconds(NextDelayStart);
        if (!self) co_return;
    }
    if (self->packParts) self->packParts->GetGameObject()->SetActive(false);
    while (self && self->risen_ < static_cast<int>(self->cards_.size())) co_yield engine::WaitSeconds(0.1);
    if (!self) co_return;
    co_yield ChangeStep(self);
}

engine::Routine ArtCardPackViewPrefab::Rise(engine::Ref<ArtCardPackViewPrefab> self,
                                            engine::Ref<engine::GameObject> card, Vector2 to) {
    auto* rect = card ? card->GetComponent<engine::ui::RectTransform>() : nullptr;
    const Vector2 from = rect ? rect->AnchoredPosition() : to;
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        co_yield engine::WaitSeconds(RiseSeconds / steps);
        if (!self || !card) co_return;
        PlaceAt(card.Get(), Lerp(from, to, static_cast<float>(i) / steps));
    }
    ++self->risen_;
}

engine::Routine ArtCardPackViewPrefab::ChangeStep(engine::Ref<ArtCardPackViewPrefab> self) {
    self->state_ = State::Changing;
    if (self->tapLabel) self->tapLabel->GetGameObject()->SetActive(true);
    co_yield engine::WaitSeconds(View::ChangeWaitSeconds(self->cards_));
    if (self) self->state_ = State::Ready;
}

void ArtCardPackViewPrefab::OnClickForSkip() {
    if (state_ != State::Revealing) return;
    StopSequences();
    DestroyAll(cardObjects_);
    if (packParts) packParts->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < cards_.size(); ++i) MakeCard(i, Place(i));
    risen_ = static_cast<int>(cards_.size());
    running_.push_back(StartRoutine(ChangeStep(engine::Ref<ArtCardPackViewPrefab>(this))));
}

void ArtCardPackViewPrefab::OnClickForCollect() {
    if (state_ != State::Ready) return;
    state_ = State::Collecting;
    running_.push_back(StartRoutine(EndSequence(engine::Ref<ArtCardPackViewPrefab>(this))));
}

engine::Routine ArtCardPackViewPrefab::EndSequence(engine::Ref<ArtCardPackViewPrefab> self) {
    if (self->tapLabel) self->tapLabel->GetGameObject()->SetActive(false);
    const auto cards = self->CardObjects();
    for (std::size_t i = 0; i < cards.size() && i < self->cards_.size(); ++i) {
        const auto& card = self->cards_[i];
        // New cards and cards not owned go to their book; duplicates become blue stars.
        const bool star = card.CardHaveGot && !card.CardIsNew;
        self->flown_.push_back(star);
        self->running_.push_back(self->StartRoutine(Fly(self, engine::Ref<engine::GameObject>(cards[i]),
                                                        star ? self->starTarget_ : self->cardTarget_, star)));
        co_yield engine::WaitSeconds(NextDelayEnd);
        if (!self) co_return;
    }
    while (self && self->landed_ < static_cast<int>(self->flown_.size())) co_yield engine::WaitSeconds(0.1);
    if (!self) co_return;
    co_yield engine::WaitSeconds(1.0);
    if (!self) co_return;
    self->OnClose();
    self->FlyCardItemEnd();
}

engine::Routine ArtCardPackViewPrefab::Fly(engine::Ref<ArtCardPackViewPrefab> self,
                                           engine::Ref<engine::GameObject> card, Vector2 to, bool star) {
    auto* rect = card ? card->GetComponent<engine::ui::RectTransform>() : nullptr;
    const Vector2 from = rect ? rect->AnchoredPosition() : to;
    // A duplicate shrinks to a star on its way.
    if (star && rect) rect->localScale = engine::Vector3{0.4f, 0.4f, 1};
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        co_yield engine::WaitSeconds(FlySeconds / steps);
        if (!self) co_return;
        if (card) PlaceAt(card.Get(), Lerp(from, to, static_cast<float>(i) / steps));
    }
    if (card) card->SetActive(false);
    ++self->landed_;
}

// ---- ArtCardStarConversionPrefab

void ArtCardStarConversionPrefab::SetProgressData(const Logic::Object& value) {
    if (const auto* bar = value.As<ArtView::ProgressParam>())
        ShowBar(starFill.Get(), starText.Get(), static_cast<float>(bar->AnimEndProgress), bar->MaxProgress);
}

void ArtCardStarConversionPrefab::Awake() {
    engine::Ref<ArtCardStarConversionPrefab> self(this);
    onClickCloseButton.Add([self](const auto&, const auto&) {
        if (self) self->OnClose();
    });
    Gen::CardStarConversionPrefab::Awake();
}

// ---- ArtCardCollectionIntroPrefab

void ArtCardCollectionIntroPrefab::Awake() {
    engine::Ref<ArtCardCollectionIntroPrefab> self(this);
    onTapToClaim.Add([self](const auto&, const auto&) {
        if (self) self->OnClose();
    });
    Gen::CardCollectionIntroPrefab::Awake();
}

void RegisterCardViews() {
    Gen::CardBookListPrefab::Register<ArtCardBookListPrefab>();
    Gen::CardListUIPrefab::Register<ArtCardListUIPrefab>();
    Gen::OneCardPopupPrefab::Register<ArtOneCardPopupPrefab>();
    Gen::CardPackViewPrefab::Register<ArtCardPackViewPrefab>();
    Gen::CardStarConversionPrefab::Register<ArtCardStarConversionPrefab>();
    Gen::CardCollectionIntroPrefab::Register<ArtCardCollectionIntroPrefab>();
}

}  // namespace ArtCardCollection::Art
