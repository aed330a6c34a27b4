/*
 * Draws the climb's track and its intro popup, and opens both. The bound setters store the rows,
 * the top step and the marker, then Redraw makes the cells in the window and Place positions them,
 * the moving layers and the bee. All positions derive from scrollTop_, beeRow_ and beeTop_, which
 * a move changes through SetScrollTop, SetBeeRow and SetBeeTopShare. While moving_ is set, the
 * setters leave these three alone. Requested moves and the first flower show wait for Update.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_cells.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_flower_show.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_grow_view.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_anim.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_move_observer.h"
#include "core/platform/date_time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtDivozAdudoz::Art {

namespace {

using Def::SFItem;

// Spacing of the rows, from which the track, window and bee positions are all reckoned.
constexpr float RowHeight = 70;

// From a full day on, days and hours are shown: 90000 gives "1d 1h". Below that it is a clock:
// 86399 gives "23:59:59".
std::string TimeText(std::int64_t seconds) {
    if (seconds > 86399)
        return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h";
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

// A value of another type empties the track. items_ must be set before the observer's Init, which
// takes the scrollable height from the number of rows.
void ArtDivozAdudozUIPrefab::SetDataItems(const Logic::Object& value) {
    const auto* list = value.As<Def::SFItemList>();
    items_ = list ? *list : Def::SFItemList{};
    // The tree stands along the whole window of rows.
    if (divozAdudozGrowView && rowsParent)
        if (auto* rows = dynamic_cast<engine::ui::RectTransform*>(rowsParent->GetTransform()))
            divozAdudozGrowView->SetTreeHeight(rows->SizeDelta().y);
    if (moveObserver) moveObserver->Init(*this);
    // The track stands at the marker's row; a move under way keeps its course.
    if (!moving_) {
        scrollTop_ = ScrollTopFor(std::max(arrow_, 0));
        SnapBee();
    }
    Redraw();
    // The first showing's flower show, once, when the page is live.
    if (openShowAnim && !openShowAnim->Listening()) showPending_ = true;
}

// Replaces the step with the same Index. Redraw matches cells by item, so a new item object gets a
// new cell, while the same object is refreshed in its old one.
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

// During a move just the highlighted row changes; the scroll and the bee stay with the tweens.
void ArtDivozAdudozUIPrefab::SetArrowIndex(const std::int32_t& row) {
    arrow_ = row;
    if (!moving_) {
        scrollTop_ = ScrollTopFor(std::max(arrow_, 0));
        SnapBee();
    }
    Redraw();
}

// Keeps one request: a later row replaces one that has not started yet. Update picks it up once
// rows exist and no other move runs.
void ArtDivozAdudozUIPrefab::AnimToIndex(const std::int32_t& row) {
    auto data = Data();
    const std::int32_t start = data ? Scheme().currentIndex.As(*data) : arrow_;
    if (row == start) return;
    // The move starts on the next frame of the page, once it is live and its rows are drawn.
    pendingArrow_ = row;
}

// moving_ covers the whole nested routine, so new data does not snap the bee out of its flight and
// Update does not start a second move. Taps are held for the same span.
engine::Routine ArtDivozAdudozUIPrefab::PlayArrowAnimator(std::int32_t startIndex, std::int32_t endIndex) {
    moving_ = true;
    auto data = Data();
    const bool isFirstOpen = data && Scheme().isFirstOpen.As(*data);
    HoldTaps(true);
    co_yield beeMoveAnim->PlayArrowAnimToGo(isFirstOpen, startIndex, endIndex, this);
    HoldTaps(false);
    moving_ = false;
}

// Holds are counted, so overlapping holders do not free each other's: two holds and one release
// leave the mask on. A surplus release stops at 0.
void ArtDivozAdudozUIPrefab::HoldTaps(bool hold) {
    tapHolds_ = std::max(0, tapHolds_ + (hold ? 1 : -1));
    if (pointMask) pointMask->GetGameObject()->SetActive(tapHolds_ > 0);
}

// Covers just the active task cells among the drawn rows. The pointers are good until the next
// Redraw, which may destroy cells.
std::vector<ArtDivozAdudozTaskUIPrefab*> ArtDivozAdudozUIPrefab::TaskCells() const {
    std::vector<ArtDivozAdudozTaskUIPrefab*> tasks;
    for (const auto& row : drawn_)
        if (auto* task = row.cell && row.cell->ActiveInHierarchy()
                             ? row.cell->GetComponent<ArtDivozAdudozTaskUIPrefab>()
                             : nullptr)
            tasks.push_back(task);
    return tasks;
}

// Settles the state after a move from `start` to `end`. Smaller rows stand higher, so end < start
// means up: from 9 to 4 the available steps 4 to 9 are marked, and from 3 to -1 those of rows 0 to
// 3. beeTop_ is left as it is.
void ArtDivozAdudozUIPrefab::FinishMove(std::int32_t start, std::int32_t end) {
    // Every available step passed on the way up may be claimed, also one whose row the flight
    // carried out of the window between two frames.
    if (end < start)
        for (std::int32_t at = std::max(end, 0); at <= start && at < static_cast<std::int32_t>(items_.size());
             ++at)
            if (items_[at]->RewardStatus == Def::SFItemData::RewardStatusAvailable)
                items_[at]->CanShowAvailableStatus = true;
    arrow_ = end;
    // The flight and the scroll stand where they were going, whichever tween ends last.
    beeRow_ = static_cast<float>(std::max(end, 0));
    scrollTop_ = ScrollTopFor(std::max(end, 0));
    // Written without a notice: the marker binding does not run again.
    if (auto data = Data()) Scheme().currentIndex.Set(*data, Logic::Object(end));
    drawnFirst_ = -1;
    Redraw();
}

// The move without a flight, for a view that has no bee animation. The start is read before
// FinishMove overwrites arrow_, and SnapBee then sets beeTop_, which FinishMove does not touch.
void ArtDivozAdudozUIPrefab::MoveArrow(std::int32_t row) {
    const std::int32_t start = arrow_;
    if (row < 0) ShowTopClaim();
    FinishMove(start, row);
    scrollTop_ = ScrollTopFor(std::max(row, 0));
    SnapBee();
    Redraw();
}

// Puts `row` in the middle of the window, held within the list. With 20 rows and 7 shown, row 10
// gives 7, row 1 gives 0 and row 19 gives 13. A list shorter than the window gives 0.
float ArtDivozAdudozUIPrefab::ScrollTopFor(std::int32_t row) const {
    const auto count = static_cast<std::int32_t>(items_.size());
    return static_cast<float>(std::clamp(row - ShownRows / 2, 0, std::max(0, count - ShownRows)));
}

void ArtDivozAdudozUIPrefab::SetScrollTop(float row) {
    scrollTop_ = row;
    if (static_cast<std::int32_t>(std::floor(scrollTop_)) != drawnFirst_)
        Redraw();
    else
        Place();
}

// Fractions are allowed: 2.5 stands halfway between rows 2 and 3.
void ArtDivozAdudozUIPrefab::SetBeeRow(float row) {
    beeRow_ = row;
    PlaceBee();
}

// 0 leaves the bee at beeRow_, 1 puts it on the top step, and values between blend the two
// heights.
void ArtDivozAdudozUIPrefab::SetBeeTopShare(float share) {
    beeTop_ = share;
    PlaceBee();
}

// Puts the bee at the marker at once. A marker below 0 means the top step: the row is then 0 and
// the share 1.
void ArtDivozAdudozUIPrefab::SnapBee() {
    beeRow_ = static_cast<float>(std::max(arrow_, 0));
    beeTop_ = arrow_ < 0 ? 1.0f : 0.0f;
    PlaceBee();
}

engine::GameObject* ArtDivozAdudozUIPrefab::Bee() const {
    return beeMoveAnim ? beeMoveAnim->GetGameObject() : nullptr;
}

float ArtDivozAdudozUIPrefab::TrackHeight() const {
    return static_cast<float>(items_.size()) * RowHeight;
}

float ArtDivozAdudozUIPrefab::WindowHeight() const {
    return ShownRows * RowHeight;
}

// The content's centre relative to the window's. With 20 rows and 7 shown, the track is 1400 and
// the window 490 high, so scrollTop_ 0 gives -455 and scrollTop_ 13 gives 455. The move layers
// rely on this symmetric range.
float ArtDivozAdudozUIPrefab::ContentY() const {
    return -(TrackHeight() - WindowHeight()) / 2 + scrollTop_ * RowHeight;
}

// Height of a row's centre in the space rowsParent is placed in; larger rows lie lower. With 7
// rows shown, scrollTop_ 3 and rowsParent at 0, row 3 is at 210, row 6 at 0 and row 9 at -210.
float ArtDivozAdudozUIPrefab::RowY(float row) const {
    float rowsY = 0;
    if (rowsParent)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(rowsParent->GetTransform()))
            rowsY = rect->AnchoredPosition().y;
    return rowsY + (ShownRows / 2.0f - (row - scrollTop_) - 0.5f) * RowHeight;
}

void ArtDivozAdudozUIPrefab::PlaceBee() {
    engine::GameObject* bee = Bee();
    auto* rect = bee ? dynamic_cast<engine::ui::RectTransform*>(bee->GetTransform()) : nullptr;
    if (!rect) return;
    // Without a top cell, the top step is taken to be one row above row 0.
    float topY = RowY(-1);
    if (topTask)
        if (auto* top = dynamic_cast<engine::ui::RectTransform*>(topTask->GetTransform()))
            topY = top->AnchoredPosition().y;
    const float rowY = RowY(beeRow_);
    // A share of 0.25 between a row at 100 and a top step at 500 gives 200.
    const float y = rowY + (topY - rowY) * beeTop_;
    // The bee may ride a layer that moves with the rows: placed within it.
    float layersY = 0;
    // Adds up the offsets of the layers between the bee and the panel holding the rows. Taking
    // them off y keeps the bee from being shifted twice.
    const engine::Transform* panel = rowsParent ? rowsParent->GetTransform()->Parent() : nullptr;
    for (const engine::Transform* at = rect->Parent(); at && at != panel; at = at->Parent())
        if (const auto* layer = dynamic_cast<const engine::ui::RectTransform*>(at))
            layersY += layer->AnchoredPosition().y;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y - layersY});
    // Resting on a row scrolled out of the window (the first showing's tour), it is not drawn.
    float rowsY = 0;
    if (rowsParent)
        if (auto* rows = dynamic_cast<engine::ui::RectTransform*>(rowsParent->GetTransform()))
            rowsY = rows->AnchoredPosition().y;
    // Half the window on either side of the rows' centre. With any share of the top step the bee
    // stays drawn, since that step lies outside the rows.
    const float half = ShownRows * RowHeight / 2;
    if (auto* graphic = bee->GetComponent<engine::ui::Graphic>())
        graphic->SetEnabled(beeTop_ > 0 || (y >= rowsY - half && y <= rowsY + half));
}

// Compares the centres of the bee and of the drawn steps in world space, as they sit under
// different parents. A row 0.05 above the bee counts as reached, one 0.3 above does not. The mark
// is kept on the item, so it outlasts the cell, and marked steps are skipped on later calls.
void ArtDivozAdudozUIPrefab::RevealReachedClaims() {
    engine::GameObject* bee = Bee();
    auto* beeRect = bee ? dynamic_cast<engine::ui::RectTransform*>(bee->GetTransform()) : nullptr;
    if (!beeRect) return;
    const auto beeAt = beeRect->WorldRect();
    const float beeY = beeAt.y + beeAt.height / 2;
    for (const auto& row : drawn_) {
        auto* task = row.cell ? row.cell->GetComponent<ArtDivozAdudozTaskUIPrefab>() : nullptr;
        auto* rect = row.cell ? dynamic_cast<engine::ui::RectTransform*>(row.cell->GetTransform()) : nullptr;
        if (!task || !rect || !row.cell->ActiveInHierarchy()) continue;
        const SFItem& item = task->Item();
        if (!item || item->RewardStatus != Def::SFItemData::RewardStatusAvailable ||
            item->CanShowAvailableStatus)
            continue;
        const auto at = rect->WorldRect();
        if (ArtDivozAdudozBeeMoveAnim::Reached(at.y + at.height / 2 - beeY)) {
            item->CanShowAvailableStatus = true;
            task->SetClaimButtonVisible(true);
        } else {
            // Hidden until the bee arrives, whatever the cell showed before.
            task->SetClaimButtonVisible(false);
        }
    }
}

// The mark goes on the item before DrawTop hands that item to the cell.
void ArtDivozAdudozUIPrefab::ShowTopClaim() {
    if (!top_) return;
    top_->CanShowAvailableStatus = true;
    DrawTop();
}

// Stores the moment of the end and not the seconds left, so slow or skipped frames do not make the
// countdown drift. A negative value leaves a running countdown alone. Update is called to show the
// text at once, and it also starts whatever is pending.
void ArtDivozAdudozUIPrefab::PlayCountdown(const std::int32_t& seconds) {
    if (seconds < 0) return;
    endMs_ = QxFramework::DateTimeUtils::GetUtcNowTimeStamp() + std::int64_t{seconds} * 1000;
    Update();
}

void ArtDivozAdudozUIPrefab::Update() {
    if (showPending_ && !items_.empty()) {
        // Cleared before the show starts, so one request plays one show.
        showPending_ = false;
        auto data = Data();
        if (openShowAnim && data) openShowAnim->PlayFlowerOpenAnim(Scheme().isFirstOpen.As(*data), *this);
    }
    if (pendingArrow_ && !items_.empty() && !moving_) {
        // The request is emptied as it is read, so it starts one move. The start is read again
        // here, as the marker may have changed since the request.
        const std::int32_t end = *std::exchange(pendingArrow_, std::nullopt);
        auto data = Data();
        const std::int32_t start = data ? Scheme().currentIndex.As(*data) : arrow_;
        if (end != start) {
            if (beeMoveAnim)
                StartRoutine(PlayArrowAnimator(start, end));
            else
                MoveArrow(end);
        }
    }
    if (!endMs_ || !countdownText) return;
    // Clamped at 0, so a finished countdown stays at "00:00:00". Part seconds are cut off: 1999 ms
    // shows as 1 s.
    const std::int64_t left =
        std::max<std::int64_t>(0, *endMs_ - QxFramework::DateTimeUtils::GetUtcNowTimeStamp());
    countdownText->SetText(TimeText(left / 1000));
}

// Claimability is checked at the press, since the item may have changed after its button was
// drawn.
void ArtDivozAdudozUIPrefab::PressClaim(const SFItem& item) {
    auto data = Data();
    if (!data || !item || !item->Claimable()) return;
    ActionOnSFItemClaim.Set(nullptr, *data, Logic::Object::Make<SFItem>(item));
}

// Lists the Index of the items, not their place in the list: drawn rows from the top down, then
// the top step.
std::vector<std::int32_t> ArtDivozAdudozUIPrefab::ClaimButtons() const {
    std::vector<std::int32_t> shown;
    for (const auto& row : drawn_)
        if (auto* task = row.cell ? row.cell->GetComponent<ArtDivozAdudozTaskUIPrefab>() : nullptr)
            if (task->ClaimShown() && task->Item()) shown.push_back(task->Item()->Index);
    if (topTask && topTask->ClaimShown() && top_) shown.push_back(top_->Index);
    return shown;
}

// Finds a cell by the name Redraw gave it, built from the item's Index. Returns null for a row
// outside the window.
engine::GameObject* ArtDivozAdudozUIPrefab::CellOf(std::int32_t index) const {
    for (const auto& row : drawn_)
        if (row.cell && row.cell->Name() == "Row" + std::to_string(index)) return row.cell.Get();
    return nullptr;
}

void ArtDivozAdudozUIPrefab::Redraw() {
    // A step still shown keeps its cell (refreshed in place); only the rows coming into view
    // are made, so a marker move costs a few cells, not the whole window.
    std::vector<DrawnRow> old = std::move(drawn_);
    drawn_.clear();
    // Hands over the old cell of this item and empties its slot, so the clean-up at the end does
    // not destroy a cell that is in use again.
    const auto takeOld = [&old](const SFItem& item) -> std::optional<DrawnRow> {
        for (auto& row : old)
            if (row.cell && row.item == item) {
                DrawnRow kept = std::move(row);
                row.cell = nullptr;
                return kept;
            }
        return std::nullopt;
    };
    if (rowsParent && cells) {
        engine::GameObject* parent = rowsParent->GetGameObject();
        const auto count = static_cast<std::int32_t>(items_.size());
        const std::int32_t first = std::max(0, static_cast<std::int32_t>(std::floor(scrollTop_)));
        drawnFirst_ = first;
        // Between two rows the window shows a part of one row more.
        const std::int32_t shown = ShownRows + (scrollTop_ > static_cast<float>(first) ? 1 : 0);
        engine::Ref<ArtDivozAdudozUIPrefab> self = this;
        // With 7 rows shown, scrollTop_ 3 draws rows 3 to 9 and scrollTop_ 3.5 draws rows 3 to 10,
        // cut off at the end of the list.
        for (std::int32_t at = first; at < std::min(count, first + shown); ++at) {
            const SFItem& item = items_[at];
            DrawnRow row;
            if (auto kept = takeOld(item)) {
                row = std::move(*kept);
                if (auto* task = row.cell->GetComponent<ArtDivozAdudozTaskUIPrefab>())
                    task->SetItem(item);
                else if (auto* progress = row.cell->GetComponent<ArtDivozAdudozProgressUIPrefab>())
                    progress->SetItem(item);
            } else {
                engine::GameObject* cell = cells->Make(item, parent);
                if (!cell) continue;
                cell->SetName("Row" + std::to_string(item->Index));
                row.cell = cell;
                row.item = item;
                // The cell's own colour is remembered, because Place paints over it while the
                // marker stands on the row.
                if (auto* back = cell->GetComponent<engine::ui::Image>()) row.color = back->GetColor();
                if (auto* task = cell->GetComponent<ArtDivozAdudozTaskUIPrefab>()) {
                    // The callback holds a Ref and tests it, so a press after the view is gone
                    // does nothing.
                    task->onClaim = [self](const SFItem& claimed) {
                        if (self) self->PressClaim(claimed);
                    };
                    task->SetClickMask(pointMask ? pointMask->GetGameObject() : nullptr);
                }
            }
            // Set for kept cells too: the same item may have another place in a new list.
            row.row = at;
            drawn_.push_back(std::move(row));
        }
    }
    // What is left here belongs to rows that went out of view or were replaced.
    for (auto& row : old)
        if (row.cell) engine::Object::Destroy(row.cell.Get());
    Place();
}

// Moves what is drawn without making cells. RowY includes the offset of rowsParent, which is taken
// off again because the cells are its children.
void ArtDivozAdudozUIPrefab::Place() {
    float rowsY = 0;
    if (rowsParent)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(rowsParent->GetTransform()))
            rowsY = rect->AnchoredPosition().y;
    for (const auto& row : drawn_) {
        if (!row.cell) continue;
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(row.cell->GetTransform()))
            rect->SetAnchoredPosition({0, RowY(static_cast<float>(row.row)) - rowsY});
        // The marker's row stands out.
        if (auto* back = row.cell->GetComponent<engine::ui::Image>())
            back->SetColor(row.row == arrow_ ? engine::ui::Color{1, 0.85f, 0.3f, 1} : row.color);
    }
    // The layers move before the bee, because PlaceBee subtracts their present offsets.
    if (moveObserver) moveObserver->Step();
    PlaceBee();
    if (openShowAnim) openShowAnim->OnScrollViewContentPositionChange();
}

void ArtDivozAdudozUIPrefab::DrawTop() {
    if (!topTask) return;
    // The top cell stays the same throughout, so its callback and click mask are set on the first
    // draw alone.
    if (!topWired_) {
        topWired_ = true;
        engine::Ref<ArtDivozAdudozUIPrefab> self = this;
        topTask->onClaim = [self](const SFItem& claimed) {
            if (self) self->PressClaim(claimed);
        };
        topTask->SetClickMask(pointMask ? pointMask->GetGameObject() : nullptr);
    }
    topTask->SetTopTaskItem(top_);
}

void ArtDivozAdudozIntroPopupPrefab::Awake() {
    Gen::DivozAdudozIntroPopupPrefab::Awake();
    engine::Ref<ArtDivozAdudozIntroPopupPrefab> self = this;
    // The Ref is tested before closing, in case the popup is gone when the click is handled.
    onOkClick.Add([self](auto&&...) {
        if (self) self->OnClose();
    });
}

// Shrinks the popup on layouts lower than the standard height and does not enlarge it: 5.85 gives
// 0.5, while 11.7 or more gives 1.
float ArtDivozAdudozIntroPopupPrefab::ScaleFor(float layoutY) {
    constexpr float standard = 11.7f;
    // No layout height (nothing recorded) keeps the popup as it is rather than shrinking it away.
    return layoutY > 0 && layoutY < standard ? layoutY / standard : 1.0f;
}

void ArtDivozAdudozIntroPopupPrefab::Start() {
    Gen::DivozAdudozIntroPopupPrefab::Start();
    const float scale = ScaleFor(Infrastructure::Layout::LayoutControl::GetLayoutY(11.7f));
    if (scale >= 1) return;
    // The root is the popup's canvas, sized by its scaler; the panel carries the scale.
    engine::GameObject* panel = GetGameObject()->FindChild("Panel");
    (panel ? panel->GetTransform() : GetTransform())->localScale = {scale, scale, scale};
}

// A value of another type leaves the texts as they are. Texts the asset does not have are skipped.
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

// Registers the parts the two views are built from, then the views themselves.
void RegisterDivozAdudozViews() {
    RegisterDivozAdudozCells();
    RegisterDivozAdudozMoveAnims();
    RegisterDivozAdudozFlowerShow();
    RegisterDivozAdudozGrowView();
    RegisterDivozAdudozMoveObserver();
    Gen::DivozAdudozUIPrefab::Register<ArtDivozAdudozUIPrefab>();
    Gen::DivozAdudozIntroPopupPrefab::Register<ArtDivozAdudozIntroPopupPrefab>();
}

}  // namespace ArtDivozAdudoz::Art

namespace ArtDivozAdudoz::Open {

// The arguments are taken by value, so they live in the coroutine's frame; references could dangle
// by the time it runs. The nested routine is yielded, so this one lasts as long as the opening
// does.
engine::Routine DivozAdudozUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                              MainResult callback, std::string path) {
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtDivozAdudozUIPrefab>(
        std::move(openContext), std::move(path), std::move(data), std::move(callback), nullptr, {}, true);
    co_yield std::move(open);
}

// Opens like the main view, but with a fixed asset path.
engine::Routine DivozAdudozIntroUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                                   IntroResult callback) {
    engine::Routine open = ArtCore::IArtPrefab::Open<Art::ArtDivozAdudozIntroPopupPrefab>(
        std::move(openContext), Art::IntroViewPath, std::move(data), std::move(callback), nullptr, {}, true);
    co_yield std::move(open);
}

}  // namespace ArtDivozAdudoz::Open
