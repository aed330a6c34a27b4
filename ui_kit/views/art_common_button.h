#pragma once
// The standard coloured button: a base (shadow) and a face, each drawn as a left and a right
// half, a label and a touch area, in a first child scaled so that the art (drawn 2.7 high) keeps
// its proportions at any preset size. Its click goes through the ArtClickTrigger beside the
// first ArtButtonEffect below it (added with a 0.2 s interval when missing), reporting
// ButtonClick.
//
//   button->SetButtonSizeType(ButtonSizeType::Precent70_338x190);
//   button->SetOnClickEvent([] { ... });
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/signal.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "ui_binding/logic/ui_behaviour.h"
#include "ui_kit/views/art_screen_layout_size.h"

namespace ArtCore {

enum class ButtonColorType : int { Red = 0, Yellow = 1, Green = 2, Grey = 3, Blue = 4 };
enum class ButtonPriority : int { High = 0, Middle = 1, Low = 2 };
enum class ButtonSizeType : int {
    Free = 0,
    StandSize_516x270 = 1,
    Precent90_656x244 = 2,
    Precent90_528x244 = 3,
    Precent90_404x244 = 4,
    Precent70_338x190 = 5,
    Precent60_310x162 = 6,
    Precent60_394x162 = 7,
    MaxSize_700x270 = 8,
    MinSize_340x270 = 9,
};

class ArtClickTrigger;

class ArtCommonButton : public Logic::Ui::UiBehaviour, public IArtScreenLayoutGetSize {
public:
    // The height the button's art is drawn for.
    static constexpr float ArtHeight = 2.7f;
    static const std::vector<ButtonColorType> ColorTypes;
    static const std::vector<ButtonPriority> Priorities;

    const std::string& Content() const { return m_content; }
    void SetText(const std::string& text);
    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int id);
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    // Replaces the click action (the default one invokes ClickEvent).
    void SetOnClickEvent(std::function<void()> action);
    void SetColorType(ButtonColorType colorType);
    void SetPriority(ButtonPriority priority);
    void SetShadowAlpha(float alpha);
    void SetButtonSizeType(ButtonSizeType type);
    static engine::ui::Vector2 GetButtonSize(ButtonSizeType type);
    void SetSize(engine::ui::Vector2 size);
    engine::ui::Vector2 BoxSize() const { return m_size; }
    void SetBoxSize(engine::ui::Vector2 size);
    engine::ui::Vector2 GetSize() const override { return m_size; }
    // Runs once: finds the touch area, takes the label's text and sets the default click action.
    void Init();

    std::shared_ptr<engine::ui::Sprite> greenSprite, yellowSprite, redSprite, greySprite, blueSprite;
    std::shared_ptr<engine::ui::Sprite> highSprite, middleSprite, lowSprite;
    // The label's face colour of each button colour.
    engine::ui::Color greenMaterial{1, 1, 1, 1}, yellowMaterial{1, 1, 1, 1}, redMaterial{1, 1, 1, 1},
        greyMaterial{1, 1, 1, 1}, blueMaterial{1, 1, 1, 1};
    engine::ui::Image* leftBg = nullptr;
    engine::ui::Image* rightBg = nullptr;
    engine::ui::Image* leftFg = nullptr;
    engine::ui::Image* rightFg = nullptr;
    engine::ui::Image* colliderSpriteRenderer = nullptr;
    engine::ui::Text* _textMeshPro = nullptr;
    ButtonColorType ColorType = ButtonColorType::Green;
    ButtonPriority Priority = ButtonPriority::High;
    float shadowAlpha = 1;
    engine::Signal<> ClickEvent;
    std::string m_content;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    engine::ui::Vector2 m_size{5.16f, 2.7f};
    // The touch area: the rectangle of the invisible raycast target among the children.
    engine::ui::RectTransform* BoxCollider2D = nullptr;
    bool hasInit = false;
    std::function<void()> clickAction;
    // Last: the member hides the type's name in the class from here on.
    ArtCore::ButtonSizeType ButtonSizeType = ArtCore::ButtonSizeType::StandSize_516x270;

protected:
    void Awake() override;

private:
    std::vector<engine::ui::Image*> Halves() const;
};

}  // namespace ArtCore
