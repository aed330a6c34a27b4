/*
 * Puts one survey question on screen: fills the cells, measures them, stacks them and sizes the
 * scroll content to fit. UserSurveyScrollView::Refresh drives this. It works out the unit first,
 * lets the title and answer cells settle their own heights, then places the cells from those
 * heights. Answer cells copy their choice items from a template, and a press travels from the
 * button through the item to its cell, which moves the selection mark and calls the select
 * callback. Layout is computed in layout units and multiplied by the unit when written to a
 * rectangle. The registration at the end fills the components from view asset fields.
 */
#include "home/survey/user_survey_scroll_view.h"

#include <utility>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/survey/user_survey_layout.h"
#include "home/survey/user_survey_popups.h"
#include "launch/language/language_manager.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::UserSurvey {
namespace {

using engine::ui::RectTransform;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// SetUnit divides the viewport's width by this, so a cell given this width spans the viewport
// exactly.
constexpr float kWidth = UserSurveyLayout::StandardWidth;

// Null for a null component and also for an object whose transform is not a RectTransform, so
// callers test the result once and cover both cases.
RectTransform* RectOf(engine::Component* component) {
    return component ? dynamic_cast<RectTransform*>(component->GetGameObject()->GetTransform()) : nullptr;
}

RectTransform* RectField(const ComponentFields& f, const char* name) {
    return RectOf(f.Ref(name));
}

// Takes canvas units, unlike SetCellHeight and SetBg, so callers multiply by the unit first. The
// width is left as it was.
void SetHeight(RectTransform* rect, float canvasHeight) {
    if (rect) rect->SetSizeDelta({rect->SizeDelta().x, canvasHeight});
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

// Takes layout units and converts them here. A component that is null or has no rectangle is
// skipped, so optional views need no test at the call.
void Place(engine::Component* component, float x, float y, float unit) {
    if (auto* rect = RectOf(component)) rect->SetAnchoredPosition({x * unit, y * unit});
}

// The label's height in layout units when it wraps at its current width.
float PreferredHeight(const engine::ui::Text* label, float unit) {
    // A missing label counts as no height, which leaves a title cell or text item with its padding
    // alone.
    if (!label) return 0;
    // The cast serves RectOf, which takes a non-const pointer; the label is only read here. Its
    // width has to be final before this call, as it decides where the text wraps.
    const auto* rect = RectOf(const_cast<engine::ui::Text*>(label));
    return UnitsOf(label->GetPreferredHeight(rect ? rect->Size().x : 0), unit);
}

// Downloaded texts are shown as they are, never as markup.
void SetPlainText(engine::ui::Text* label, const std::string& text) {
    // Rich text is turned off before the text is set, so tags in a downloaded string are never
    // taken as markup, even for a moment.
    if (!label) return;
    label->SetSupportRichText(false);
    label->SetText(text);
}

// An absent field gives a null template, which is reported later, when MakeItem is asked for an
// item. The field's name is added to the context passed to the parser.
SurveyTemplate TemplateField(const ComponentFields& f, const char* name) {
    if (!f.Has(name)) return nullptr;
    return engine::view::ViewAsset::Parse(f.Json(name), f.Context() + "." + name);
}

float Number(const ComponentFields& f, const char* name, float fallback) {
    return static_cast<float>(f.Number(name, fallback));
}

// Without a "bg" field the cell measures and resizes its own rectangle. A field that is present
// but does not lead to a rectangle leaves bg null, and the cell then reports a height of 0.
void ApplyCell(UserSurveyCell& cell, const ComponentFields& f) {
    cell.bg = f.Has("bg") ? RectField(f, "bg") : dynamic_cast<RectTransform*>(cell.GetTransform());
}

void ApplyItem(UserSurveyBaseChoiceItem& item, const ComponentFields& f) {
    item.button = f.RefAs<UI::CellButton>("button");
}

}  // namespace

// For example, 585 canvas units at 50 per layout unit are 11.7 layout units. A unit of zero or
// less returns the canvas value unchanged instead of dividing by it.
float UnitsOf(float canvas, float unit) {
    return unit > 0 ? canvas / unit : canvas;
}

// --- cells ---

float UserSurveyCell::GetCellHeight() const {
    return bg ? UnitsOf(bg->Size().y, unit) : 0;
}

// The height is in layout units. For the two answer cells that override GetCellHeight this changes
// the rectangle but not the height they report.
void UserSurveyCell::SetCellHeight(float height) {
    SetHeight(bg, height * unit);
}

void UserSurveyCell::SetBg(float width, float height) {
    if (bg) bg->SetSizeDelta({width * unit, height * unit});
}

// The index is compared with positions in items, so an item's index must equal its place there.
// The pressed item has already marked itself selected, so with force false it is not redrawn; the
// others lose their mark before the callback runs.
void UserSurveyCell::OnItemClick(std::int32_t index) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->UpdateSelectedStatus(static_cast<std::int32_t>(i) == index, false);
    if (OnItemSelect) OnItemSelect(index);
}

// Items are hidden before they are destroyed, so old answers do not show beside the new ones even
// if destruction takes effect later.
void UserSurveyCell::ClearItems() {
    for (auto& item : items)
        if (item) {
            item->GetGameObject()->SetActive(false);
            engine::Object::Destroy(item->GetGameObject());
        }
    items.clear();
}

// Null has three causes: no template, an exception while the copy is made, or a copy without a T
// component. They end in the same log line, and nothing is added to items.
template <class T>
T* UserSurveyCell::MakeItem(const SurveyTemplate& temp, std::int32_t index) {
    T* item = nullptr;
    if (temp) {
        try {
            engine::GameObject* made = temp->Instantiate(GetGameObject());
            item = made ? made->GetComponent<T>() : nullptr;
            // A copy without the wanted component is of no use, and would otherwise stay under the
            // cell where ClearItems could not find it.
            if (made && !item) engine::Object::Destroy(made);
        } catch (...) {
            engine::Debug::LogError("survey choice item not made: " +
                                    engine::ExceptionMessage(std::current_exception()));
        }
    }
    if (!item) {
        engine::Debug::LogError("survey cell " + GetGameObject()->Name() + " has no choice template");
        return nullptr;
    }
    item->GetGameObject()->SetName("Answer" + std::to_string(index));
    // The unit has to be set before the caller fills in the text, because UpdateDes measures the
    // label in layout units.
    item->unit = unit;
    if (item->button) item->button->mask = mask;
    // The callback holds a Ref and tests it before use, so a press that comes when it no longer
    // refers to a cell does nothing.
    engine::Ref<UserSurveyCell> self = this;
    item->UpdateBasicData(index, [self](std::int32_t chosen) {
        if (self) self->OnItemClick(chosen);
    });
    // Callers make items in order from index 0 and stop at the first failure, which keeps an
    // item's index equal to its position here.
    items.emplace_back(item);
    return item;
}

void UserSurveyProgressCell::UpdateUi(std::int32_t curCount, std::int32_t totalCount) {
    // The bar is measured once, before the foreground is first resized. The sizes are kept in
    // layout units, so they still fit if the viewport, and with it the unit, changes later.
    if (!initialised_) {
        if (progressBg) barWidth = UnitsOf(progressBg->Size().x, unit);
        if (progressFg) barHeight = UnitsOf(progressFg->Size().y, unit);
        initialised_ = true;
    }
    if (progressFg)
        progressFg->SetSizeDelta({ProgressWidth(barWidth, curCount, totalCount) * unit, barHeight * unit});
    // curCount starts at 1: Refresh passes the index plus one, so the first of five questions
    // reads "1/5".
    if (progressText) progressText->SetText(std::to_string(curCount) + "/" + std::to_string(totalCount));
}

void UserSurveyTitleCell::UpdateUi(const std::string& titleStr) {
    SetPlainText(title, titleStr);
    // The cell grows with the wrapped title. With the default padding of 0.125, a title 1.2 high
    // gives a cell of 1.2 + 0.5 = 1.7.
    SetBg(kWidth, PreferredHeight(title, unit) + 4 * padding);
}

// --- the large image ---

void UserSurveyChoiceBigImage::UpdateUi(const std::string& imgDes) {
    if (des) des->SetText(Basic::Language::LanguageManager::Instance().GetTextWithId(PromptId, Prompt));
    // An empty name means that nothing is chosen yet: the prompt is shown and the picture from an
    // earlier question is removed.
    if (imgDes.empty()) {
        Show(des, true);
        if (mainSprite) {
            mainSprite->SetSprite(nullptr);
            Show(mainSprite, false);
        }
        return;
    }
    Show(des, false);
    if (!mainSprite) return;
    // The old picture goes before loading starts. The load callback is not called for a missing or
    // broken image, so the area then stays blank instead of showing the previous choice.
    mainSprite->SetSprite(nullptr);
    Show(mainSprite, false);
    engine::Ref<UserSurveyChoiceBigImage> self = this;
    UserSurveyImageLoadUtil::GetSpriteByPath(
        imgDes, [self](std::shared_ptr<engine::ui::Sprite> sprite, int width, int height) {
            // The load may finish after this view has gone, so both the view and its image are
            // tested again here.
            if (!self || !self->mainSprite) return;
            auto* image = self->mainSprite;
            image->SetSprite(std::move(sprite));
            Show(image, true);
            auto* rect = RectOf(image);
            // A width of zero cannot give a ratio, so the sprite is shown at the rectangle's
            // present size.
            if (!rect || width <= 0) return;
            // Scaled evenly to fill the reference width.
            const float fill = self->refSprite ? self->refSprite->Size().x : rect->Size().x;
            // Both sides are in canvas units, so no conversion is needed. An 800 by 600 picture in
            // a reference 400 wide becomes 400 by 300.
            rect->SetSizeDelta({fill, fill * static_cast<float>(height) / static_cast<float>(width)});
        });
}

// Measured from the background and not from the picture, so the layout is the same before and
// after the image loads.
float UserSurveyChoiceBigImage::GetHeight() const {
    return bg ? UnitsOf(bg->Size().y, unit) : 0;
}

// --- answer cells ---

void UserSurveyOnlyTextItem::ClearItems() {
    UserSurveyCell::ClearItems();
    // GetCellHeight returns this field, so a cleared cell takes no room until it is refreshed.
    height = 0;
}

// Works in two passes: the items are made and measured first, because their positions depend on
// the cell's total height, which is known only after the last one.
void UserSurveyOnlyTextItem::Refresh(const UserSurveyQuestionMeta& meta,
                                     std::function<void(std::int32_t)> selectCb) {
    ClearItems();
    OnItemSelect = std::move(selectCb);
    std::vector<float> heights;
    for (std::size_t i = 0; i < meta.answer_list.size(); ++i) {
        auto* item = MakeItem<UserSurveyTextChoiceItem>(tempItem, static_cast<std::int32_t>(i));
        // Stopping here keeps heights and items the same length, which the placing loop below
        // relies on when it uses one index for both.
        if (!item) break;
        // The text must be set before the height is read, since UpdateDes is what computes it.
        item->UpdateDes(meta.answer_list[i].Value);
        heights.push_back(item->GetItemHeight());
    }
    height = StackTextAnswers(topPadding, space, bottomPadding, heights).Height;
    SetBg(kWidth, height);
    // Positions count from the middle of the cell, so its top edge is at height / 2. With a height
    // of 6 and a top padding of 1, the answers start at y = 2.
    const auto centres = PlaceFromTop(height / 2 - topPadding, space, heights);
    for (std::size_t i = 0; i < centres.size(); ++i) Place(items[i].Get(), 0, centres[i], unit);
}

void UserSurveySingleImageItem::ClearItems() {
    UserSurveyCell::ClearItems();
    height = 0;
}

void UserSurveySingleImageItem::Refresh(const UserSurveyQuestionMeta& meta,
                                        std::function<void(std::int32_t)> selectCb) {
    ClearItems();
    OnItemSelect = std::move(selectCb);
    float imageHeight = 0;
    if (mainImage) {
        // GetHeight converts with the image's own unit, so this must come first or the height
        // would be in the wrong scale.
        mainImage->unit = unit;
        imageHeight = mainImage->GetHeight();
        mainImage->UpdateUi(meta.attach_image);
    }
    std::vector<float> heights;
    for (std::size_t i = 0; i < meta.answer_list.size(); ++i) {
        auto* item = MakeItem<UserSurveyTextChoiceItem>(textTemp, static_cast<std::int32_t>(i));
        if (!item) break;
        item->UpdateDes(meta.answer_list[i].Value);
        heights.push_back(item->GetItemHeight());
    }
    // The image and the gap under it are passed as part of the top padding. With the defaults, an
    // image 5 high gives 5 + 0.435 + 0.1 = 5.535 above the first answer.
    height =
        StackTextAnswers(imageHeight + topPadding + imageAndTextSpace, space, bottomPadding, heights).Height;
    SetBg(kWidth, height);
    // Places the image by its centre. In a cell 12 high with an image 5 high, that is 6 - 0.435 -
    // 2.5 = 3.065, and the answers then start at 6 - 0.435 - 5 - 0.1 = 0.465.
    Place(mainImage, 0, height / 2 - topPadding - imageHeight / 2, unit);
    const auto centres =
        PlaceFromTop(height / 2 - topPadding - imageHeight - imageAndTextSpace, space, heights);
    for (std::size_t i = 0; i < centres.size(); ++i) Place(items[i].Get(), 0, centres[i], unit);
}

void UserSurveyOnlyImageItem::Refresh(const UserSurveyQuestionMeta& meta,
                                      std::function<void(std::int32_t)> selectCb) {
    // Kept as a copy because the press callbacks look up the answers later, when the caller's
    // question may no longer exist.
    question_ = meta;
    ClearItems();
    if (bigImage) {
        bigImage->unit = unit;
        // Clears the preview of the last question and brings back the prompt until a thumbnail is
        // pressed.
        bigImage->UpdateUi("");
    }
    OnItemSelect = std::move(selectCb);
    const auto count = static_cast<std::int32_t>(meta.answer_list.size());
    const auto xs = ImageRowX(count, choiceWidth, space);
    engine::Ref<UserSurveyOnlyImageItem> self = this;
    for (std::int32_t i = 0; i < count; ++i) {
        // MakeItem gives the item a callback that goes straight to OnItemClick. The
        // UpdateBasicData call below replaces it, so the new callback has to call OnItemClick
        // itself or the selection would not move.
        auto* item = MakeItem<UserSurveyImageChoiceItem>(choiceTemp, i);
        if (!item) break;
        // A choice shows its picture large before the answer is reported.
        item->UpdateBasicData(i, [self](std::int32_t chosen) {
            if (!self) return;
            const auto& answers = self->question_.answer_list;
            if (self->bigImage && chosen >= 0 && chosen < static_cast<std::int32_t>(answers.size()))
                self->bigImage->UpdateUi(answers[static_cast<std::size_t>(chosen)].Value);
            self->OnItemClick(chosen);
        });
        // The row sets only x; y stays as the template has it. This cell never sets its own
        // height, so it reports that of its background.
        if (auto* rect = RectOf(item))
            rect->SetAnchoredPosition({xs[static_cast<std::size_t>(i)] * unit, rect->AnchoredPosition().y});
        // The answer's Value names the stored image, and the same name serves the thumbnail here
        // and the large preview on a press.
        item->UpdateImage(meta.answer_list[static_cast<std::size_t>(i)].Value);
    }
}

// --- choice items ---

void UserSurveyBaseChoiceItem::UpdateBasicData(std::int32_t index,
                                               std::function<void(std::int32_t)> clickCb) {
    if (button) {
        // An item without a button is still drawn and can be marked through UpdateSelectedStatus,
        // but it receives no presses.
        engine::Ref<UserSurveyBaseChoiceItem> self = this;
        button->Init([self](engine::ui::PointerEventData&) {
            if (self) self->OnItemClick();
        });
    }
    index_ = index;
    clickCb_ = std::move(clickCb);
    selected = false;
    // Drawn without comparing states, because a fresh copy may come from the template with its
    // selection marks visible.
    UpdateSelectedUi(false);
}

// A second press on the selected item is ignored, so it does not report again and cannot clear the
// choice. The flag is set before the callback, so the cell's own update finds this item already up
// to date.
void UserSurveyBaseChoiceItem::OnItemClick() {
    if (selected) return;
    selected = true;
    UpdateSelectedUi(true);
    if (clickCb_) clickCb_(index_);
}

// Skips the redraw when nothing changes; force redraws even then.
void UserSurveyBaseChoiceItem::UpdateSelectedStatus(bool isSelected, bool force) {
    if (isSelected == selected && !force) return;
    selected = isSelected;
    UpdateSelectedUi(isSelected);
}

void UserSurveyTextChoiceItem::UpdateDes(const std::string& des) {
    SetPlainText(text, des);
    // The margin is added above and below. With the default 0.67, text 0.8 high makes an item of
    // 2.14, which at a unit of 50 is 107 canvas units.
    itemHeight = PreferredHeight(text, unit) + 2 * margin;
    SetHeight(selectedFg, itemHeight * unit);
    SetHeight(selectedBg, itemHeight * unit);
}

// The background is resized with the item but not switched here; only the foreground and the tick
// follow the selection.
void UserSurveyTextChoiceItem::UpdateSelectedUi(bool isSelected) {
    Show(selectedFg, isSelected);
    Show(tickIcon, isSelected);
}

void UserSurveyImageChoiceItem::UpdateImage(const std::string& imgDes) {
    if (!mainSprite) return;
    // The callback holds the image itself rather than this item, and tests it, since the next
    // question may have destroyed the item before the load finishes.
    engine::Ref<engine::ui::Image> target = mainSprite;
    UserSurveyImageLoadUtil::GetSpriteByPath(imgDes,
                                             [target](std::shared_ptr<engine::ui::Sprite> sprite, int, int) {
                                                 if (target) target->SetSprite(std::move(sprite));
                                             });
}

void UserSurveyImageChoiceItem::UpdateSelectedUi(bool isSelected) {
    Show(selectedBorder, isSelected);
    Show(selectedCover, isSelected);
    Show(tickIcon, isSelected);
}

// --- the scroll view ---

void UserSurveyUiScrollView::OnBeginDrag(engine::ui::PointerEventData& event) {
    UiScrollView::OnBeginDrag(event);
    // Both starting points are recorded so that OnDrag can work from the whole path since the
    // press, without adding up small steps and their rounding errors.
    pointerBegin_ = event.position;
    contentBegin_ = GetContentOffset();
}

// Compares the viewport's width in the world with its width in the canvas. With 1080 against 540
// the result is 2, so a pointer path of 100 moves the content by 50. Without a usable viewport it
// is 1, which also keeps OnDrag from dividing by zero.
float UserSurveyUiScrollView::PixelsPerCanvasUnit() const {
    const RectTransform* view =
        scrollRenderer ? scrollRenderer : dynamic_cast<RectTransform*>(GetTransform());
    const float width = view ? view->Size().x : 0;
    const float pixels = view ? view->WorldRect().width : 0;
    return width > 0 && pixels > 0 ? pixels / width : 1;
}

void UserSurveyUiScrollView::OnDrag(engine::ui::PointerEventData& event) {
    using Direction = UI::UiDragDirectionController::DragDirection;
    if (!EnableScroll || (scrollsMask && !scrollsMask->IsInMask(event)) || !contentTransform) return;
    UI::UiDragDirectionController::OnDrag(event);
    const Direction d = UI::UiDragDirectionController::CurrentDragDirection();
    // With one axis enabled, a drag judged to run along the other leaves the content where it is,
    // as does one whose direction is not yet known.
    if (d == Direction::Unknown || (d == Direction::Vertical && horizontal) ||
        (d == Direction::Horizontal && vertical))
        return;
    const auto p = contentBegin_ + (event.position - pointerBegin_) * (1 / PixelsPerCanvasUnit());
    if (CheckNeedBlockDrag(contentBegin_, p)) return;
    const auto over = CalculateOffset(p);
    const auto view = GetViewSize();
    // The rubber amount is taken off the wanted position, using how far it lies outside the limits
    // and the size of the view. An axis that is switched off is held at 0.
    const float x = horizontal ? p.x - UI::RubberDelta(over.x, view.x) : 0;
    const float y = vertical ? p.y - UI::RubberDelta(over.y, view.y) : 0;
    contentTransform->SetLocalPosition({x, y});
}

// A viewport 585 canvas units wide gives 585 / 11.7 = 50. Without a width the unit is 1, so sizes
// are never multiplied by zero. The answer cells not in use get the value too, as any of them may
// be shown next.
void UserSurveyScrollView::SetUnit() {
    const float width = scrollView ? scrollView->GetViewSize().x : 0;
    unit_ = width > 0 ? width / kWidth : 1;
    for (UserSurveyCell* cell :
         {topCell, bottomCell, static_cast<UserSurveyCell*>(progressCell),
          static_cast<UserSurveyCell*>(titleCell), static_cast<UserSurveyCell*>(onlyTextTemp),
          static_cast<UserSurveyCell*>(singleImageTemp), static_cast<UserSurveyCell*>(onlyImageTemp)})
        if (cell) {
            cell->unit = unit_;
            if (scrollView) cell->mask = scrollView->scrollsMask;
        }
}

// The three answer cells are reused from question to question, so all are hidden before one is
// shown. Null also results when the type is known but its cell is missing from the screen.
UserSurveyCell* UserSurveyScrollView::UpdateAnswerItem(const UserSurveyQuestionMeta& meta,
                                                       std::function<void(std::int32_t)> selectCb) {
    Show(onlyTextTemp, false);
    Show(singleImageTemp, false);
    Show(onlyImageTemp, false);
    const std::string& type = meta.question_type;
    if (type == UserSurveyQuestionMeta::TypeSingle && onlyTextTemp) {
        Show(onlyTextTemp, true);
        onlyTextTemp->Refresh(meta, std::move(selectCb));
        return onlyTextTemp;
    }
    if (type == UserSurveyQuestionMeta::TypeImageSingle && onlyImageTemp) {
        Show(onlyImageTemp, true);
        onlyImageTemp->Refresh(meta, std::move(selectCb));
        return onlyImageTemp;
    }
    if (type == UserSurveyQuestionMeta::TypeAttachImage && singleImageTemp) {
        Show(singleImageTemp, true);
        singleImageTemp->Refresh(meta, std::move(selectCb));
        return singleImageTemp;
    }
    return nullptr;
}

void UserSurveyScrollView::Refresh(std::int32_t curIndex, std::int32_t totalQuestionCount,
                                   const UserSurveyQuestionMeta& meta,
                                   std::function<void(std::int32_t)> selectCb) {
    // Has to run first: the measuring and sizing below convert with the unit that it hands out.
    SetUnit();
    // The previous refresh may have stretched the bottom cell, so its original height is measured
    // on the first refresh and restored on later ones. Zero means that it has not been measured
    // yet.
    if (bottomCell) {
        if (bottomOriginHeight == 0)
            bottomOriginHeight = bottomCell->GetCellHeight();
        else
            bottomCell->SetCellHeight(bottomOriginHeight);
    }
    if (progressCell) progressCell->UpdateUi(curIndex + 1, totalQuestionCount);
    if (titleCell) titleCell->UpdateUi(meta.question_title);
    // The answer cell must be filled before heights are collected, since for text answers its
    // height comes from the wrapped labels.
    UserSurveyCell* answer = UpdateAnswerItem(meta, std::move(selectCb));
    // The order here is the order on screen from top to bottom, and it must match heights and
    // CentreY, which are read by the same index. A null answer cell is left out and the rest close
    // up.
    cells_.clear();
    for (UserSurveyCell* cell : {topCell, static_cast<UserSurveyCell*>(progressCell),
                                 static_cast<UserSurveyCell*>(titleCell), answer})
        if (cell) cells_.push_back(cell);
    std::vector<float> heights;
    for (UserSurveyCell* cell : cells_) heights.push_back(cell->GetCellHeight());
    // The bottom cell, last, takes up what a short question leaves.
    heights.push_back(bottomCell ? bottomOriginHeight : 0);
    // The last height is the bottom one even when there is no bottom cell. In that case heights is
    // one longer than cells_, and the placing loop, which runs over cells_, does not reach the
    // extra entry.
    const CellStack stack = StackSurveyCells(heights);
    if (bottomCell) {
        bottomCell->SetCellHeight(stack.BottomHeight);
        cells_.push_back(bottomCell);
    }
    contentHeight_ = stack.ContentHeight;
    if (scrollView) {
        scrollView->SetContentSize({kWidth * unit_, contentHeight_ * unit_});
        scrollView->SetContentLocalPosition();
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) Place(cells_[i], 0, stack.CentreY[i], unit_);
}

// Drops the pointers only; the cells belong to the screen, and their items stay until the next
// ClearItems.
void UserSurveyScrollView::Release() {
    cells_.clear();
}

// --- view assets ---

void RegisterUserSurveyScrollViews() {
    // The callback's static_cast relies on the type registered in the same call, so the two must
    // be changed together.
    ComponentRegistry::Register<UserSurveyCell>("UserSurveyCell",
                                                [](engine::Component& c, const ComponentFields& f) {
                                                    ApplyCell(static_cast<UserSurveyCell&>(c), f);
                                                });
    ComponentRegistry::Register<UserSurveyProgressCell>(
        "UserSurveyProgressCell", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<UserSurveyProgressCell&>(c);
            ApplyCell(cell, f);
            cell.progressFg = RectField(f, "progressFg");
            cell.progressBg = RectField(f, "progressBg");
            cell.progressText = f.RefAs<engine::ui::Text>("progressText");
        });
    ComponentRegistry::Register<UserSurveyTitleCell>("UserSurveyTitleCell",
                                                     [](engine::Component& c, const ComponentFields& f) {
                                                         auto& cell = static_cast<UserSurveyTitleCell&>(c);
                                                         ApplyCell(cell, f);
                                                         // The current value is passed as the fallback, so a
                                                         // number left out of the asset keeps the default
                                                         // from the class. The other cells do the same.
                                                         cell.padding = Number(f, "padding", cell.padding);
                                                         cell.title = f.RefAs<engine::ui::Text>("title");
                                                     });
    ComponentRegistry::Register<UserSurveyOnlyTextItem>(
        "UserSurveyOnlyTextItem", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<UserSurveyOnlyTextItem&>(c);
            ApplyCell(cell, f);
            cell.topPadding = Number(f, "topPadding", cell.topPadding);
            cell.bottomPadding = Number(f, "bottomPadding", cell.bottomPadding);
            cell.space = Number(f, "space", cell.space);
            cell.tempItem = TemplateField(f, "tempItem");
        });
    ComponentRegistry::Register<UserSurveySingleImageItem>(
        "UserSurveySingleImageItem", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<UserSurveySingleImageItem&>(c);
            ApplyCell(cell, f);
            cell.space = Number(f, "space", cell.space);
            cell.topPadding = Number(f, "topPadding", cell.topPadding);
            cell.bottomPadding = Number(f, "bottomPadding", cell.bottomPadding);
            cell.imageAndTextSpace = Number(f, "imageAndTextSpace", cell.imageAndTextSpace);
            cell.mainImage = f.RefAs<UserSurveyChoiceBigImage>("mainImage");
            cell.textTemp = TemplateField(f, "textTemp");
        });
    ComponentRegistry::Register<UserSurveyOnlyImageItem>(
        "UserSurveyOnlyImageItem", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<UserSurveyOnlyImageItem&>(c);
            ApplyCell(cell, f);
            cell.space = Number(f, "space", cell.space);
            cell.choiceWidth = Number(f, "choiceWidth", cell.choiceWidth);
            cell.bigImage = f.RefAs<UserSurveyChoiceBigImage>("bigImage");
            cell.choiceTemp = TemplateField(f, "choiceTemp");
        });
    ComponentRegistry::Register<UserSurveyChoiceBigImage>(
        "UserSurveyChoiceBigImage", [](engine::Component& c, const ComponentFields& f) {
            auto& image = static_cast<UserSurveyChoiceBigImage&>(c);
            // Falls back to the view's own rectangle, as for cells. The unit is not read from the
            // asset; the cell that owns the image sets it on refresh.
            image.bg = f.Has("bg") ? RectField(f, "bg") : dynamic_cast<RectTransform*>(image.GetTransform());
            image.refSprite = RectField(f, "refSprite");
            image.mainSprite = f.RefAs<engine::ui::Image>("mainSprite");
            image.des = f.RefAs<engine::ui::Text>("des");
        });
    ComponentRegistry::Register<UserSurveyTextChoiceItem>(
        "UserSurveyTextChoiceItem", [](engine::Component& c, const ComponentFields& f) {
            auto& item = static_cast<UserSurveyTextChoiceItem&>(c);
            ApplyItem(item, f);
            item.margin = Number(f, "margin", item.margin);
            item.selectedFg = RectField(f, "selectedFg");
            item.selectedBg = RectField(f, "selectedBg");
            // The tick is taken as a whole object because it is only switched on and off, while
            // the two backgrounds are rectangles because UpdateDes resizes them.
            item.tickIcon = f.RefObject("tickIcon");
            item.text = f.RefAs<engine::ui::Text>("text");
        });
    ComponentRegistry::Register<UserSurveyImageChoiceItem>(
        "UserSurveyImageChoiceItem", [](engine::Component& c, const ComponentFields& f) {
            auto& item = static_cast<UserSurveyImageChoiceItem&>(c);
            ApplyItem(item, f);
            item.mainSprite = f.RefAs<engine::ui::Image>("mainSprite");
            item.selectedBorder = f.RefObject("selectedBorder");
            item.selectedCover = f.RefObject("selectedCover");
            item.tickIcon = f.RefObject("tickIcon");
        });
    ComponentRegistry::Register<UserSurveyUiScrollView>(
        "UserSurveyUiScrollView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<UserSurveyUiScrollView&>(c);
            view.scrollRenderer = RectField(f, "scrollRenderer");
            view.scrollsMask = f.RefAs<UI::UiScrollMask>("scrollsMask");
            view.contentTransform = RectField(f, "contentTransform");
            // An axis left out of the asset is on. OnDrag refuses a vertical drag while horizontal
            // is on, and the reverse, so an asset that scrolls one way has to turn the other axis
            // off.
            view.horizontal = f.Bool("horizontal", true);
            view.vertical = f.Bool("vertical", true);
            view.dontAutoLayout = f.Bool("dontAutoLayout", false);
        });
    ComponentRegistry::Register<UserSurveyScrollView>(
        "UserSurveyScrollView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<UserSurveyScrollView&>(c);
            // These are plain pointers to parts of the same screen. Refresh tests them before use,
            // so a screen may leave some out.
            view.scrollView = f.RefAs<UI::UiScrollView>("scrollView");
            view.topCell = f.RefAs<UserSurveyCell>("topCell");
            view.bottomCell = f.RefAs<UserSurveyCell>("bottomCell");
            view.progressCell = f.RefAs<UserSurveyProgressCell>("progressCell");
            view.titleCell = f.RefAs<UserSurveyTitleCell>("titleCell");
            view.onlyTextTemp = f.RefAs<UserSurveyOnlyTextItem>("onlyTextTemp");
            view.singleImageTemp = f.RefAs<UserSurveySingleImageItem>("singleImageTemp");
            view.onlyImageTemp = f.RefAs<UserSurveyOnlyImageItem>("onlyImageTemp");
        });
}

}  // namespace Corvane::UserSurvey
