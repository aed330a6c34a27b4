// Press feedback, touch areas, vibration and throttled clicks of the view buttons, and the sizes
// of the common button.
#include "ui_kit/views/art_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "ui_kit/layout/empty4_raycast.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/views/tests/views_fixture.h"

namespace ArtCore::testing {
namespace {

using engine::ui::Vector2;

// The point where the tests place their buttons and also where they press, so a pointer event here
// lands on the button's centre.
constexpr Vector2 At{540, 960};

// Adds to the shared views fixture a builder for one pressable button, whatever component type is
// under test.
class ArtButtonTest : public ViewsTest {
protected:
    // A touchable node at the centre with its art on a child.
    template <class T>
    T* Button(engine::GameObject* parent = nullptr) {
        auto* rt = Rect("button", parent, At, {300, 200});
        // The raycast component takes the touches on the button's own node, while the image that
        // is drawn sits on the child.
        rt->GetGameObject()->AddComponent<Infrastructure::Layout::Empty4Raycast>();
        Rect("art", rt->GetGameObject(), {}, {300, 200})->GetGameObject()->AddComponent<engine::ui::Image>();
        auto* button = rt->GetGameObject()->template AddComponent<T>();
        engine.Tick(1 / 60.0);  // starts: the rest scale is taken
        return button;
    }
    static float Scale(engine::Component* c) { return c->GetTransform()->localScale.x; }
};

TEST_F(ArtButtonTest, PressShrinksOverTheTimingAndReleaseRestoresEvenAfterAHiddenPress) {
    auto* button = Button<ArtButton>();
    button->actType = ArtConst::ActType::ButtonClick;
    events->InjectPointerDown(At);
    // Six steps of 0.01 s reach 0.06 s, partway through the shrink; the seven after it reach 0.13
    // s, when the scale has settled at 0.95.
    engine.RunFrames(6, 0.01);
    EXPECT_GT(Scale(button), 0.95f) << "still shrinking after 0.06 s";
    EXPECT_LT(Scale(button), 1.0f);
    engine.RunFrames(7, 0.01);
    EXPECT_FLOAT_EQ(Scale(button), 0.95f);
    events->InjectPointerUp(At);
    engine.RunFrames(13, 0.01);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(acts->acts, (std::vector<ActType>{ActType::ButtonClick})) << "an ArtButton acts on every click";
    EXPECT_EQ(acts->sources.at(0), button);

    // Hidden while pressed: it comes back at its rest scale.
    events->InjectPointerDown(At);
    // At 0.05 s the shrink is still under way, as the check at 0.06 s above shows, so the object
    // is hidden in the middle of the tween.
    engine.RunFrames(5, 0.01);
    button->GetGameObject()->SetActive(false);
    button->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

// Follows a click from the trigger, which the common button puts on its effect child, to the
// callback, the reported act and the vibration.
TEST_F(ArtButtonTest, TheCommonButtonsClickTriggerThrottlesClicksAndReportsThem) {
    // A common button whose effect child has no trigger yet: setting the action adds one.
    auto* root = Rect("common", nullptr, At, {516, 270});
    auto* art = Rect("art", root->GetGameObject(), {}, {516, 270});
    auto* effectRect = Rect("effect", art->GetGameObject(), {}, {516, 270});
    effectRect->GetGameObject()->AddComponent<Infrastructure::Layout::Empty4Raycast>();
    effectRect->GetGameObject()->AddComponent<ArtButtonEffect>();
    auto* common = root->GetGameObject()->AddComponent<ArtCommonButton>();
    int clicks = 0;
    common->SetOnClickEvent([&] { ++clicks; });
    common->SetButtonSizeType(ButtonSizeType::Precent70_338x190);  // keeps the custom action
    // Looked up only after the size change, so it also shows that the trigger is still there once
    // a preset has been applied.
    auto* trigger = effectRect->GetGameObject()->GetComponent<ArtClickTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->clickIntervalSecond, 0.2f);
    engine.Tick(1 / 60.0);

    const Vector2 centre = At;
    Tap(centre);
    engine.RunFrames(6, 1 / 60.0);  // 0.1 s later
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "within 0.2 s of the last accepted click";
    // These 15 frames and the 6 before them put this tap about 0.35 s after the accepted one and
    // 0.25 s after the refused one, past the 0.2 s interval by either count.
    engine.RunFrames(15, 1 / 60.0);  // 0.25 s after the second
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    // Two acts for three taps: the refused click is not reported either.
    EXPECT_EQ(acts->acts, (std::vector<ActType>{ActType::ButtonClick, ActType::ButtonClick}));
    EXPECT_EQ(audio->vibrations.size(), 3u) << "every release vibrates, throttled or not";
    EXPECT_EQ(audio->vibrations.at(0), ArtAudio::ArtVibrationType::Light);
}

TEST_F(ArtButtonTest, OutsideTheListMaskNothingHappensAndADragReleaseDoesNotVibrate) {
    // The list's mask covers only the lower half of the screen: the button at the centre sits
    // on its edge, with its upper part outside.
    auto* maskRect = Rect("mask", nullptr, {540, 480}, {1080, 960});
    // The mask spans y from 0 to 960 and the button from 860 to 1060, so the points used below,
    // 1010 and 910, both hit the button but only the second lies inside the mask.
    auto* mask = maskRect->GetGameObject()->AddComponent<Corvane::UI::UiScrollMask>();
    auto* effect = Button<ArtButtonEffect>();
    effect->mask = mask;
    // The effect handles scaling and vibration and the trigger handles the click. Each has its own
    // mask field, so both must be set.
    auto* trigger = effect->GetGameObject()->AddComponent<ArtClickTrigger>();
    trigger->mask = mask;
    trigger->actType = ActType::ButtonClick;
    int clicks = 0;
    trigger->clickAction = [&] { ++clicks; };

    const Vector2 outside{At.x, At.y + 50};
    events->InjectPointerDown(outside);
    // 0.2 s is longer than a whole press shrink takes, so a scale of 1 here means that none was
    // started.
    engine.RunFrames(20, 0.01);
    EXPECT_FLOAT_EQ(Scale(effect), 1.0f) << "a press outside the mask does not scale";
    events->InjectPointerUp(outside);
    engine.RunFrames(2, 0.01);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(audio->vibrations.empty());

    const Vector2 inside{At.x, At.y - 50};
    Tap(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio->vibrations.size(), 1u);

    // A release while dragging: no vibration.
    engine::ui::PointerEventData drag;
    drag.pressPosition = inside;
    drag.dragging = true;
    // Called directly with a made-up event. Its press position is inside the mask, so only the
    // dragging flag can be what keeps the vibration away.
    effect->OnPointerUp(drag);
    EXPECT_EQ(audio->vibrations.size(), 1u);

    // Without an audio service nothing vibrates, and nothing fails.
    ArtAudio::IArtAudioService::Instance.reset();
    // The click must still be counted with the service gone, as it does not depend on the
    // vibration.
    Tap(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ArtButtonTest, TheTouchAreaKeepsItsWorldSizeWhileThePressScalesIt) {
    auto* parent = Rect("parent", nullptr, At, {600, 600});
    auto* button = Button<ArtClickScale>(parent->GetGameObject());
    auto* area = dynamic_cast<engine::ui::RectTransform*>(button->GetTransform());
    events->InjectPointerDown(At);
    engine.RunFrames(3, 0.01);
    // The parent doubles 0.03 s into the press, so the area has to follow the scale of its parents
    // as well as its own.
    parent->localScale = {2, 2, 1};  // the parent grows during the press
    engine.RunFrames(15, 0.01);
    EXPECT_FLOAT_EQ(Scale(button), 0.95f);
    // The area starts 300 by 200 in the world. With a parent scale of 2 and a press scale of 0.95,
    // its own size must fall to about 157.9 by 105.3 to stay there.
    EXPECT_NEAR(area->SizeDelta().x * 2 * 0.95f, 300, 1e-3);
    EXPECT_NEAR(area->SizeDelta().y * 2 * 0.95f, 200, 1e-3);

    // Switched off, the area scales with the button.
    button->fixedClickSize = false;
    // Taken while the button is still pressed, so the width is about 157.9. Left alone, it covers
    // about 315.8 in the world once the scale is back at 1.
    const auto before = area->SizeDelta();
    events->InjectPointerUp(At);
    engine.RunFrames(15, 0.01);
    EXPECT_EQ(area->SizeDelta().x, before.x);
}

// One preset and the size it must give. The sizes are in hundredths of the numbers in the preset's
// name, so 338x190 is 3.38 by 1.9.
struct SizeCase {
    const char* name;
    ButtonSizeType type;
    Vector2 size;
};

class CommonButtonSizeTest : public ViewsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CommonButtonSizeTest, APresetSizesTheButtonKeepingTheArtsProportions) {
    auto* root = Rect("common", nullptr, At, {516, 270});
    auto* art = Rect("art", root->GetGameObject(), {}, {516, 270});
    // Builds one half of the art: 2.58 is half of the full width of 5.16, at the full height of
    // 2.7.
    auto half = [&](const char* name) {
        return Rect(name, art->GetGameObject(), {}, {2.58f, 2.7f})
            ->GetGameObject()
            ->AddComponent<engine::ui::Image>();
    };
    auto* areaRect = Rect("area", art->GetGameObject(), {}, {5.16f, 2.7f});
    areaRect->GetGameObject()->AddComponent<Infrastructure::Layout::Empty4Raycast>();
    auto* button = root->GetGameObject()->AddComponent<ArtCommonButton>();
    button->leftBg = half("leftBg");
    button->rightFg = half("rightFg");

    const SizeCase& c = GetParam();
    button->SetButtonSizeType(c.type);
    EXPECT_EQ(button->GetSize().x, c.size.x);
    EXPECT_EQ(button->GetSize().y, c.size.y);
    // The art is scaled by height alone, and widths are divided by that factor so that they come
    // out right after scaling. With an art height of 2.7, the 3.38 by 1.9 preset gives about
    // 0.704, halves about 2.40 wide and an area about 4.80 by 2.7.
    const float d = c.size.y / ArtCommonButton::ArtHeight;
    // A height within 0.001 of 2.7 must leave the art at exactly 1 rather than at a quotient close
    // to it.
    const float childScale = std::abs(c.size.y - 2.7f) <= 0.001f ? 1 : d;
    EXPECT_FLOAT_EQ(art->localScale.x, childScale);
    EXPECT_FLOAT_EQ(button->leftBg->GetRectTransform()->SizeDelta().x, c.size.x / d / 2);
    // The halves change only in width; their height stays at 2.7 and follows the art's scale.
    EXPECT_FLOAT_EQ(button->rightFg->GetRectTransform()->SizeDelta().y, 2.7f);
    EXPECT_FLOAT_EQ(areaRect->SizeDelta().x, c.size.x / d);
    EXPECT_FLOAT_EQ(areaRect->SizeDelta().y, c.size.y / d);
}

// "Unknown" casts 42 to the enum and expects the fallback of 5.16 by 2.7. The last argument names
// each case after its preset; such names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Presets, CommonButtonSizeTest,
    ::testing::Values(SizeCase{"Precent70", ButtonSizeType::Precent70_338x190, {3.38f, 1.9f}},
                      SizeCase{"MaxSize", ButtonSizeType::MaxSize_700x270, {7.0f, 2.7f}},
                      SizeCase{"Unknown", static_cast<ButtonSizeType>(42), {5.16f, 2.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, TheCommonButtonsShadowIsOpaqueUnlessItIsLowAndFreeKeepsTheSize) {
    auto* root = Rect("common", nullptr, At, {516, 270});
    auto* left =
        Rect("left", root->GetGameObject(), {}, {1, 1})->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* right =
        Rect("right", root->GetGameObject(), {}, {1, 1})->GetGameObject()->AddComponent<engine::ui::Image>();
    // Only the left half gets a colour, so finding its red on the right half later shows that it
    // was copied.
    left->SetColor({0.2f, 0.3f, 0.4f, 1});
    auto* button = root->GetGameObject()->AddComponent<ArtCommonButton>();
    button->leftBg = left;
    button->rightBg = right;
    // The priority has not been set to low yet, so the 0.5 is ignored and the shadow stays opaque.
    button->SetShadowAlpha(0.5f);
    EXPECT_EQ(right->GetColor().a, 1.0f);
    button->SetPriority(ButtonPriority::Low);
    button->SetShadowAlpha(0.5f);
    EXPECT_EQ(right->GetColor().a, 0.5f);
    EXPECT_EQ(right->GetColor().r, 0.2f) << "the halves share the left half's colour";

    button->SetButtonSizeType(ButtonSizeType::Free);
    // No preset was chosen before, so 5.16 is the width the button starts with, and Free leaves it
    // alone.
    EXPECT_EQ(button->GetSize().x, 5.16f);
    button->SetBoxSize({4, 2});
    EXPECT_EQ(button->ButtonSizeType, ButtonSizeType::Free);
    EXPECT_EQ(button->BoxSize().y, 2.0f);
    button->SetBoxSize({4, 0});  // no height to scale the art by: nothing changes
    EXPECT_EQ(button->BoxSize().y, 2.0f);

    // Drawing order goes to the canvases the parts carry: the face above the base.
    auto* face =
        Rect("face", root->GetGameObject(), {}, {1, 1})->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* faceCanvas = face->GetGameObject()->AddComponent<engine::ui::Canvas>();
    // Assigned before the order is set, so that the call finds the face's canvas. The two base
    // halves carry no canvas and are simply passed over.
    button->leftFg = face;
    button->SetSortingOrder(5);
    EXPECT_EQ(button->SortingOrder(), 5);
    // The face is drawn one step above the button's own order, so 5 becomes 6.
    EXPECT_EQ(faceCanvas->SortingOrder(), 6);
}

}  // namespace
}  // namespace ArtCore::testing
