/*
 * Draws a contest ranking, with the first three entries in a top view and the rest as table rows,
 * and animates the change to a new ranking. UpdateTopState picks one of three top styles and
 * UpdateUiState the bottom edge; both belong before the list calls, which stretch the table
 * between those two. SetItemList redraws at once, while ShowNextItemList can slide copies of the
 * old picture out to the left and bring the refilled originals in from the right. Cells pass taps
 * up to the contest view as action strings, and the registration at the end fills the components'
 * fields.
 */
#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "content/Catalog/Packages/art.activity.weekly.contest/Assets/Art/art_weekly_contest_list_item_prefab.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/bubbles/team_logo.h"
#include "ui_binding/views/i_art_prefab.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtActivityWeeklyContest {

namespace {

using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ObjectRef;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (!text) return;
    // Player and team names are shown as typed.
    text->SetSupportRichText(false);
    text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void OnPress(const engine::Ref<engine::GameObject>& object, std::function<void()> action) {
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->onClick.Add(std::move(action));
}

engine::ui::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

float SlidePixels() {
    return View::ArtActivityWeeklyContestPopup::SlideUnits * Corvane::UI::PixelsPerUnit();
}

// Slides an object's x from where it is by `dx`, after `delay`; `done` once it is there.
void SlideX(engine::GameObject* object, float dx, float delay, std::function<void()> done = {},
            float duration = View::ArtActivityWeeklyContestPopup::SlideSeconds) {
    auto* rect = RectOf(object);
    // With nothing to move, done still runs, so clean-up such as destroying a copy is not lost.
    if (!rect) {
        if (done) done();
        return;
    }
    // The target is worked out from the position at the call, not after the delay, so a caller
    // that shifts the object must do so first. From x 1120 with dx -1000 it ends at 120.
    const engine::ui::Vector2 at = rect->AnchoredPosition();
    engine::Ref<engine::GameObject> alive(object);
    auto tween = engine::tween::DOAnchorPos(rect, {at.x + dx, at.y}, duration);
    tween->SetDelay(delay);
    // Ties the tween to the object, which may be destroyed before the delay or the slide is over.
    tween->SetLink([alive] { return static_cast<bool>(alive); });
    if (done) tween->OnComplete(std::move(done));
}

}  // namespace

namespace Def {
LOGIC_REGISTER(WeeklyItem);
}  // namespace Def

// Accepts an id only if the whole string is an integer that fits an int: "12" gives a path, while
// "", "12a", " 12" and "99999999999" give an empty one. UpdateCellView hides the logo for an empty
// path.
std::string Def::TeamLogoPathOf(const std::string& logoId) {
    int id = 0;
    const char* end = logoId.data() + logoId.size();
    const auto [at, error] = std::from_chars(logoId.data(), end, id);
    if (logoId.empty() || error != std::errc() || at != end) return {};
    return ArtTile::Team::TeamUtils::GetTeamLogoAddressablePath(id);
}

namespace View {

// ---- ArtActivityWeeklyContestCellAnimation ----

void ArtActivityWeeklyContestCellAnimation::Awake() {
    // The handlers below hold references that go false when the component or its object is
    // destroyed, so a late animator call does nothing.
    engine::Ref<ArtActivityWeeklyContestCellAnimation> self(this);
    if (!showAni)
        showAni =
            engine::Ref<engine::anim::Animator>(GetGameObject()->GetComponent<engine::anim::Animator>());
    if (auto* animator = showAni.Get()) {
        animator->SetEventHandler(ShowParticleEvent, [self](const std::string&) {
            if (self) self->ShowParticle();
        });
        engine::Ref<engine::GameObject> object(GetGameObject());
        animator->BindProperty("scale", [object](float scale) {
            if (object) object->GetTransform()->localScale = {scale, scale, 1};
        });
    }
}

void ArtActivityWeeklyContestCellAnimation::OnEnable() {
    Show(particleGo, false);
}

// A cell switched off in mid animation may never get the event that lowers it, so it is lowered
// here.
void ArtActivityWeeklyContestCellAnimation::OnDisable() {
    RemoveSortingGroup();
}

void ArtActivityWeeklyContestCellAnimation::SetIsCurrent(bool isCurrent) {
    // Kept because SetAnimationStart hides the mark and ShowParticle has to know whether to bring
    // it back.
    _isCurrent = isCurrent;
    Show(selfAni, isCurrent);
}

void ArtActivityWeeklyContestCellAnimation::AddSortingGroup() {
    // An existing canvas is reused and one is added only if there is none; later calls use the
    // kept reference. RemoveSortingGroup leaves the canvas in place and just ends its override, so
    // the cell is drawn in its normal order again.
    if (!_sortingGroup) {
        auto* canvas = GetGameObject()->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = GetGameObject()->AddComponent<engine::ui::Canvas>();
        _sortingGroup = engine::Ref<engine::ui::Canvas>(canvas);
    }
    _sortingGroup->SetOverrideSorting(true);
    _sortingGroup->SetSortingOrder(SortingOrder);
}

void ArtActivityWeeklyContestCellAnimation::RemoveSortingGroup() {
    if (_sortingGroup) _sortingGroup->SetOverrideSorting(false);
}

bool ArtActivityWeeklyContestCellAnimation::Raised() const {
    return _sortingGroup && _sortingGroup->OverrideSorting();
}

// The play and stop methods clear all three triggers before setting their own, because one set
// earlier and not yet taken up could still start another animation afterwards.
void ArtActivityWeeklyContestCellAnimation::ResetTriggers() {
    if (auto* animator = showAni.Get())
        for (const char* trigger : {"Show", "Start", "Stop"}) animator->ResetTrigger(trigger);
}

void ArtActivityWeeklyContestCellAnimation::SetAnimationStart() {
    AddSortingGroup();
    ResetTriggers();
    if (auto* animator = showAni.Get()) animator->SetTrigger("Start");
    Show(selfAni, false);
}

void ArtActivityWeeklyContestCellAnimation::ResetAnimationStop() {
    RemoveSortingGroup();
    ResetTriggers();
    if (auto* animator = showAni.Get()) animator->SetTrigger("Stop");
}

void ArtActivityWeeklyContestCellAnimation::PlayShowAnimation() {
    // An inactive cell plays nothing, and raising it could leave it raised with no event to lower
    // it.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    AddSortingGroup();
    ResetTriggers();
    if (auto* animator = showAni.Get()) animator->SetTrigger("Show");
}

// Runs from the animator's event: the cell drops back to its normal order, and the mark returns if
// this is the player's own cell.
void ArtActivityWeeklyContestCellAnimation::ShowParticle() {
    RemoveSortingGroup();
    if (_isCurrent) Show(selfAni, true);
}

// ---- ArtActivityWeeklyContestCellView ----

void ArtActivityWeeklyContestCellView::UpdateCellView(const Def::WeeklyItem& item) {
    _item = item;
    Show(rank1, item.RankIndex == 1);
    Show(rank2, item.RankIndex == 2);
    Show(rank3, item.RankIndex == 3);
    SetText(rankText, std::to_string(item.RankIndex));
    // Ranks 1 to 3 show a badge instead of the number, unless the cell has no badges at all: rank
    // 2 then shows "2". Rank 5 shows its number in either case.
    if (rankText) rankText->GetGameObject()->SetActive(item.RankIndex > 3 || (!rank1 && !rank2 && !rank3));
    SetText(scoreText, std::to_string(item.ScoreCount));
    // Without a team the player's name stands alone in the centre text. With one, it moves to the
    // normal or golden text, shown along with the team name, and the centre text is emptied.
    const bool team = !item.TeamName.empty();
    Show(centerNameView, !team);
    Show(teamNameView, team);
    Show(logoImage, team && !item.TeamLogoPath.empty());
    SetText(centerNameText, team ? std::string() : item.Name);
    SetText(teamNameText, item.TeamName);
    if (normalNameText) normalNameText->GetGameObject()->SetActive(!item.IsGoldenName);
    if (goldenNameText) goldenNameText->GetGameObject()->SetActive(item.IsGoldenName);
    SetText(item.IsGoldenName ? goldenNameText : normalNameText, team ? item.Name : std::string());
    // An animated cell leaves the mark to its animation, which hides and restores it around a
    // play.
    if (cellAnimation)
        cellAnimation->SetIsCurrent(item.ItemShowType == 1);
    else
        Show(selfAni, item.ItemShowType == 1);
}

void ArtActivityWeeklyContestCellView::UpdateTeamName(const std::string& text) {
    SetText(teamNameText, text);
}

void ArtActivityWeeklyContestCellView::PlayAnim() {
    if (cellAnimation) cellAnimation->PlayShowAnimation();
}

void ArtActivityWeeklyContestCellView::SetAnimStart() {
    if (cellAnimation) cellAnimation->SetAnimationStart();
}

void ArtActivityWeeklyContestCellView::ResetAnimStop() {
    if (cellAnimation) cellAnimation->ResetAnimationStop();
}

void ArtActivityWeeklyContestCellView::WriteAction(const char* action, const char* parameter) const {
    if (!_item) return;
    // A table row is a view of its own inside the contest view: the action goes to the contest
    // view, whichever view the cell sits in.
    for (auto* at = GetGameObject(); at; at = at->Parent()) {
        if (!at->GetComponent<ArtActivityWeeklyContestPopup>()) continue;
        // A tap on the box at rank 4 sends "actionOnClickBox?rewardIndex=4". The number is the
        // rank as drawn, counted from 1, unlike the indexes of GetItemByIndex, which start at 0.
        if (auto* view = ArtCore::IArtPrefab::Get(at))
            view->OnAction(std::string(action) + "?" + parameter + "=" + std::to_string(_item->RankIndex));
        return;
    }
}

void ArtActivityWeeklyContestCellView::ClickBox() const {
    WriteAction("actionOnClickBox", "rewardIndex");
}

void ArtActivityWeeklyContestCellView::ClickTeam() const {
    WriteAction("actionOnClickTeam", "teamIndex");
}

// ---- ArtActivityWeeklyContestTopView ----

void ArtActivityWeeklyContestTopView::InitTopView(const std::vector<Def::WeeklyItem>& top3) {
    // Starts from the laid-out cells each time, because the last call may have put selfView in one
    // of the slots.
    _cellViews = {cellView1, cellView2, cellView3};
    if (selfView) {
        for (auto& cell : _cellViews)
            if (cell) cell->GetGameObject()->SetActive(true);
        selfView->GetGameObject()->SetActive(false);
        // If the second entry is the player's own, cell 2 is switched off and selfView moves to
        // its place and becomes slot 2, so the loop further down fills it like any other. The
        // search stops at the first match.
        for (std::size_t i = 0; i < top3.size() && i < _cellViews.size(); ++i) {
            if (top3[i].ItemShowType != 1 || !_cellViews[i]) continue;
            // The player's own highlighted cell takes that slot's place.
            auto* slot = RectOf(_cellViews[i]->GetGameObject());
            auto* self = RectOf(selfView->GetGameObject());
            // Anchored positions agree only between rectangles with the same parent and anchors,
            // so selfView has to be laid out like the cells.
            if (slot && self) self->SetAnchoredPosition(slot->AnchoredPosition());
            _cellViews[i]->GetGameObject()->SetActive(false);
            selfView->GetGameObject()->SetActive(true);
            _cellViews[i] = selfView;
            break;
        }
    }
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        if (!_cellViews[i]) continue;
        const bool filled = i < top3.size();
        _cellViews[i]->GetGameObject()->SetActive(filled);
        if (filled) _cellViews[i]->UpdateCellView(top3[i]);
    }
}

// ---- ArtActivityWeeklyContestPopup ----

ArtActivityWeeklyContestTopView* ArtActivityWeeklyContestPopup::TopView() const {
    return _topStyle == 3 ? topView3.Get() : _topStyle == 2 ? topView2.Get() : topView1.Get();
}

void ArtActivityWeeklyContestPopup::UpdateTopState(std::int32_t type) {
    // Anything other than 2 or 3 falls back to style 1.
    _topStyle = type == 3 || type == 2 ? type : 1;
    const engine::Ref<ArtActivityWeeklyContestTopView> styles[] = {topView1, topView2, topView3};
    for (std::int32_t i = 0; i < 3; ++i) {
        if (!styles[i]) continue;
        if (i + 1 == _topStyle)
            styles[i]->GetGameObject()->SetActive(true);
        else
            engine::GameObject::Destroy(styles[i]->GetGameObject());
    }
}

namespace {

// A layout's anchor at a position in layout units (a rectangle's placement is in pixels).
void PlaceLayout(Infrastructure::Layout::AutoLayout& layout, engine::Vector3 units) {
    auto* transform = layout.GetTransform();
    if (dynamic_cast<engine::ui::RectTransform*>(transform)) {
        const float unit = Corvane::UI::PixelsPerUnit();
        ArtCore::WorldSpace::SetLocalPosition(transform, {units.x * unit, units.y * unit, units.z});
        return;
    }
    transform->localPosition = units;
}

}  // namespace

void ArtActivityWeeklyContestPopup::UpdateUiState(bool isFinish) {
    if (auto* layout = topLayout.Get()) PlaceLayout(*layout, layout->GetAdJustYPosition({0, 0, 0}));
    if (auto* layout = bottomLayout.Get())
        PlaceLayout(*layout, layout->GetAdJustYPosition(BottomLayoutPosition));
    // ChangeTableViewLayout ends the table at this point, so a change here shows in the table only
    // when its layout is next computed.
    _bottomTransform = isFinish ? bottomClaimPoint : bottomNormalPoint;
    Show(bottomButtonGo, isFinish);
}

// Stretches the table between the bottom of the top view and the chosen bottom point. If any of
// these is missing, the table keeps its size and place.
void ArtActivityWeeklyContestPopup::ChangeTableViewLayout() {
    auto* view = TopView();
    auto* table = RectOf(layoutTableView.Get());
    const engine::Ref<engine::GameObject> bottomPoint =
        _bottomTransform ? _bottomTransform : bottomNormalPoint;
    if (!view || !view->bottomPoint || !bottomPoint || !table) return;
    using ArtCore::WorldSpace;
    const auto top = WorldSpace::Position(view->bottomPoint->GetTransform());
    const auto bottom = WorldSpace::Position(bottomPoint->GetTransform());
    const auto high = WorldSpace::ToParentSpace(table, top);
    const auto low = WorldSpace::ToParentSpace(table, bottom);
    const auto at = WorldSpace::LocalPosition(table);
    // With high.y 300 and low.y -500 the table gets a height of 800 and a y of -100, the middle,
    // which suits a pivot at half height. Points in reverse order give height 0, not a negative
    // one.
    table->SetSizeDelta({table->SizeDelta().x, std::max(0.0f, high.y - low.y)});
    WorldSpace::SetLocalPosition(table, {at.x, (high.y + low.y) / 2, at.z});
}

void ArtActivityWeeklyContestPopup::FillTable(
    engine::GameObject* parent, const std::vector<Def::WeeklyItem>& items,
    std::vector<engine::Ref<ArtActivityWeeklyContestCellView>>* kept) {
    const auto context = ArtCore::ArtListBinding::NewContext("ArtWeeklyContestPopup.SetItemList");
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* object = rowTemplate.Instantiate(parent);
        auto* cell = object ? object->GetComponent<ArtActivityWeeklyContestCellView>() : nullptr;
        if (!cell) continue;
        // Rows hang down from the parent's origin, so row 2 sits at -2 row heights; ScrollToIndex
        // moves the rows object up by the same measure.
        if (auto* rect = RectOf(object)) rect->SetAnchoredPosition({0, -RowHeight * static_cast<float>(i)});
        // The row's own view draws its "item"; a row without one is drawn directly.
        auto* row = object->GetComponent<Gen::WeeklyContestPopupListItemPrefab>();
        auto data = row ? row->Data() : nullptr;
        if (data) {
            row->Scheme().index.Set(context, *data, Logic::Object(static_cast<std::int32_t>(i)));
            row->Scheme().item.Set(context, *data, Logic::Object::Make<Def::WeeklyItem>(items[i]));
        } else {
            cell->UpdateCellView(items[i]);
        }
        // Kept in list order, which GetItemByIndex relies on to find a row.
        if (kept) kept->emplace_back(cell);
    }
}

void ArtActivityWeeklyContestPopup::SetItemList(const std::vector<Def::WeeklyItem>& items) {
    // A contest of three or fewer still draws its top rows.
    const std::vector<Def::WeeklyItem> top(items.begin(),
                                           items.begin() + std::min<std::size_t>(3, items.size()));
    if (items.size() > 3) ChangeTableViewLayout();
    if (auto* view = TopView()) view->InitTopView(top);
    for (auto& row : _tableRows)
        if (row) engine::GameObject::Destroy(row->GetGameObject());
    _tableRows.clear();
    // Five entries give three on top and two rows; two entries give two on top and an empty table.
    _tableItems.assign(items.begin() + static_cast<std::ptrdiff_t>(top.size()), items.end());
    FillTable(rows ? rows.Get() : GetGameObject(), _tableItems, &_tableRows);
}

// Copies an object beside itself and slides the copy out to the left, so the original can be
// refilled or moved at once. The copy is destroyed at the end of its slide. Null comes back if
// there is no original or it has no parent.
engine::GameObject* ArtActivityWeeklyContestPopup::SlideOutCopyOf(engine::GameObject* original,
                                                                  float duration) {
    if (!original || !original->Parent()) return nullptr;
    auto* copy = engine::GameObject::Instantiate(*original, original->Parent());
    engine::Ref<engine::GameObject> made(copy);
    _copies.push_back(made);
    SlideX(
        copy, -SlidePixels(), 0,
        [made] {
            if (made) engine::GameObject::Destroy(made.Get());
        },
        duration);
    return copy;
}

void ArtActivityWeeklyContestPopup::SlideOutCopyOfTable() {
    // The frame is copied when there is one, otherwise the rows object itself. In a copied frame
    // the rows are found by name, so that name should be unique within the frame.
    auto* table = layoutTableView ? layoutTableView.Get() : rows.Get();
    auto* copy = SlideOutCopyOf(table, SlideSeconds);
    if (!copy || !rows) return;
    // The copy's rows scroll to the row the table was last scrolled to.
    engine::GameObject* copiedRows = copy;
    if (table != rows.Get()) copiedRows = copy->FindChild(rows->Name());
    if (auto* rect = RectOf(copiedRows))
        engine::tween::DOAnchorPos(
            rect, {rect->AnchoredPosition().x, RowHeight * static_cast<float>(_scrollListIndex)},
            ScrollSeconds);
}

void ArtActivityWeeklyContestPopup::ShowNextView(const std::vector<Def::WeeklyItem>& top3, float duration) {
    auto* view = TopView();
    if (!view) return;
    // The old cells are copied before InitTopView overwrites them; hidden slots have nothing to
    // slide out.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* cell = view->Cell(i);
        if (cell && cell->GetGameObject()->ActiveSelf()) SlideOutCopyOf(cell->GetGameObject(), duration);
    }
    view->InitTopView(top3);
    const float d = SlidePixels();
    // Each new cell is put one slide width to the right and comes back after waiting out the old
    // ones: from 120 with a slide of 1000 it starts at 1120 and ends at 120. Positions are read as
    // resting places, so a previous slide should be over by now.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* cell = view->Cell(i);
        auto* rect = cell ? RectOf(cell->GetGameObject()) : nullptr;
        if (!rect) continue;
        const auto at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x + d, at.y});
        SlideX(cell->GetGameObject(), -d, duration, {}, duration);
    }
}

void ArtActivityWeeklyContestPopup::SlideOutCopyOfBottomLayout() {
    auto* layout = bottomLayout.Get();
    if (auto* copy = SlideOutCopyOf(layout ? layout->GetGameObject() : nullptr, SlideSeconds))
        copy->SetActive(true);
}

std::size_t ArtActivityWeeklyContestPopup::SlidingCopies() const {
    return static_cast<std::size_t>(std::count_if(
        _copies.begin(), _copies.end(), [](const auto& copy) { return copy && !copy->DestroyPending(); }));
}

void ArtActivityWeeklyContestPopup::ShowNextItemList(const std::vector<Def::WeeklyItem>& items) {
    if (!_needAnimation) {
        SetItemList(items);
        return;
    }
    SlideOutCopyOfBottomLayout();
    // A contest of three or fewer has no table to slide: its top rows are drawn at once.
    if (items.size() <= 3) {
        SetItemList(items);
        return;
    }
    // The order matters: the copy has to be taken while the table still has its old size and rows,
    // which the steps below change.
    SlideOutCopyOfTable();
    ChangeTableViewLayout();
    ShowNextView({items.begin(), items.begin() + 3}, SlideSeconds);
    for (auto& row : _tableRows)
        if (row) engine::GameObject::Destroy(row->GetGameObject());
    _tableRows.clear();
    _tableItems.assign(items.begin() + 3, items.end());
    FillTable(rows ? rows.Get() : GetGameObject(), _tableItems, &_tableRows);
    auto* table = layoutTableView ? layoutTableView.Get() : rows.Get();
    if (auto* real = RectOf(table)) {
        const auto at = real->AnchoredPosition();
        // The refilled table waits off to the right for SlideSeconds, the time its copy takes to
        // leave, and then slides back by the same width.
        real->SetAnchoredPosition({at.x + SlidePixels(), at.y});
        SlideX(table, -SlidePixels(), SlideSeconds);
    }
}

// Index 3 is row 0, index 4 is row 1 and index 10 is row 7, which lifts the rows by 7 row heights.
// The top three give row 0. SlideOutCopyOfTable uses the stored row later to scroll its copy.
void ArtActivityWeeklyContestPopup::ScrollToIndex(std::int32_t index) {
    // The fourth player is the table's first row.
    _scrollListIndex = index < 4 ? 0 : index - 3;
    if (auto* rect = RectOf(rows.Get()))
        rect->SetAnchoredPosition(
            {rect->AnchoredPosition().x, RowHeight * static_cast<float>(_scrollListIndex)});
}

void ArtActivityWeeklyContestPopup::SetItemAnimStart(std::int32_t index) {
    if (!_needAnimation) return;
    // The other top cells are stopped before the chosen one starts. For an index of 3 or more all
    // three top cells are stopped, and a table row is started.
    for (std::int32_t i = 0; i < 3; ++i)
        if (i != index)
            if (auto* cell = GetCellView(i)) cell->ResetAnimStop();
    if (auto* cell = GetItemByIndex(index)) cell->SetAnimStart();
}

void ArtActivityWeeklyContestPopup::PlayItemAnim(std::int32_t index) {
    if (!_needAnimation) return;
    if (auto* cell = GetItemByIndex(index)) cell->PlayAnim();
}

void ArtActivityWeeklyContestPopup::PlayItemAnim(const Def::WeeklyItem& item) {
    // Goes by name alone, so of two cells with the same name the first found plays. Unlike the
    // overload by index, it does not look at _needAnimation.
    for (auto* cell : GetGameObject()->GetComponentsInChildren<ArtActivityWeeklyContestCellView>()) {
        if (!cell->Item() || cell->Item()->Name != item.Name) continue;
        cell->PlayAnim();
        return;
    }
}

ArtActivityWeeklyContestCellView* ArtActivityWeeklyContestPopup::GetCellView(std::int32_t index) const {
    auto* view = TopView();
    return view && index >= 0 ? view->Cell(static_cast<std::size_t>(index)) : nullptr;
}

// One index runs over both parts: 0 to 2 are the top cells and 3 onwards the rows, so index 5 is
// row 2. Null means there is no such cell, and callers have to test for it.
ArtActivityWeeklyContestCellView* ArtActivityWeeklyContestPopup::GetItemByIndex(std::int32_t index) const {
    if (index < 0) return nullptr;
    if (index < 3) return GetCellView(index);
    const auto row = static_cast<std::size_t>(index - 3);
    return row < _tableRows.size() ? _tableRows[row].Get() : nullptr;
}

engine::GameObject* ArtActivityWeeklyContestPopup::GetItemRewardPosition(std::int32_t index) const {
    auto* cell = GetItemByIndex(index);
    return cell ? cell->boxTransform.Get() : nullptr;
}

engine::GameObject* ArtActivityWeeklyContestPopup::GetItemLogoPosition(std::int32_t index) const {
    auto* cell = GetItemByIndex(index);
    return cell ? cell->logoImage.Get() : nullptr;
}

engine::ui::RectTransform* ArtActivityWeeklyContestPopup::GetItemLogoCollider(std::int32_t index) const {
    auto* cell = GetItemByIndex(index);
    return cell ? RectOf(cell->teamButton.Get()) : nullptr;
}

}  // namespace View

// Type and field names are the keys by which the views' data is read, so a rename here has to be
// matched there. Registration has to come before such a view is built.
void RegisterArtActivityWeeklyContest() {
    using View::ArtActivityWeeklyContestCellView;
    ComponentRegistry::Register<View::ArtActivityWeeklyContestCellAnimation>(
        "ArtActivityWeeklyContestCellAnimation", [](engine::Component& c, const ComponentFields& f) {
            auto& anim = static_cast<View::ArtActivityWeeklyContestCellAnimation&>(c);
            anim.showAni = f.RefAs<engine::anim::Animator>("showAni");
            anim.selfAni = ObjectRef(f, "selfAni");
            anim.particleGo = ObjectRef(f, "particleGo");
        });
    ComponentRegistry::Register<ArtActivityWeeklyContestCellView>(
        "ArtActivityWeeklyContestCellView", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<ArtActivityWeeklyContestCellView&>(c);
            cell.rank1 = ObjectRef(f, "rank1");
            cell.rank2 = ObjectRef(f, "rank2");
            cell.rank3 = ObjectRef(f, "rank3");
            cell.centerNameView = ObjectRef(f, "centerNameView");
            cell.teamNameView = ObjectRef(f, "teamNameView");
            cell.logoImage = ObjectRef(f, "logoImage");
            cell.selfAni = ObjectRef(f, "selfAni");
            cell.boxTransform = ObjectRef(f, "boxTransform");
            cell.boxButton = ObjectRef(f, "boxButton");
            cell.teamButton = ObjectRef(f, "teamButton");
            cell.rankText = f.RefAs<engine::ui::Text>("rankText");
            cell.scoreText = f.RefAs<engine::ui::Text>("scoreText");
            cell.centerNameText = f.RefAs<engine::ui::Text>("centerNameText");
            cell.normalNameText = f.RefAs<engine::ui::Text>("normalNameText");
            cell.goldenNameText = f.RefAs<engine::ui::Text>("goldenNameText");
            cell.teamNameText = f.RefAs<engine::ui::Text>("teamNameText");
            cell.cellAnimation = f.RefAs<View::ArtActivityWeeklyContestCellAnimation>("cellAnimation");
            // The buttons keep these handlers, so they hold a reference that goes false with the
            // cell instead of its bare address.
            engine::Ref<ArtActivityWeeklyContestCellView> self(&cell);
            OnPress(cell.boxButton, [self] {
                if (self) self->ClickBox();
            });
            OnPress(cell.teamButton, [self] {
                if (self) self->ClickTeam();
            });
        });
    ComponentRegistry::Register<View::ArtActivityWeeklyContestTopView>(
        "ArtActivityWeeklyContestTopView", [](engine::Component& c, const ComponentFields& f) {
            auto& top = static_cast<View::ArtActivityWeeklyContestTopView&>(c);
            top.cellView1 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView1");
            top.cellView2 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView2");
            top.cellView3 = f.RefAs<ArtActivityWeeklyContestCellView>("cellView3");
            // Optional: without it InitTopView leaves the player's own entry in an ordinary cell.
            top.selfView = f.RefAs<ArtActivityWeeklyContestCellView>("selfView");
            top.bottomPoint = ObjectRef(f, "bottomPoint");
        });
    ComponentRegistry::Register<View::ArtActivityWeeklyContestPopup>(
        "ArtActivityWeeklyContestPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<View::ArtActivityWeeklyContestPopup&>(c);
            popup.topView1 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView1");
            popup.topView2 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView2");
            popup.topView3 = f.RefAs<View::ArtActivityWeeklyContestTopView>("topView3");
            popup.bottomButtonGo = ObjectRef(f, "bottomButtonGo");
            popup.rows = ObjectRef(f, "rows");
            popup.topLayout = f.RefAs<Infrastructure::Layout::AutoLayout>("topLayout");
            popup.bottomLayout = f.RefAs<Infrastructure::Layout::AutoLayout>("bottomLayout");
            popup.bottomNormalPoint = ObjectRef(f, "bottomNormalPoint");
            popup.bottomClaimPoint = ObjectRef(f, "bottomClaimPoint");
            // The frame that ChangeTableViewLayout stretches, while the rows object holds and
            // scrolls the table's rows. Without a frame, the slides move the rows object itself.
            popup.layoutTableView = ObjectRef(f, "layoutTableView");
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.finishButtonText = f.RefAs<engine::ui::Text>("finishButtonText");
            popup.rowTemplate = ArtCore::ObjectTemplate::FromField(f, "rowTemplate");
        });
}

}  // namespace ArtActivityWeeklyContest
