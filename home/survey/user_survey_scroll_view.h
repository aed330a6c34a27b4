#pragma once
// The question screen's scroll area: a stack of cells (top margin, progress bar, title, the
// answer cell of the question's type, bottom margin) laid out from their heights, the choice
// items inside the answer cells and the large image preview.
//
// Sizes are in layout units (the standard layout is 11.7 wide, 25.32 high); the scroll view
// draws one layout unit as `unit` canvas units, the viewport's width over the standard width,
// and hands that to its cells and items.
//
//   scroll->Refresh(index, count, question, [](std::int32_t answer) { ... });
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/pointer_event.h"
#include "home/survey/user_survey_model.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace engine {
class GameObject;
}
namespace engine::view {
class ViewAsset;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace Corvane::UI {
class CellButton;
class UiScrollMask;
}  // namespace Corvane::UI

namespace Corvane::UserSurvey {

class UserSurveyBaseChoiceItem;

// What a cell or item copies: a view asset carried inline by the screen's own view asset.
using SurveyTemplate = std::shared_ptr<const engine::view::ViewAsset>;

// Layout units of a rectangle drawn `unit` canvas units per unit.
float UnitsOf(float canvas, float unit);

class UserSurveyCell : public engine::Behaviour {
public:
    engine::ui::RectTransform* bg = nullptr;
    std::vector<engine::Ref<UserSurveyBaseChoiceItem>> items;
    std::function<void(std::int32_t)> OnItemSelect;
    // Canvas units per layout unit, set by the scroll view.
    float unit = 1;
    // Presses on items count only inside this mask.
    UI::UiScrollMask* mask = nullptr;

    virtual float GetCellHeight() const;
    void SetCellHeight(float height);
    void OnItemClick(std::int32_t index);
    virtual void ClearItems();

protected:
    // A copy of `temp` under this cell as a choice item of type T; null (logged) without one.
    template <class T>
    T* MakeItem(const SurveyTemplate& temp, std::int32_t index);
    void SetBg(float width, float height);
};

class UserSurveyProgressCell : public UserSurveyCell {
public:
    engine::ui::RectTransform* progressFg = nullptr;
    engine::ui::RectTransform* progressBg = nullptr;
    engine::ui::Text* progressText = nullptr;
    float barWidth = 0;
    float barHeight = 0;

    void UpdateUi(std::int32_t curCount, std::int32_t totalCount);

private:
    bool initialised_ = false;
};

class UserSurveyTitleCell : public UserSurveyCell {
public:
    float padding = 0.125f;
    engine::ui::Text* title = nullptr;

    void UpdateUi(const std::string& titleStr);
};

class UserSurveyChoiceBigImage : public engine::Behaviour {
public:
    static constexpr std::int32_t PromptId = 142007;
    static constexpr const char* Prompt = "Click the thumbnail below to preview.";

    engine::ui::RectTransform* bg = nullptr;
    engine::ui::RectTransform* refSprite = nullptr;
    engine::ui::Image* mainSprite = nullptr;
    engine::ui::Text* des = nullptr;
    float unit = 1;

    void UpdateUi(const std::string& imgDes);
    float GetHeight() const;
};

class UserSurveyOnlyTextItem : public UserSurveyCell {
public:
    float topPadding = 1;
    float bottomPadding = 1;
    float space = 0.15f;
    SurveyTemplate tempItem;
    float height = 0;

    void Refresh(const UserSurveyQuestionMeta& meta, std::function<void(std::int32_t)> selectCb);
    float GetCellHeight() const override { return height; }
    void ClearItems() override;
};

class UserSurveySingleImageItem : public UserSurveyCell {
public:
    float space = 0.15f;
    float topPadding = 0.435f;
    float bottomPadding = 1;
    float imageAndTextSpace = 0.1f;
    UserSurveyChoiceBigImage* mainImage = nullptr;
    SurveyTemplate textTemp;
    float height = 0;

    void Refresh(const UserSurveyQuestionMeta& meta, std::function<void(std::int32_t)> selectCb);
    float GetCellHeight() const override { return height; }
    void ClearItems() override;
};

class UserSurveyOnlyImageItem : public UserSurveyCell {
public:
    float space = 0.04f;
    float choiceWidth = 2.13f;
    SurveyTemplate choiceTemp;
    UserSurveyChoiceBigImage* bigImage = nullptr;

    void Refresh(const UserSurveyQuestionMeta& meta, std::function<void(std::int32_t)> selectCb);

private:
    UserSurveyQuestionMeta question_;
};

class UserSurveyBaseChoiceItem : public engine::Behaviour {
public:
    UI::CellButton* button = nullptr;
    bool selected = false;
    float unit = 1;

    void UpdateBasicData(std::int32_t index, std::function<void(std::int32_t)> clickCb);
    void UpdateSelectedStatus(bool isSelected, bool force);
    virtual void UpdateSelectedUi(bool isSelected) = 0;
    void OnItemClick();
    std::int32_t Index() const { return index_; }

private:
    std::int32_t index_ = 0;
    std::function<void(std::int32_t)> clickCb_;
};

class UserSurveyTextChoiceItem : public UserSurveyBaseChoiceItem {
public:
    float margin = 0.67f;
    engine::ui::RectTransform* selectedFg = nullptr;
    engine::ui::RectTransform* selectedBg = nullptr;
    engine::GameObject* tickIcon = nullptr;
    engine::ui::Text* text = nullptr;
    float itemHeight = 0;

    void UpdateDes(const std::string& des);
    float GetItemHeight() const { return itemHeight; }
    void UpdateSelectedUi(bool isSelected) override;
};

class UserSurveyImageChoiceItem : public UserSurveyBaseChoiceItem {
public:
    engine::ui::Image* mainSprite = nullptr;
    engine::GameObject* selectedBorder = nullptr;
    engine::GameObject* selectedCover = nullptr;
    engine::GameObject* tickIcon = nullptr;

    void UpdateImage(const std::string& imgDes);
    void UpdateSelectedUi(bool isSelected) override;
};

// The question screen's scroller. Its content is laid out in canvas units, so a drag moves it by
// the pointer's path measured in the canvas rather than in layout units.
class UserSurveyUiScrollView : public UI::UiScrollView {
public:
    void OnBeginDrag(engine::ui::PointerEventData& event) override;
    void OnDrag(engine::ui::PointerEventData& event) override;

private:
    // Screen pixels per canvas unit of the viewport.
    float PixelsPerCanvasUnit() const;

    engine::ui::Vector2 pointerBegin_{};
    engine::ui::Vector2 contentBegin_{};
};

class UserSurveyScrollView : public engine::Behaviour {
public:
    UI::UiScrollView* scrollView = nullptr;
    UserSurveyCell* topCell = nullptr;
    UserSurveyCell* bottomCell = nullptr;
    UserSurveyProgressCell* progressCell = nullptr;
    UserSurveyTitleCell* titleCell = nullptr;
    UserSurveyOnlyTextItem* onlyTextTemp = nullptr;
    UserSurveySingleImageItem* singleImageTemp = nullptr;
    UserSurveyOnlyImageItem* onlyImageTemp = nullptr;
    float bottomOriginHeight = 0;

    void Refresh(std::int32_t curIndex, std::int32_t totalQuestionCount, const UserSurveyQuestionMeta& meta,
                 std::function<void(std::int32_t)> selectCb);
    // The answer cell shown for the question's type; null for an unknown type.
    UserSurveyCell* UpdateAnswerItem(const UserSurveyQuestionMeta& meta,
                                     std::function<void(std::int32_t)> selectCb);
    void Release();

    const std::vector<UserSurveyCell*>& Cells() const { return cells_; }
    // Layout units of the content after the last refresh.
    float ContentHeight() const { return contentHeight_; }
    float Unit() const { return unit_; }

private:
    void SetUnit();

    std::vector<UserSurveyCell*> cells_;
    float contentHeight_ = 0;
    float unit_ = 1;
};

void RegisterUserSurveyScrollViews();

}  // namespace Corvane::UserSurvey
