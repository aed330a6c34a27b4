#pragma once
// The tab bar of a section view: the selected button is wider than the others; buttons,
// separator lines and the highlight light slide to their places when the selection changes.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "engine/ui/image.h"
#include "ui_kit/components/ui_label_point.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::UI {

class UiScrollMask;

class UiSectionElement : public engine::Behaviour {
public:
    float duration = 0, progress = 0;
    Vector2 TargetPosition() const { return {}; }
    Vector2 StartPosition() const { return {}; }
    void ResetProgress() {}
    virtual void SetSprites(const std::string&) {}
    void MoveToTarget(Vector2 target, bool anim);
};

class UiSectionHighlight : public UiSectionElement {};
class UiSectionLine : public UiSectionElement {};

class UiSectionLight : public UiSectionElement {
public:
    RectTransform* selectSpriteRenderer = nullptr;
    void SetLightWidth(float width);
};

// The notice marks of a tab: a point for the selected and one for the unselected look, and a
// golden background for the unselected look. Owners choose which to show.
class UiSectionButtonMark : public engine::Behaviour {
public:
    using UiLabelPoint = Infrastructure::Component::UiLabelPoint;

    UiLabelPoint* selectedPoint = nullptr;
    UiLabelPoint* unSelectPoint = nullptr;
    engine::GameObject* unSelectGoldenBackground = nullptr;

    void HideAll();
    void ShowSelectedGreenPoint(const std::string& text);
    void ShowSelectedRedPoint(const std::string& text);
    void ShowUnselectGreenPoint(const std::string& text);
    void ShowUnselectRedPoint(const std::string& text);
    void ShowUnSelectGoldenBackground();
    void SetSelectedPoint(UiLabelPoint* point) { selectedPoint = point; }
    void SetUnselectPoint(UiLabelPoint* point) { unSelectPoint = point; }
    void SetUnselectGoldenBackground(engine::GameObject* background) {
        unSelectGoldenBackground = background;
    }
};

class UiSectionButton : public UiSectionElement {
public:
    // The animation state the selected look plays on its animator each time the tab is chosen.
    static constexpr const char* SelectAnimName = "SelectedItem_cutover";

    engine::GameObject* selectedIcon = nullptr;
    engine::GameObject* nonSelectedIcon = nullptr;
    // The pictures of the section's bar icon in the selected and the unselected look.
    engine::Ref<engine::ui::Image> selectIcon;
    engine::Ref<engine::ui::Image> unSelectIcon;
    UiSectionButtonMark* buttonMark = nullptr;
    std::vector<RectTransform*> tabSpriteRenderers;
    std::vector<engine::GameObject*> beMaskTransforms;
    // Tells the views of the button its label text (the owner binds it to the label).
    std::function<void(const std::string&)> setLabel;

    void Init(int index, const UiSectionViewData& meta, std::function<void(int)> clickAction);
    void UpdateUi(bool isSelected);
    void SetTabWidth(float width);
    void SetMasks(const std::vector<UiScrollMask*>& masks);
    void Release();
    // Reports the press as a button click to the act service of the button's view, then calls
    // the click action.
    void OnClick();
    const std::string& GetBtnText() const { return btnText_; }
    virtual std::string GetSectionTag() const { return viewData_.sectionTag; }
    bool InitFinished() const { return initFinished_; }
    // Publishes InitFinished; a new listener hears the current value at once.
    engine::Signal<bool>::Token SubscribeInitFinished(std::function<void(bool)> listener);
    void UnsubscribeInitFinished(engine::Signal<bool>::Token token) { initFinishedChanged_.Remove(token); }
    bool IsSelected() const { return isSelected_; }
    int Index() const { return index_; }

private:
    void ShowBarIcon(const std::string& icon);

    UiSectionViewData viewData_;
    int index_ = -1;
    std::function<void(int)> clickAction_;
    bool isSelected_ = false;
    bool initFinished_ = false;
    std::string btnText_;
    engine::Signal<bool> initFinishedChanged_;
};

// A badge beside a section button: sets itself up once the button shows its own section.
class UiSectionButtonUnread : public engine::Behaviour {
public:
    virtual std::string SectionTag() const = 0;
    virtual void Init() = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TryInit();
    engine::Signal<bool>::Token token_ = 0;
    UiSectionButton* button_ = nullptr;
};

class UiSectionBar : public engine::Behaviour {
public:
    float sectionBarWidth = kStandardWidth;
    float largeButtonWidth = 3;
    float smallButtonWidth = 2.175f;
    // Makes a button, a separator line; the light is placed on the bar.
    std::function<UiSectionButton*(engine::GameObject* parent)> tempSectionButton;
    std::function<UiSectionElement*(engine::GameObject* parent)> tempSectionLine;
    UiSectionLight* tempSectionLight = nullptr;
    std::vector<engine::GameObject*> beMaskTransforms;
    float tabBarHeight = 0;

    engine::Signal<int> OnSectionBarClicked;

    const std::vector<UiSectionButton*>& Init(const std::vector<UiSectionViewData>& meta, int selectIndex);
    void UpdateSelectedSectionButton(int index, bool needAnim);
    void SetButtonWidth(float large, float small);
    void SetTabBarMask(std::vector<UiScrollMask*> masks);
    void ChangeUIMaskVisible(bool visible);
    float GetTabBarHeight() const { return tabBarHeight; }
    void Clean();
    void AutoLayout() {}
    void AdaptSafeArea() {}
    int SelectIndex() const { return selectIndex_; }
    const std::vector<UiSectionElement*>& Lines() const { return sectionLines_; }

private:
    void ArrangeSectionButtons(int cur, bool anim);
    void OnSectionButtonClicked(int index);

    std::vector<UiSectionButton*> sectionButtons_;
    std::vector<UiSectionElement*> sectionLines_;
    std::vector<UiScrollMask*> tabMasks_;
    int selectIndex_ = -1;
};

}  // namespace Corvane::UI
