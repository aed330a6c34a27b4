/*
 * Pushes each setting straight into the image halves, label and touch rectangle, skipping parts
 * that are null. Awake and SetSize both lead to Init, whose flag makes the setup run once,
 * whichever comes first. Init installs the default click action through SetOnClickEvent, so a
 * custom action has to be set after Init has run. Presets pass through GetButtonSize into SetSize,
 * which scales the first child by height and stretches the parts to reach the width.
 * SetShadowAlpha reads the current Priority, so SetPriority comes before it.
 */
#include "ui_kit/views/art_common_button.h"

#include <cmath>
#include <utility>

#include "engine/ui/canvas.h"
#include "ui_kit/layout/empty4_raycast.h"
#include "ui_kit/views/art_button.h"

namespace ArtCore {

// The order differs from the enum's values: entry 0 is Green, whose value is 2, so a position in
// this list must not be cast to ButtonColorType.
const std::vector<ButtonColorType> ArtCommonButton::ColorTypes{ButtonColorType::Green,
                                                               ButtonColorType::Yellow, ButtonColorType::Red,
                                                               ButtonColorType::Grey, ButtonColorType::Blue};
const std::vector<ButtonPriority> ArtCommonButton::Priorities{ButtonPriority::High, ButtonPriority::Middle,
                                                              ButtonPriority::Low};

namespace {

constexpr float kDefaultClickInterval = 0.2f;

// Drawing order lives on a canvas with override sorting; a part without one keeps its place.
void SetOrder(engine::Component* part, int order) {
    if (!part) return;
    if (auto* canvas = part->GetComponent<engine::ui::Canvas>()) canvas->SetSortingOrder(order);
}

void SetDrawnSize(engine::ui::Image* half, engine::ui::Vector2 size) {
    if (!half) return;
    if (auto* rect = half->GetRectTransform()) rect->SetSizeDelta(size);
}

}  // namespace

void ArtCommonButton::Awake() {
    UiBehaviour::Awake();
    Init();
}

std::vector<engine::ui::Image*> ArtCommonButton::Halves() const {
    return {leftBg, rightBg, leftFg, rightFg};
}

void ArtCommonButton::Init() {
    if (hasInit) return;
    hasInit = true;
    // A touch rectangle assigned beforehand is kept; the child search only fills a null one.
    if (!BoxCollider2D) {
        if (auto* target =
                GetGameObject()->GetComponentInChildren<Infrastructure::Layout::Empty4Raycast>(true))
            BoxCollider2D = target->GetRectTransform();
    }
    if (_textMeshPro) m_content = _textMeshPro->GetText();
    engine::Ref<ArtCommonButton> self(this);
    SetOnClickEvent([self] {
        if (self) self->ClickEvent();
    });
}

void ArtCommonButton::SetText(const std::string& text) {
    m_content = text;
    if (_textMeshPro) _textMeshPro->SetText(text);
}

// The engine's sorting layers are names, not numbers: the layer is kept for whoever reads it,
// and the parts sort within their canvases by order.
void ArtCommonButton::SetSortingLayer(int id) {
    m_sortingLayer = id;
}

// One call takes up three consecutive orders: with order 10 the base gets 10, the face 11, the
// label and colliderSpriteRenderer 12.
void ArtCommonButton::SetSortingOrder(int order) {
    m_sortingOrder = order;
    SetOrder(leftBg, order);
    SetOrder(rightBg, order);
    SetOrder(leftFg, order + 1);
    SetOrder(rightFg, order + 1);
    SetOrder(_textMeshPro, order + 2);
    SetOrder(colliderSpriteRenderer, order + 2);
}

void ArtCommonButton::SetOnClickEvent(std::function<void()> action) {
    clickAction = std::move(action);
    auto* effect = GetGameObject()->GetComponentInChildren<ArtButtonEffect>(true);
    // Without an effect nothing is wired, but clickAction above already holds the new action.
    if (!effect) return;
    auto* trigger = effect->GetGameObject()->GetComponent<ArtClickTrigger>();
    if (!trigger) {
        trigger = effect->GetGameObject()->AddComponent<ArtClickTrigger>();
        // Only a trigger added here gets the default interval; one already present keeps its own.
        trigger->clickIntervalSecond = kDefaultClickInterval;
    }
    trigger->actType = ArtConst::ActType::ButtonClick;
    trigger->clickAction = clickAction;
}

void ArtCommonButton::SetColorType(ButtonColorType colorType) {
    std::shared_ptr<engine::ui::Sprite> sprite;
    engine::ui::Color material;
    switch (colorType) {
        case ButtonColorType::Green:
            sprite = greenSprite, material = greenMaterial;
            break;
        case ButtonColorType::Yellow:
            sprite = yellowSprite, material = yellowMaterial;
            break;
        case ButtonColorType::Red:
            sprite = redSprite, material = redMaterial;
            break;
        case ButtonColorType::Grey:
            sprite = greySprite, material = greyMaterial;
            break;
        case ButtonColorType::Blue:
            sprite = blueSprite, material = blueMaterial;
            break;
        default:
            // An unlisted value leaves before any field or part is touched, so ColorType keeps
            // matching the last colour applied.
            return;
    }
    ColorType = colorType;
    if (leftFg) leftFg->SetSprite(sprite);
    if (rightFg) rightFg->SetSprite(sprite);
    if (_textMeshPro) _textMeshPro->SetColor(material);
}

void ArtCommonButton::SetPriority(ButtonPriority priority) {
    std::shared_ptr<engine::ui::Sprite> sprite;
    switch (priority) {
        case ButtonPriority::High:
            sprite = highSprite;
            break;
        case ButtonPriority::Middle:
            sprite = middleSprite;
            break;
        case ButtonPriority::Low:
            sprite = lowSprite;
            break;
        default:
            return;
    }
    Priority = priority;
    if (leftBg) leftBg->SetSprite(sprite);
    if (rightBg) rightBg->SetSprite(sprite);
}

void ArtCommonButton::SetShadowAlpha(float alpha) {
    // Only a Low button takes the given alpha: 0.5 stays 0.5 there but becomes 1 on a High or
    // Middle one.
    shadowAlpha = Priority == ButtonPriority::Low ? alpha : 1;
    if (!leftBg) return;
    auto colour = leftBg->GetColor();
    colour.a = shadowAlpha;
    leftBg->SetColor(colour);
    // The right half receives the left half's whole colour, not just its alpha, so both halves
    // match.
    if (rightBg) rightBg->SetColor(colour);
}

engine::ui::Vector2 ArtCommonButton::GetButtonSize(ArtCore::ButtonSizeType type) {
    switch (type) {
        case ArtCore::ButtonSizeType::Precent90_656x244:
            return {6.56f, 2.44f};
        case ArtCore::ButtonSizeType::Precent90_528x244:
            return {5.28f, 2.44f};
        case ArtCore::ButtonSizeType::Precent90_404x244:
            return {4.04f, 2.44f};
        case ArtCore::ButtonSizeType::Precent70_338x190:
            return {3.38f, 1.9f};
        case ArtCore::ButtonSizeType::Precent60_310x162:
            return {3.1f, 1.62f};
        case ArtCore::ButtonSizeType::Precent60_394x162:
            return {3.94f, 1.62f};
        case ArtCore::ButtonSizeType::MaxSize_700x270:
            return {7.0f, 2.7f};
        case ArtCore::ButtonSizeType::MinSize_340x270:
            return {3.4f, 2.7f};
        default:
            // StandSize_516x270 ends up here, as does Free when asked for directly;
            // SetButtonSizeType returns before asking for Free.
            return {5.16f, 2.7f};
    }
}

void ArtCommonButton::SetButtonSizeType(ArtCore::ButtonSizeType type) {
    ButtonSizeType = type;
    if (type == ArtCore::ButtonSizeType::Free) return;
    SetSize(GetButtonSize(type));
}

void ArtCommonButton::SetBoxSize(engine::ui::Vector2 size) {
    ButtonSizeType = ArtCore::ButtonSizeType::Free;
    SetSize(size);
}

void ArtCommonButton::SetSize(engine::ui::Vector2 size) {
    // Sizing may come before Awake, and BoxCollider2D has to be looked up before it is resized
    // below.
    Init();
    const float width = size.x, height = size.y;
    // A zero height would scale the art to nothing and divide by zero below.
    if (height <= 0) return;
    // The parts are sized in the first child's unscaled space, so the wanted width is divided by
    // d. For 3.38 x 1.9, d is about 0.704 and width / d about 4.80: each half becomes 2.40 x 2.7,
    // and the child's scale brings the pair back to 3.38 x 1.9.
    const float d = height / ArtHeight;
    auto* object = GetGameObject();
    if (object->ChildCount() > 0) {
        const float s = std::abs(ArtHeight - height) <= 0.001f ? 1 : d;
        object->Child(0)->GetTransform()->localScale = {s, s, s};
    }
    // Stored after the height check, so a refused size leaves BoxSize and GetSize at the previous
    // value.
    m_size = size;
    for (auto* half : Halves()) SetDrawnSize(half, {width / d * 0.5f, ArtHeight});
    if (BoxCollider2D) BoxCollider2D->SetSizeDelta({width / d, height / d});
    if (_textMeshPro) {
        // The label spans the full unscaled width but keeps its own height.
        if (auto* rect = _textMeshPro->GetRectTransform())
            rect->SetSizeDelta({width / d, rect->SizeDelta().y});
    }
}

}  // namespace ArtCore
