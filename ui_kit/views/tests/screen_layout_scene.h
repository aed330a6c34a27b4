#pragma once
// A test scene for the screen metrics: a camera with an ArtScreen, and a small layout anchored to
// the screen, the safe area and a parent. The same scene is built headless and in a window, and
// both are checked against the same numbers.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_screen.h"
#include "ui_kit/views/art_screen_layout.h"

namespace ArtCore::testing {

using engine::ui::Vector2;
using Type = ArtScreenLayoutParamType;

// A 270 x 480 window (a 9:16 phone) whose safe area leaves 24 pixels at the top, 16 at the bottom.
inline constexpr int kWindowWidth = 270, kWindowHeight = 480, kWindowTop = 24, kWindowBottom = 16;

struct ScreenMetrics {
    float orthographicSize, width, height, top, bottom, left, right, centerX, centerY;
    bool pad;
};
// What the design size 11.75 x 25.32 gives on that window.
inline constexpr ScreenMetrics kWindowMetrics{10.44444f, 11.75f, 20.88889f, 1.04444f,  0.69630f,
                                              0,         0,      0,         -0.17407f, false};

struct TestLayout {
    ArtScreen* screen = nullptr;
    ArtScreenLayout* header = nullptr;      // across the screen, under the safe top
    ArtScreenLayout* badge = nullptr;       // 0.5 inside the safe left edge, 3 below the screen top
    ArtScreenLayout* column = nullptr;      // between the safe top and bottom less 2, 1 from the right
    ArtScreenLayout* card = nullptr;        // centred at (-2, 1), 5 x 6
    ArtScreenLayout* cardTop = nullptr;     // its children: 0.25 below the card's top,
    ArtScreenLayout* cardBottom = nullptr;  // 0.25 above its bottom,
    ArtScreenLayout* cardLeft = nullptr;    // 0.25 inside its left edge
};

// Where the layout puts them on that window (centres, and the stretched sizes).
inline constexpr Vector2 kHeaderAt{0, 8.65f}, kHeaderSize{11.75f, 1.5f};
inline constexpr Vector2 kBadgeAt{-4.875f, 6.94444f};
inline constexpr Vector2 kColumnAt{3.875f, -0.17407f}, kColumnSize{2, 15.14815f};
inline constexpr Vector2 kCardAt{-2, 1};
// In the card's own space.
inline constexpr Vector2 kCardTopAt{0, 2.25f}, kCardBottomAt{0, -2.25f}, kCardLeftAt{-1.75f, 0};

inline ArtScreenLayout* Laid(const std::string& name, engine::GameObject* parent, Vector2 size,
                             engine::ui::Color color) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    auto* layout = rect->GetGameObject()->AddComponent<ArtScreenLayout>();
    layout->spriteSizeRenderers.emplace_back(image);
    return layout;
}

// The layout goes under `parent` (a canvas in the window, the scene's root headless); the
// screen wakes last, so its first pass places everything.
inline TestLayout BuildTestLayout(engine::GameObject* parent) {
    TestLayout t;
    t.header = Laid("header", parent, {3, 1.5f}, {1, 0, 0, 1});
    t.header->topLayoutParam = {Type::TopToSafeArea, 0};
    t.header->leftLayoutParam = {Type::LeftToScreen, 0};
    t.header->rightLayoutParam = {Type::RightToScreen, 0};
    t.badge = Laid("badge", parent, {1, 1}, {0, 1, 0, 1});
    t.badge->leftLayoutParam = {Type::LeftToSafeArea, 0.5f};
    t.badge->topLayoutParam = {Type::TopToScreen, 3};
    t.column = Laid("column", parent, {2, 1}, {0, 0, 1, 1});
    t.column->rightLayoutParam = {Type::RightToScreen, 1};
    t.column->topLayoutParam = {Type::TopToSafeArea, 2};
    t.column->bottomLayoutParam = {Type::BottomToSafeArea, 2};
    t.card = Laid("card", parent, {5, 6}, {1, 1, 1, 1});
    t.card->centerXLayoutParam = {Type::CenterToScreen, -2};
    t.card->centerYLayoutParam = {Type::CenterToScreen, 1};
    t.cardTop = Laid("cardTop", t.card->GetGameObject(), {1, 1}, {1, 1, 0, 1});
    t.cardTop->topLayoutParam = {Type::TopToParent, 0.25f};
    t.cardBottom = Laid("cardBottom", t.card->GetGameObject(), {1, 1}, {1, 0, 1, 1});
    t.cardBottom->bottomLayoutParam = {Type::BottomToParent, 0.25f};
    t.cardLeft = Laid("cardLeft", t.card->GetGameObject(), {1, 1}, {0, 1, 1, 1});
    t.cardLeft->leftLayoutParam = {Type::LeftToParent, 0.25f};

    auto* camera = engine::GameObject::Create("Camera");
    camera->SetActive(false);
    auto* control = camera->AddComponent<Infrastructure::Layout::LayoutControl>();
    t.screen = camera->AddComponent<ArtScreen>();
    t.screen->screenCamera = control;
    camera->SetActive(true);
    return t;
}

}  // namespace ArtCore::testing
