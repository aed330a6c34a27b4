/*
 * Drives the card collection pages: the book list with its blue star bar, a book's cards, the
 * single card popup, pack opening, star conversion and the intro. Data arrives as Logic::Object
 * values through setters that read the type they expect, while taps and finished animations go
 * back through calls such as OnClose and StarProgressEnd. Overrides of Awake, Start and OnDisable
 * also call the generated base. Click handlers and the bar routine hold an engine::Ref to their
 * page and test it before use, since the page may be destroyed before they run.
 */
#include "cards/views/art_card_views.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/waits.h"
#include "home/currency/currency_components.h"
#include "ui_binding/views/act_type.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtCardCollection::Art {

using Def::CardBookRowItemUiData;
using Def::CardBookUiData;
using Def::CardItemUiData;
using Def::CardPackUiData;
using engine::ui::Vector2;

namespace {

constexpr float kStandardWidth = 11.7f;

// The background stretch and the short-screen scale both start from this height, so they judge the
// screen by the same measure.
float LayoutHeight() {
    return Infrastructure::Layout::LayoutControl::GetLayoutY(kStandardWidth);
}

void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (auto& object : objects)
        if (object) engine::Object::Destroy(object.Get());
    // Emptying the list matters as much as the destroying: callers refill it at once, and its
    // indices must match the new rows.
    objects.clear();
}

void PlaceAt(engine::GameObject* object, Vector2 at) {
    if (auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(at);
}

// Short screens shrink the whole view alike; taller ones leave it alone.
void ScaleToShortScreen(engine::GameObject* object) {
    auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    const float scale = View::ShortScreenScale(LayoutHeight());
    if (rect && scale < 1) rect->localScale = engine::Vector3{scale, scale, 1};
}

}  // namespace

// Draws a bar as a share of its parent's width and writes its label. Only the fill is limited: 70
// of 50 gives a full bar labelled "70/50". A max of 0 or less gives an empty bar instead of a
// division by zero.
void ShowBar(engine::ui::Image* fill, engine::ui::Text* label, float progress, std::int32_t max) {
    const float part = max > 0 ? std::clamp(progress / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (fill)
        if (auto* rect = fill->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            // With a size delta of zero the rect spans exactly its anchors, so 25 of 50 puts the
            // right anchor at 0.5 and fills half the parent at any width.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({part, 1});
            rect->SetSizeDelta({0, 0});
        }
    // Adding 0.5 before the cast rounds to the nearest whole number for progress from 0 up: 12.6
    // shows as 13, 12.4 as 12.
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

void ArtCardBookListPrefab::Start() {
    // A taller screen stretches the background in height only; the page itself keeps its scale.
    if (bgSprite)
        if (auto* rect = bgSprite->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            const float y = View::BookListBackgroundScaleY(LayoutHeight());
            if (y != 1) rect->localScale = engine::Vector3{1, y, 1};
        }
    Gen::CardBookListPrefab::Start();
}

void ArtCardBookListPrefab::SetDataItemsNoReload(const Logic::Object& value) {
    // The old rows go before the value is checked, so a value that is not a row list leaves the
    // page without rows.
    DestroyAll(rows_);
    const auto* rows = value.As<std::vector<CardBookRowItemUiData>>();
    if (!rows || !books) return;
    auto* page = Logic::Ui::UiLogic::GetUiLogic(GetGameObject());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        engine::GameObject* made = nullptr;
        // A row that cannot be made must not throw out of the setter: the error is logged, and the
        // null check below ends the loop.
        try {
            made = ArtCore::ObjectTemplate::InstantiateFromCatalog(ArtCardBookRowItemPrefab::Address,
                                                                   books->GetGameObject());
        } catch (...) {
            engine::Debug::LogError(std::string("book row not made: ") +
                                    engine::ExceptionMessage(std::current_exception()));
        }
        auto* row = made ? made->GetComponent<ArtCardBookRowItemPrefab>() : nullptr;
        if (!row) {
            if (made) engine::Object::Destroy(made);
            // Stopping here instead of skipping keeps rows_[i] matched to the data at i, which
            // scrolling relies on.
            break;
        }
        made->SetName("Row" + std::to_string(i));
        rows_.emplace_back(made);
        // Its books tell this page of taps.
        for (auto* book : made->GetComponentsInChildren<ArtCardBookViewPrefab>(true))
            book->rootUiLogic = engine::Ref<Logic::Ui::UiLogic>(page);
        auto data = row->Data();
        // The row is already in rows_ by now, so one without data still keeps its place in the
        // order.
        if (!data) continue;
        auto ctx = page ? page->NewContext("ArtCardBookListPrefab.SetDataItemsNoReload") : nullptr;
        const auto& record = (*rows)[i];
        row->Scheme().type.Set(ctx, *data, Logic::Object(record.Type));
        row->Scheme().index.Set(ctx, *data, Logic::Object(record.Index));
        row->Scheme().item.Set(ctx, *data, Logic::Object::Make<CardBookRowItemUiData>(record));
    }
    // New rows need placing, and this returns the list to the row last asked for. A negative one
    // counts as the first.
    ScrollToIndexImmediate(std::max(scrolledRow_, 0));
}

// Replaces one book without remaking its row: first its record in the page's item list, then the
// active view that shows it.
void ArtCardBookListPrefab::UpdateCardBookItem(const Logic::Object& value) {
    const auto* book = value.As<CardBookUiData>();
    auto data = Data();
    if (!book || !data) return;
    const Logic::Object items = data->Get(Def::ICardBookListPrefab::Items.Keys());
    if (auto* rows = items.As<std::vector<CardBookRowItemUiData>>()) {
        for (auto& row : *rows) {
            if (row.LeftItem && row.LeftItem->CardBookId == book->CardBookId) {
                // A new record is made instead of writing into the old one, so another holder of
                // the old pointer sees no change.
                row.LeftItem = std::make_shared<CardBookUiData>(*book);
                break;
            }
            if (row.RightItem && row.RightItem->CardBookId == book->CardBookId) {
                row.RightItem = std::make_shared<CardBookUiData>(*book);
                break;
            }
        }
    }
    for (auto* view : Books())
        if (view->GetGameObject()->ActiveInHierarchy() && view->Book().CardBookId == book->CardBookId) {
            view->SetItemData(value);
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
        // bar_ still describes the interrupted bar here. Going from 30 to 50 of 50 it reports its
        // end now; going from 10 to 30 of 50 it is dropped without a report.
        if (bar_.AnimEndProgress >= bar_.MaxProgress && bar_.AnimEndProgress != bar_.StartProgress) EndBar();
        barMoving_ = false;
    }
    bar_ = *bar;
    // With the page inactive no routine is started: the final value is drawn and the end reported
    // at once, so the logic still gets its answer.
    if (!IsActiveAndEnabled()) {
        ShowBar(starFill.Get(), starText.Get(), static_cast<float>(bar->AnimEndProgress), bar->MaxProgress);
        StarProgressEnd();
        return;
    }
    // Raised before the routine starts, because EndBar reports nothing while the flag is down.
    barMoving_ = true;
    barRoutine_ = StartRoutine(MoveBar(engine::Ref<ArtCardBookListPrefab>(this), *bar));
}

// Moves the bar in ten equal steps: from 20 to 40, step 5 draws 30. Both parameters are taken by
// value so that the coroutine keeps its own copies across the waits, and the loop tests self again
// after each wait.
engine::Routine ArtCardBookListPrefab::MoveBar(engine::Ref<ArtCardBookListPrefab> self,
                                               ArtView::ProgressParam bar) {
    constexpr int steps = 10;
    for (int i = 0; i <= steps && self; ++i) {
        const float t = static_cast<float>(i) / steps;
        ShowBar(self->starFill.Get(), self->starText.Get(),
                static_cast<float>(bar.StartProgress) + (bar.AnimEndProgress - bar.StartProgress) * t,
                bar.MaxProgress);
        // No wait follows the last step, so the end is reported as soon as the final value is
        // drawn.
        if (i < steps) co_yield engine::WaitSeconds(BarSeconds / steps);
    }
    if (self) self->EndBar();
}

// Reports the end at most once per move. The flag drops before the report, so a handler that sets
// the next bar does not find this one still moving.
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
    // The wish is stored as given, not clamped, because the rows may not exist yet. Asking for row
    // 4 of an empty list shows nothing, but a rebuild with six rows then starts at row 3.
    scrolledRow_ = value;
    // With five rows, asking for row 4 gives 2, so rows 2 to 4 fill the page. With fewer than
    // three rows the upper limit is 0 and the list starts at its first row.
    const int first = std::clamp(value, 0, std::max(count - shown, 0));
    auto* area = books ? books->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The centre of the top row, measured from the middle of the area. Were the area 900 high and
    // RowHeight 300, the three rows would sit at 300, 0 and -300.
    const float top = (area ? area->SizeDelta().y / 2 : 0) - RowHeight / 2;
    for (int i = 0; i < count; ++i) {
        if (!rows_[static_cast<std::size_t>(i)]) continue;
        auto* row = rows_[static_cast<std::size_t>(i)].Get();
        row->SetActive(i >= first && i < first + shown);
        PlaceAt(row, {0, top - RowHeight * static_cast<float>(i - first)});
    }
}

// Collects the books of inactive rows as well, so callers that want the visible ones must check
// for themselves. Rows already waiting to be destroyed are left out.
std::vector<ArtCardBookViewPrefab*> ArtCardBookListPrefab::Books() const {
    std::vector<ArtCardBookViewPrefab*> out;
    for (const auto& row : rows_)
        if (row && !row->DestroyPending())
            for (auto* book : row->GetComponentsInChildren<ArtCardBookViewPrefab>(true)) out.push_back(book);
    return out;
}

// ---- ArtCardListUIPrefab

void ArtCardListUIPrefab::Awake() {
    if (rewardBox) {
        engine::Ref<ArtCardListUIPrefab> self(this);
        rewardBox->onClick.Add([self] {
            if (self) self->OnRewardBoxClick();
        });
    }
    Gen::CardListUIPrefab::Awake();
}

void ArtCardListUIPrefab::Start() {
    Gen::CardListUIPrefab::Start();
    ScaleToShortScreen(GetGameObject());
}

// Without page data the value is an empty object, the cast gives null and the tap does nothing.
void ArtCardListUIPrefab::OnRewardBoxClick() {
    auto data = Data();
    const Logic::Object value = data ? data->Get(Def::ICardListUIPrefab::CardBook.Keys()) : Logic::Object();
    const auto* book = value.As<CardBookUiData>();
    if (book && book->RewardType == ArtCardBookViewPrefab::SeveralItemsRewardType && rewardBubble)
        rewardBubble->ShowArtAssetBubble(book->RewardText);
}

std::vector<ArtCardItemViewPrefab*> ArtCardListUIPrefab::Slots() const {
    return intro ? intro->Faces() : std::vector<ArtCardItemViewPrefab*>{};
}

// ---- ArtOneCardPopupPrefab

void ArtOneCardPopupPrefab::Awake() {
    // BindData passes nothing on while card_ is empty, so the face has to be found here first.
    if (face) card_ = face->GetGameObject()->GetComponent<View::ArtCardItemView>();
    if (closeButton) {
        engine::Ref<ArtOneCardPopupPrefab> self(this);
        closeButton->onClick.Add([self] {
            if (self) self->OnClose();
        });
    }
    Gen::OneCardPopupPrefab::Awake();
}

void ArtOneCardPopupPrefab::BindData(const Logic::Object& value) {
    if (card_) card_->BindData(value);
}

// ---- ArtCardPackViewPrefab

void ArtCardPackViewPrefab::Awake() {
    if (screen) {
        engine::Ref<ArtCardPackViewPrefab> self(this);
        // One tap area: it skips while the cards rise and collects once they wait.
        screen->onClick.Add([self] {
            if (!self || !self->getView) return;
            // The state is read at the moment of the tap, so one handler serves both phases. Any
            // state other than Revealing goes to collect.
            if (self->getView->CurrentState() == State::Revealing)
                self->getView->OnClickForSkip();
            else
                self->getView->OnClickForCollect();
        });
    }
    Gen::CardPackViewPrefab::Awake();
}

void ArtCardPackViewPrefab::Start() {
    // The canvas keeps its own scale; everything on it but the cover shrinks alike.
    if (content) ScaleToShortScreen(content->GetGameObject());
    Gen::CardPackViewPrefab::Start();
}

namespace {

// The last object registered for the anchor type, else `fallback`.
engine::Ref<engine::GameObject> AnchorOr(std::int32_t anchorType, engine::Ref<engine::GameObject> fallback) {
    auto* anchor = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(
        static_cast<ArtConst::ArtAnchorType>(anchorType));
    return anchor ? engine::Ref<engine::GameObject>(anchor) : fallback;
}

}  // namespace

// The anchor is looked up once, at this call. If nothing is registered for the type, the present
// target stays; an anchor registered later is picked up only by another call.
void ArtCardPackViewPrefab::SetCardEndPos(const std::int32_t& value) {
    if (getView) getView->itemEndPos = AnchorOr(value, getView->itemEndPos);
}

void ArtCardPackViewPrefab::SetStarEndPos(const std::int32_t& value) {
    if (getView) getView->starEndPos = AnchorOr(value, getView->starEndPos);
}

ArtCardPackViewPrefab::State ArtCardPackViewPrefab::CurrentState() const {
    return getView ? getView->CurrentState() : State::Idle;
}

const std::vector<CardItemUiData>& ArtCardPackViewPrefab::Cards() const {
    // The method returns a reference, so the empty list used when there is no getView must outlive
    // the call.
    static const std::vector<CardItemUiData> none;
    return getView ? getView->Cards() : none;
}

std::vector<engine::GameObject*> ArtCardPackViewPrefab::CardObjects() const {
    return getView ? getView->CardObjects() : std::vector<engine::GameObject*>{};
}

const std::vector<bool>& ArtCardPackViewPrefab::Flown() const {
    static const std::vector<bool> none;
    return getView ? getView->Flown() : none;
}

// ---- ArtCardStarConversionPrefab

void ArtCardStarConversionPrefab::SetProgressData(const Logic::Object& value) {
    // Unlike the book list's bar, this one goes straight to its end value and reports no end.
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

void ArtCardCollectionIntroPrefab::Start() {
    Gen::CardCollectionIntroPrefab::Start();
    // The page closes only once its show has played.
    if (cardIntroShowFinish) {
        engine::Ref<ArtCardCollectionIntroPrefab> self(this);
        // Assigned rather than added, so it replaces any finish action set before.
        cardIntroShowFinish->finishAction = [self] {
            if (self && self->closeObj) self->closeObj->GetGameObject()->SetActive(true);
        };
    }
    ScaleToShortScreen(GetGameObject());
}

void ArtCardCollectionIntroPrefab::Awake() {
    engine::Ref<ArtCardCollectionIntroPrefab> self(this);
    onTapToClaim.Add([self](const auto&, const auto&) {
        if (self) self->OnClose();
    });
    Gen::CardCollectionIntroPrefab::Awake();
}

// Ties generated view classes to the classes that extend them here, after registering the currency
// and card item views they are built with.
void RegisterCardViews() {
    // The books' reward icons and the bar's currency are currency views.
    ArtCurrency::View::RegisterCurrencyComponents();
    View::RegisterCardItemBehaviours();
    Gen::CardBookRowItemPrefab::Register<ArtCardBookRowItemPrefab>();
    Gen::CardBookListPrefab::Register<ArtCardBookListPrefab>();
    Gen::CardListUIPrefab::Register<ArtCardListUIPrefab>();
    Gen::OneCardPopupPrefab::Register<ArtOneCardPopupPrefab>();
    View::RegisterCardPackGetViews();
    Gen::CardPackViewPrefab::Register<ArtCardPackViewPrefab>();
    Gen::CardStarConversionPrefab::Register<ArtCardStarConversionPrefab>();
    Gen::CardCollectionIntroPrefab::Register<ArtCardCollectionIntroPrefab>();
}

}  // namespace ArtCardCollection::Art
