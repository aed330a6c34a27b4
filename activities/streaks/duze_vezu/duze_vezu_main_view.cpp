/*
 * Draws the pass's reward screen: a level bar, a vertical track and a table of reward rows built
 * in code, all fed by setters that receive bound values. The setters depend on order: the last
 * progress gives the starting picture, the progress list decides which levels are replayed, and
 * the data items then blank those levels. The bar replays first, and its end action starts the
 * routine that climbs the track, scrolls the table and turns the passed rows claimable. Rows are
 * shared pointers, so a routine changes a row's data and then has its cell redrawn. Waiting
 * routines check a Ref to their view after resuming, because it may be destroyed meanwhile.
 */
#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtActivityDuzeVezu::View {

namespace {

// The tolerance is relative: near 100 it is about 0.0001. The tiny second term matters when both
// values are 0, since the comparison is strict and 0 < 0 would call them different.
bool ApproximatelyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

engine::ui::RectTransform* RectOf(engine::ui::Image* image) {
    return image ? image->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

// Reads back the anchor that SetWidth writes, so an animation starts from the width on screen and
// not from a stored target.
float ArtProgressView::Width() const {
    auto* rect = RectOf(spriteRenderer.Get());
    return rect ? rect->AnchorMax().x * maxWidth : 0;
}

// The fill is sized by its right anchor as a share of the parent, with a zero size delta so that
// nothing is added to it. The label is worked out from the width as well, so it counts along with
// the fill: half of maxWidth with a maxProgress of 9 gives 4.5, shown as 4/9.
void ArtProgressView::SetWidth(float width, std::int32_t maxProgress) {
    if (auto* rect = RectOf(spriteRenderer.Get())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({std::clamp(width / maxWidth, 0.0f, 1.0f), 1});
        rect->SetSizeDelta({0, 0});
    }
    if (progressText)
        progressText->SetText(
            std::to_string(static_cast<int>(width / maxWidth * static_cast<float>(maxProgress))) + "/" +
            std::to_string(maxProgress));
}

engine::Routine ArtProgressView::ChangeProgress(std::int32_t curProgress, std::int32_t maxProgress,
                                                float duration) {
    // maxProgress is the divisor below, so zero and negative values leave here.
    if (!spriteRenderer || !IsActiveAndEnabled() || maxProgress <= 0) co_return;
    // An empty bar still shows a sliver.
    const float fraction = std::fabs(static_cast<float>(curProgress)) < 1e-6f
                               ? 0.001f / static_cast<float>(maxProgress)
                               : static_cast<float>(curProgress) / static_cast<float>(maxProgress);
    auto step = StartProgress(fraction, maxProgress, duration);
    co_yield std::move(step);
}

engine::Routine ArtProgressView::StartProgress(float progress, std::int32_t maxProgress, float duration) {
    if (!spriteRenderer) co_return;
    const float from = Width();
    // The fill moves between minWidth and maxWidth, not from zero: with 10 and 110, a progress of
    // 0.5 ends at 60.
    const float to = minWidth + (maxWidth - minWidth) * progress;
    float t = 0;
    // The time is proportional to the distance, so duration is what a whole maxWidth would take:
    // growing by a quarter of it with a duration of 2 takes 0.5 seconds. Shrinking gives a
    // negative time, which skips the loop and jumps to the end.
    if (!ApproximatelyEqual(from, to)) t = (to - from) / maxWidth * duration;
    lastStepSeconds = std::max(t, 0.0f);
    const double start = engine::Time::GameTime();
    // The view can be destroyed while the routine waits for a frame, so members are touched again
    // only after this Ref has been checked.
    engine::Ref<ArtProgressView> self(this);
    while (t > 0 && engine::Time::GameTime() - start <= t) {
        const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
        SetWidth(from + (to - from) * std::min(elapsed / t, 1.0f), maxProgress);
        co_yield engine::NextFrame;
        if (!self) co_return;
    }
    // The last frame seldom falls exactly on the end time, so the target is set once more; this
    // also serves the jumps that skip the loop.
    SetWidth(to, maxProgress);
}

void DuzeVezuProgress::SetProgress(const Def::ProgressData& data) {
    if (artProgressView) StartRoutine(artProgressView->SetProgress(data.Progress, data.MaxProgress));
    if (level) level->SetText(std::to_string(data.Level));
    // Remembered so that the list overload knows something has been drawn and animates from there.
    LastProgressData = data;
}

void DuzeVezuProgress::SetProgress(const std::vector<Def::ProgressData>& list) {
    if (list.empty()) return;
    // A lone first value has nothing to animate from and is drawn directly, without the end
    // action. Anything else goes through the replay.
    if (LastProgressData || list.size() > 1)
        StartRoutine(PlayProgressAnim(list));
    else
        SetProgress(list.front());
}

// Takes the list by value because the routine outlives the call that started it. With level 3 at
// 10/10 followed by level 4 at 5/10, it fills the bar, pauses, empties it, shows level 4, pauses
// again and fills to 5/10.
engine::Routine DuzeVezuProgress::PlayProgressAnim(std::vector<Def::ProgressData> list) {
    engine::Ref<DuzeVezuProgress> self(this);
    for (std::size_t i = 0; i < list.size() && self; ++i) {
        if (i > 0) {
            auto wait = engine::WaitSeconds(nextProgressInterval);
            co_yield std::move(wait);
            if (!self) co_return;
        }
        if (artProgressView) {
            auto fill = artProgressView->ChangeProgress(list[i].Progress, list[i].MaxProgress, duration);
            co_yield std::move(fill);
            if (!self) co_return;
        }
        if (level) level->SetText(std::to_string(list[i].Level));
        // Between two entries the bar is emptied against the next entry's maximum, so its label
        // already counts in the new level's units. The last entry skips this and stays as filled.
        if (i + 1 < list.size()) {
            auto wait = engine::WaitSeconds(particleInterval);
            co_yield std::move(wait);
            if (!self) co_return;
            if (artProgressView) {
                auto empty = artProgressView->SetProgress(0, list[i + 1].MaxProgress);
                co_yield std::move(empty);
                if (!self) co_return;
            }
            if (level) level->SetText(std::to_string(list[i + 1].Level));
        }
    }
    // Runs once the whole list has played, a one-entry list included; the screen hangs the rest of
    // its replay on it.
    if (self && endAction_) endAction_();
}

float TableProgress::Height() const {
    auto* rect = RectOf(spriteRenderer.Get());
    return rect ? rect->AnchorMax().y * maxHeight : 0;
}

void TableProgress::SetHeight(float height) {
    if (auto* rect = RectOf(spriteRenderer.Get())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, std::clamp(height / maxHeight, 0.0f, 1.0f)});
        rect->SetSizeDelta({0, 0});
    }
}

// The first value is drawn at once, a negative curProgress_ meaning that nothing has been drawn
// yet. Later values are only stored, and PlayProgressAnim climbs to them when the screen is ready.
void TableProgress::SetProgress(const Def::ProgressData& data) {
    Def::ProgressData copy = data;
    // A finished last level puts the track one mark further.
    if (data.Progress == data.MaxProgress && data.Level == maxLevel_) copy.Level = data.Level + 1;
    if (curProgress_ < 0) {
        curProgress_ = copy.Level;
        StartRoutine(StartProgress(copy.Level, Marks, 0));
    } else {
        animProgressData_ = copy;
    }
}

// Climbs to the stored target and returns the seconds it takes, so the caller can scroll and wait
// for the same time. From mark 3 to mark 5 it is twice secondsPerLevel; with nothing stored it is
// 0.
float TableProgress::PlayProgressAnim() {
    if (!animProgressData_) return 0;
    const float duration =
        secondsPerLevel * static_cast<float>(std::max(animProgressData_->Level - curProgress_, 0));
    StartRoutine(StartProgress(animProgressData_->Level, Marks, duration));
    return duration;
}

void TableProgress::MarkTest(float height) {
    if (maxHeight - minHeight <= 0) return;
    // A mark counts as passed halfway to the next one: at curProgress_ 3 of 10 the callback fires
    // once the height reaches 35% of the range, and it receives 3, the level just left behind.
    if ((height - minHeight) / (maxHeight - minHeight) >=
        (static_cast<float>(curProgress_) + 0.5f) / static_cast<float>(maxProgress_)) {
        const std::int32_t passed = curProgress_++;
        if (graduationAction_) graduationAction_(passed);
    }
}

engine::Routine TableProgress::StartProgress(std::int32_t progress, std::int32_t maxProgress,
                                             float duration) {
    if (!spriteRenderer) co_return;
    maxProgress_ = maxProgress;
    const float from = Height();
    // maxMissing stretches the range and the cap keeps the result inside the track. With minHeight
    // 0, maxHeight 100 and maxMissing 10, 5 of 10 ends at 55, while 10 of 10 would be 110 and
    // stops at 100.
    const float to =
        std::min(maxHeight, minHeight + static_cast<float>(progress) / static_cast<float>(maxProgress) *
                                            (maxHeight - minHeight + maxMissing));
    const double start = engine::Time::GameTime();
    engine::Ref<TableProgress> self(this);
    // A duration of 0 skips the climb and its mark tests, so the first draw sets the height
    // without reporting any level as passed.
    while (duration > 0 && engine::Time::GameTime() - start <= duration) {
        const float h =
            from + (to - from) * static_cast<float>((engine::Time::GameTime() - start) / duration);
        SetHeight(h);
        MarkTest(h);
        co_yield engine::NextFrame;
        if (!self) co_return;
    }
    SetHeight(to);
}

}  // namespace ArtActivityDuzeVezu::View

namespace ArtActivityDuzeVezu::Art {

namespace {

using Def::DuzeVezuRewardData;
using Def::DuzeVezuRewardListData;
using RowPtr = std::shared_ptr<DuzeVezuRewardListData>;

constexpr const char* LineGoleAnimation = "line_goleAnimation";
constexpr const char* LineGoleAnimation1 = "line_goleAnimation1";
constexpr const char* LevelAnimation = "level_Animation";
constexpr const char* LockAnimation = "lock_Animation";
constexpr const char* ButtonAnimation = "button_Animation";
constexpr const char* ButtonAnimation1 = "button_Animation1";
constexpr const char* CompleteAnimation = "complete_Animation";

// With a zero size delta the rectangle fills exactly the box between its anchors. A caller that
// passes equal anchors gets a point and has to set the size itself, as Rebuild does for its rows.
engine::ui::RectTransform* Place(engine::GameObject* parent, const std::string& name, engine::ui::Vector2 min,
                                 engine::ui::Vector2 max) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return rect;
}

engine::ui::Text* Label(engine::GameObject* parent, int size) {
    auto* rect = Place(parent, "Label", {0, 0}, {1, 1});
    auto* text = rect->GetGameObject()->AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The label covers its parent, so it must not catch the taps meant for the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

// An empty state falls through to the plain free or premium colour. Rows awaiting their replay
// look like this, as do premium rewards unlocked but not yet reached.
engine::ui::Color StateColor(const std::string& state, bool isFree) {
    if (state == DuzeVezuRewardData::StateLock) return {0.55f, 0.5f, 0.6f, 1};
    if (state == DuzeVezuRewardData::StateClaim) return {0.3f, 0.8f, 0.3f, 1};
    if (state == DuzeVezuRewardData::StateComplete) return {0.6f, 0.6f, 0.55f, 1};
    return isFree ? engine::ui::Color{0.95f, 0.85f, 0.6f, 1} : engine::ui::Color{0.8f, 0.65f, 0.9f, 1};
}

// A count of 3 reads "x3 (locked)", "x3 CLAIM" or "x3 done", and just "x3" when the state is
// empty. Without Info only the suffix remains.
std::string StateText(const DuzeVezuRewardData& reward) {
    std::string text = reward.Info ? "x" + std::to_string(reward.Info->Count) : std::string();
    if (reward.State == DuzeVezuRewardData::StateLock) return text + " (locked)";
    if (reward.State == DuzeVezuRewardData::StateClaim) return text + " CLAIM";
    if (reward.State == DuzeVezuRewardData::StateComplete) return text + " done";
    return text;
}

}  // namespace

// The on-screen objects of one table row. Cells are built for all rows up front and are not
// recycled while scrolling, so a cell keeps its row until the next Rebuild.
struct ArtDuzeVezuUIPrefab::Cell {
    RowPtr row;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::ui::Image> sign;
    engine::Ref<engine::ui::Button> free, iap;
    engine::Ref<engine::ui::Image> freeImage, iapImage;
    engine::Ref<engine::ui::Text> freeText, iapText;
};

void ArtDuzeVezuUIPrefab::Awake() {
    // The bar and the track drive the asset's fills.
    if (levelBarFill) {
        auto* bar = levelBarFill->GetGameObject()->Parent()->AddComponent<View::ArtProgressView>();
        bar->spriteRenderer = levelBarFill.Get();
        bar->progressText = levelBarText.Get();
        auto* progress = GetGameObject()->AddComponent<View::DuzeVezuProgress>();
        progress->artProgressView = bar;
        progress->level = levelText.Get();
        levelBar_ = progress;
    }
    if (trackFill) {
        auto* track = trackFill->GetGameObject()->Parent()->AddComponent<View::TableProgress>();
        track->spriteRenderer = trackFill.Get();
        track_ = track;
    }
    // Without a scroll view the rows are parented straight to this object, and the scrolling
    // methods do nothing.
    if (rows) uiTableView = rows->GetGameObject()->GetComponent<Corvane::UI::UiScrollView>();
    Gen::DuzeVezuUIPrefab::Awake();
}

void ArtDuzeVezuUIPrefab::SetMaxLevel(const std::int32_t& value) {
    maxLevel_ = value;
    if (track_) track_->SetMaxLevel(value);
}

void ArtDuzeVezuUIPrefab::SetLastProgress(const Logic::Object& value) {
    const auto* last = value.As<Def::ProgressData>();
    if (!last) return;
    lastProgressData_ = *last;
    if (levelBar_) levelBar_->SetProgress(*last);
    // As the track's first value this is drawn at once, which makes the value from
    // SetTableProgress the stored target of the climb. In the reverse order the track would start
    // at its destination.
    if (track_) track_->SetProgress(*last);
}

// Decides which levels are replayed. Of several entries all but the last were completed: levels 3,
// 4 and 5 give a replay of 3 and 4, with 5 the current one. A single entry is replayed only when
// it is the last level, now full and not already full before; isAloneEndTask_ marks that case,
// where no next row exists to move the sign to.
void ArtDuzeVezuUIPrefab::SetProgressList(const Logic::Object& value) {
    const auto* list = value.As<std::vector<Def::ProgressData>>();
    if (!list) return;
    const bool lastFull = lastProgressData_ && lastProgressData_->Progress == lastProgressData_->MaxProgress;
    if (list->size() > 1) {
        progressDataList_.emplace(list->begin(), list->end() - 1);
    } else if (!lastFull && list->size() == 1 && list->front().Level == maxLevel_) {
        isAloneEndTask_ = list->front().Progress == list->front().MaxProgress;
        if (isAloneEndTask_) progressDataList_ = *list;
    } else {
        isAloneEndTask_ = false;
    }
    if (progressDataList_ && !progressDataList_->empty()) {
        // The mask goes up before the bar starts and is lowered by ProgressAnimAfter once the
        // rewards have turned claimable.
        if (clickMask) clickMask->GetGameObject()->SetActive(true);
        if (levelBar_)
            levelBar_->SetEndAction([self = engine::Ref<ArtDuzeVezuUIPrefab>(this)] {
                if (self) self->OnProgressAnimAfter();
            });
    }
    // Comes after SetEndAction so the replay finds its callback. The bar must also have had its
    // last progress by now, or a one-entry list is drawn directly and the callback does not run.
    if (levelBar_) levelBar_->SetProgress(*list);
}

void ArtDuzeVezuUIPrefab::SetTableProgress(const Logic::Object& value) {
    const auto* progress = value.As<Def::ProgressData>();
    if (!progress || !track_) return;
    track_->SetGraduationAction([self = engine::Ref<ArtDuzeVezuUIPrefab>(this)](std::int32_t level) {
        if (self) self->OnTableProgressGraduationAnim(level);
    });
    track_->SetProgress(*progress);
}

void ArtDuzeVezuUIPrefab::SetDataItems(const Logic::Object& value) {
    const auto* rows = value.As<RowList>();
    if (!rows) return;
    table_.clear();
    // The header takes index 0, so level L sits at table_[L + 1]. GetDataList has no header, and
    // there the index is L itself.
    auto header = std::make_shared<DuzeVezuRewardListData>();
    header->CellType = -1;
    header->HeightType = HeaderHeight;
    table_.push_back(header);
    for (const auto& row : *rows) {
        if (!row) continue;
        row->CellType = 0;
        row->HeightType = RowHeight;
        table_.push_back(row);
    }
    // The passed levels look unreached until the replay reaches them; the sign starts on the
    // last shown row.
    if (progressDataList_ && !progressDataList_->empty()) {
        for (std::size_t k = 0; k < progressDataList_->size(); ++k) {
            const auto index = static_cast<std::size_t>((*progressDataList_)[k].Level + 1);
            if (index >= table_.size()) continue;
            auto& row = table_[index];
            if (row->RewardData) row->RewardData->State.clear();
            // A locked premium reward stays locked; only an unlocked one is blanked to wait for
            // its replay.
            if (row->IapRewardData && row->IapRewardData->State != DuzeVezuRewardData::StateLock)
                row->IapRewardData->State.clear();
            // With levels 3 and 4 replayed, the sign is put on the row of level 3 and taken from
            // that of level 5, where ProgressAnimAfter will set it again.
            if (k == 0) row->IsSign = true;
            if (k + 1 == progressDataList_->size() && !isAloneEndTask_ && index + 1 < table_.size())
                table_[index + 1]->IsSign = false;
        }
    }
    Rebuild();
    ScrollToIndex(lastProgressData_ ? lastProgressData_->Level + 1 : 0);
}

// Returns a copy of the list, but the pointers still lead to the bound rows, so changes made
// through them reach the data. Missing data gives an empty list.
RowList ArtDuzeVezuUIPrefab::GetDataList() const {
    auto data = Data();
    if (!data) return {};
    const Logic::Object value = data->Get(Scheme().datas.Keys());
    const auto* rows = value.As<RowList>();
    return rows ? *rows : RowList{};
}

void ArtDuzeVezuUIPrefab::Rebuild() {
    for (auto& cell : cells_)
        if (cell->object) engine::Object::Destroy(cell->object.Get());
    cells_.clear();
    if (!rows) return;
    auto* content = uiTableView ? uiTableView->GetContentTransform() : nullptr;
    auto* parent = content ? content->GetGameObject() : rows->GetGameObject();
    const float width = rows->GetGameObject()->GetComponent<engine::ui::RectTransform>()->Size().x;
    const float rowPixels = RowPixels();
    // The top of the index one past the end is the bottom of the last row, hence the height of the
    // whole content.
    const float total = RowTop(static_cast<int>(table_.size()));
    if (uiTableView) uiTableView->SetContentSize({0, total});
    engine::Ref<ArtDuzeVezuUIPrefab> self(this);
    // Starts at 1 because the header gets no cell; it only leaves a gap above the first row.
    for (std::size_t i = 1; i < table_.size(); ++i) {
        auto cell = std::make_unique<Cell>();
        cell->row = table_[i];
        auto* rect = Place(parent, "Row" + std::to_string(i - 1), {0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({width, rowPixels});
        // Stacked from the content's top: the header's half row, then one row a task.
        ArtCore::ArtViewExtend::SetLocalPosition(
            rect, {0, total / 2 - RowTop(static_cast<int>(i)) - rowPixels / 2, 0});
        auto* object = rect->GetGameObject();
        cell->object = object;
        auto* sign = Place(object, "Sign", {0, 0.05f}, {0.12f, 0.95f})
                         ->GetGameObject()
                         ->AddComponent<engine::ui::Image>();
        sign->SetColor({0.95f, 0.55f, 0.1f, 1});
        cell->sign = sign;
        cell->level = Label(sign->GetGameObject(), 20);
        for (const bool isFree : {true, false}) {
            auto* item = Place(object, isFree ? "Free" : "Premium", {isFree ? 0.16f : 0.58f, 0.08f},
                               {isFree ? 0.54f : 0.96f, 0.92f})
                             ->GetGameObject();
            auto* image = item->AddComponent<engine::ui::Image>();
            image->SetRaycastTarget(true);
            auto* button = item->AddComponent<engine::ui::Button>();
            // The handler holds the row by shared pointer, so the row outlives a replaced table_,
            // and the view by Ref, so a late tap on a destroyed view does nothing.
            RowPtr row = cell->row;
            button->onClick.Add([self, row, isFree] {
                if (self) self->Tap(row, isFree);
            });
            (isFree ? cell->free : cell->iap) = button;
            (isFree ? cell->freeImage : cell->iapImage) = image;
            (isFree ? cell->freeText : cell->iapText) = Label(item, 18);
        }
        DrawRow(*cell);
        cells_.push_back(std::move(cell));
    }
}

void ArtDuzeVezuUIPrefab::DrawRow(Cell& cell) {
    if (!cell.row) return;
    // Levels count from 0 in the data and from 1 on screen.
    if (cell.level) cell.level->SetText(std::to_string(cell.row->Level + 1));
    if (cell.sign)
        cell.sign->SetColor(cell.row->IsSign ? engine::ui::Color{0.95f, 0.55f, 0.1f, 1}
                                             : engine::ui::Color{0.75f, 0.6f, 0.4f, 1});
    for (const bool isFree : {true, false}) {
        const auto& reward = isFree ? cell.row->RewardData : cell.row->IapRewardData;
        auto* image = (isFree ? cell.freeImage : cell.iapImage).Get();
        auto* text = (isFree ? cell.freeText : cell.iapText).Get();
        if (image) image->SetColor(StateColor(reward ? reward->State : std::string(), isFree));
        if (text) text->SetText(reward ? StateText(*reward) : std::string());
    }
}

// Cells are matched by pointer, not by level. A routine that finishes after new data has replaced
// its row finds no cell here and redraws nothing.
void ArtDuzeVezuUIPrefab::SetDataItem(const RowPtr& row) {
    for (auto& cell : cells_)
        if (cell->row == row) DrawRow(*cell);
}

// The window's height is divided so that ShownRows rows fill it; the row height thus follows the
// layout.
float ArtDuzeVezuUIPrefab::RowPixels() const {
    if (!rows) return 0;
    return rows->GetGameObject()->GetComponent<engine::ui::RectTransform>()->Size().y / ShownRows;
}

// The header is counted in row heights. With rows of 100 pixels and a header half as high, index 1
// starts at 50 and index 3 at 250.
float ArtDuzeVezuUIPrefab::RowTop(int index) const {
    if (index <= 0) return 0;
    return RowPixels() * (HeaderHeight / RowHeight + static_cast<float>(index - 1));
}

void ArtDuzeVezuUIPrefab::ScrollToIndex(int index, bool animated) {
    auto* scroll = uiTableView.Get();
    if (!scroll) return;
    const float view = rows ? rows->GetGameObject()->GetComponent<engine::ui::RectTransform>()->Size().y : 0;
    const float total = RowTop(static_cast<int>(table_.size()));
    // The content moves up by the row's distance from its top; the scroll view keeps it in bounds.
    const float y = view / 2 - total / 2 + RowTop(std::max(index, 0));
    scroll->SetContentOffset({0, y}, animated && itemScrollTime > 0, itemScrollTime,
                             engine::tween::Ease::InOutCubic);
}

// Inverts the formula of ScrollToIndex: an offset of 25 with a window of 400 and content of 450
// gives a top of 50. The search runs from the last row upwards and takes the first one starting at
// or above that line, so a partly hidden row still counts as shown. The half pixel absorbs
// rounding.
int ArtDuzeVezuUIPrefab::FirstShownIndex() const {
    auto* scroll = uiTableView.Get();
    const float rowPixels = RowPixels();
    // RowPixels is 0 when rows is missing, so this check also guards the use of rows below.
    if (!scroll || rowPixels <= 0) return 0;
    const float view = rows->GetGameObject()->GetComponent<engine::ui::RectTransform>()->Size().y;
    const float total = RowTop(static_cast<int>(table_.size()));
    const float top = scroll->GetContentOffset().y - view / 2 + total / 2;
    for (int index = static_cast<int>(table_.size()) - 1; index > 0; --index)
        if (RowTop(index) <= top + 0.5f) return index;
    return 0;
}

engine::ui::Button* ArtDuzeVezuUIPrefab::ItemButton(std::int32_t level, bool isFree) const {
    auto* mask = uiTableView ? uiTableView->scrollsMask : nullptr;
    for (const auto& cell : cells_) {
        if (!cell->row || cell->row->Level != level || !cell->object || !cell->object->ActiveInHierarchy())
            continue;
        auto* button = (isFree ? cell->free : cell->iap).Get();
        if (!button) return nullptr;
        // A row scrolled out of the table's window shows no button.
        const auto at = button->GetComponent<engine::ui::RectTransform>()->WorldRect();
        // The button's centre decides, so a row cut by the window's edge still has its button as
        // long as the centre is inside.
        if (mask && !mask->IsInMask(at.x + at.width / 2, at.y + at.height / 2)) return nullptr;
        return button;
    }
    return nullptr;
}

void ArtDuzeVezuUIPrefab::Tap(const RowPtr& row, bool isFree) {
    auto data = Data();
    if (!data || IsDestroyed() || !row) return;
    const auto& key =
        isFree ? Gen::IDuzeVezuUIPrefab::actionOnFreeItemClick : Gen::IDuzeVezuUIPrefab::actionOnIapItemClick;
    // A tap changes nothing in the view itself; it writes the row under the action's key in the
    // bound data. The claimed look arrives later through OnRewardClaim.
    key.Set(ContextOr(isFree ? "ArtDuzeVezuUIPrefab.OnFreeItemClick" : "ArtDuzeVezuUIPrefab.OnIapItemClick"),
            *data, Logic::Object::Make<RowPtr>(row));
}

void ArtDuzeVezuUIPrefab::OnProgressAnimAfter() {
    StartRoutine(ProgressAnimAfter(engine::Ref<ArtDuzeVezuUIPrefab>(this)));
}

// Called by the track for each mark it passes. The row is only marked and queued here; its rewards
// turn claimable together once the climb is over.
void ArtDuzeVezuUIPrefab::OnTableProgressGraduationAnim(std::int32_t level) {
    const auto index = static_cast<std::size_t>(level + 1);
    if (level < 0 || index >= table_.size()) return;
    auto row = table_[index];
    row->ShowAnimation = LevelAnimation;
    SetDataItem(row);
    rewardListDataList_.push_back(row);
}

// The second half of the replay, after the bar: the sign leaves the first passed row, the track
// climbs while the table scrolls, the sign lands on the new current row, and the queued rows
// become claimable. It takes the view as a Ref because it is static and waits several times.
engine::Routine ArtDuzeVezuUIPrefab::ProgressAnimAfter(engine::Ref<ArtDuzeVezuUIPrefab> self) {
    if (!self || !self->progressDataList_ || self->progressDataList_->empty()) co_return;
    const auto rows = self->GetDataList();
    // Copied, as progressDataList_ may be replaced during the waits below.
    const auto first = self->progressDataList_->front();
    const auto last = self->progressDataList_->back();
    auto rowAt = [&rows](std::int32_t index) -> RowPtr {
        return index >= 0 && static_cast<std::size_t>(index) < rows.size()
                   ? rows[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    if (auto row = rowAt(first.Level)) {
        row->ShowAnimation = LineGoleAnimation;
        row->IsSign = false;
        self->SetDataItem(row);
    }
    auto wait = engine::WaitSeconds(0.45);
    co_yield std::move(wait);
    if (!self) co_return;
    const float climb = self->track_ ? self->track_->PlayProgressAnim() : 0;
    self->itemScrollTime = climb;
    // This is a table index, so the header adds one: after a last passed level of 4 the target is
    // 6, the row of level 5. The scroll lasts as long as the climb, and a climb of 0 makes it
    // jump.
    self->ScrollToIndex(last.Level + 2, true);
    auto climbing = engine::WaitSeconds(climb);
    co_yield std::move(climbing);
    if (!self) co_return;
    if (!self->isAloneEndTask_) {
        if (auto row = rowAt(last.Level + 1)) {
            row->ShowAnimation = LineGoleAnimation1;
            row->IsSign = true;
            self->SetDataItem(row);
        }
        auto arrive = engine::WaitSeconds(0.45);
        co_yield std::move(arrive);
        if (!self) co_return;
    }
    for (const auto& row : self->rewardListDataList_) {
        if (row->RewardData) {
            row->RewardData->State = DuzeVezuRewardData::StateClaim;
            row->RewardData->ClaimAnimation = ButtonAnimation;
        }
        // Without the premium pass the reward stays locked, and only the free one becomes
        // claimable.
        if (row->IapRewardData && row->IapRewardData->State != DuzeVezuRewardData::StateLock) {
            row->IapRewardData->State = DuzeVezuRewardData::StateClaim;
            row->IapRewardData->ClaimAnimation = ButtonAnimation;
        }
        self->SetDataItem(row);
    }
    if (self->clickMask) self->clickMask->GetGameObject()->SetActive(false);
    auto settle = engine::WaitSeconds(0.45);
    co_yield std::move(settle);
    if (!self) co_return;
    for (const auto& row : self->rewardListDataList_) {
        row->ShowAnimation.clear();
        if (row->RewardData) row->RewardData->ClaimAnimation.clear();
        if (row->IapRewardData && row->IapRewardData->State != DuzeVezuRewardData::StateLock)
            row->IapRewardData->ClaimAnimation.clear();
        self->SetDataItem(row);
    }
}

// Starts the unlock sequence only on the change from false to true, so a screen opened after the
// purchase does not replay it. Missing data or an unset flag counts as false. The result is true
// either way.
bool ArtDuzeVezuUIPrefab::OnWillPurchaseSetActive(const ArtCore::ContextPtr&, const bool& value) {
    auto data = Data();
    bool before = false;
    if (data) {
        const Logic::Object pre = data->Get(Scheme().prePurchaseState.Keys());
        if (const auto* flag = pre.As<bool>()) before = *flag;
    }
    if (!before && value) StartRoutine(SetPurchaseSuccess(engine::Ref<ArtDuzeVezuUIPrefab>(this)));
    return true;
}

engine::Routine ArtDuzeVezuUIPrefab::SetPurchaseSuccess(engine::Ref<ArtDuzeVezuUIPrefab> self) {
    auto wait = engine::WaitSeconds(0.5);
    co_yield std::move(wait);
    if (!self) co_return;
    for (std::size_t i = 1; i < self->table_.size(); ++i) {
        auto row = self->table_[i];
        if (!row || !row->RewardData || !row->IapRewardData) continue;
        row->IapRewardData->LockAnimation = LockAnimation;
        const auto& free = row->RewardData->State;
        // A premium reward follows its free neighbour: if that one is claimable or already
        // claimed, its level was reached and the premium one becomes claimable. Otherwise it only
        // loses its lock.
        if (free == DuzeVezuRewardData::StateClaim || free == DuzeVezuRewardData::StateComplete) {
            row->IapRewardData->State = DuzeVezuRewardData::StateClaim;
            row->IapRewardData->ClaimAnimation = ButtonAnimation;
        } else {
            row->IapRewardData->State.clear();
        }
        self->SetDataItem(row);
        // Each row gets its own routine, so the waits overlap instead of adding up to 1.4 seconds
        // per row.
        self->StartRoutine(PurchaseEnd(self, row));
    }
}

// The row is held by value, so it stays alive through the wait even if the table is rebuilt.
engine::Routine ArtDuzeVezuUIPrefab::PurchaseEnd(engine::Ref<ArtDuzeVezuUIPrefab> self, RowPtr row) {
    auto wait = engine::WaitSeconds(1.4);
    co_yield std::move(wait);
    if (!self) co_return;
    row->IapRewardData->LockAnimation.clear();
    row->IapRewardData->ClaimAnimation.clear();
    self->SetDataItem(row);
}

// Marks one reward as complete at once and leaves the animation names to ClaimEnd. Level 3 is
// found at table_[4]; a level outside the table, or a row lacking either reward, is ignored.
void ArtDuzeVezuUIPrefab::OnRewardClaim(const Logic::Object& value) {
    const auto* claim = value.As<Def::RewardClaimData>();
    if (!claim) return;
    const auto index = static_cast<std::size_t>(claim->Level + 1);
    if (claim->Level < 0 || index >= table_.size()) return;
    auto row = table_[index];
    if (!row || !row->RewardData || !row->IapRewardData) return;
    auto& reward = claim->IsFree ? *row->RewardData : *row->IapRewardData;
    reward.ClaimAnimation = ButtonAnimation1;
    reward.CompleteAnimation = CompleteAnimation;
    reward.State = DuzeVezuRewardData::StateComplete;
    SetDataItem(row);
    StartRoutine(ClaimEnd(engine::Ref<ArtDuzeVezuUIPrefab>(this), row, claim->IsFree));
}

engine::Routine ArtDuzeVezuUIPrefab::ClaimEnd(engine::Ref<ArtDuzeVezuUIPrefab> self, RowPtr row,
                                              bool isFree) {
    auto wait = engine::WaitSeconds(0.5);
    co_yield std::move(wait);
    if (!self) co_return;
    // Looked up again from the row instead of passed in, since the shared row is what keeps the
    // reward alive across the wait.
    auto& reward = isFree ? *row->RewardData : *row->IapRewardData;
    reward.ClaimAnimation.clear();
    reward.CompleteAnimation.clear();
    self->SetDataItem(row);
}

void RegisterDuzeVezuViews() {
    Gen::DuzeVezuUIPrefab::Register<ArtDuzeVezuUIPrefab>();
}

}  // namespace ArtActivityDuzeVezu::Art
