// Letter animations: letters that grow in one after another and text bent onto a circle arc.
#include "ui_kit/animation/animation_script_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using namespace Corvane::AnimationScript::TextMeshPro;
using animation_testing::kDt;
using engine::ui::Vector2;

// Checks per-letter styling, namely the scale, rotation and offset that a label keeps for each
// letter index. The fixture fixes the global screen size and puts every label below one canvas, so
// that layout does not depend on other tests. The growing letters are read at chosen frames of the
// manual clock. The bending is checked twice: as plain geometry on a hand-made mesh, with no label
// or clock, and then through the component and the step that apply it to a real label.
class TextStepTest : public animation_testing::AnimationTest {
protected:
    TextStepTest() {
        engine::ui::Screen::SetSize(800, 600);
        canvas = engine::ui::RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<engine::ui::Canvas>();
    }
    // The screen size is global state, so it is put back for the tests that follow.
    ~TextStepTest() override { engine::ui::Screen::Reset(); }

    // Every label gets the same box, font size and centring. Centred text is what lets the bend
    // tests expect the outer letters to mirror each other, and lets two labels with the same text
    // be compared.
    engine::ui::Text* Label(const std::string& text) {
        auto* rt = engine::ui::RectTransform::Create("label", canvas->GetGameObject());
        rt->SetSizeDelta({400, 60});
        auto* label = rt->GetGameObject()->AddComponent<engine::ui::Text>();
        label->SetFontSize(20);
        label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        label->SetText(text);
        return label;
    }
    float Scale(engine::ui::Text* label, int i) const { return label->GetLetterStyle(i).scale; }

    engine::ui::RectTransform* canvas = nullptr;
};

TEST_F(TextStepTest, LettersGrowInOneAfterAnother) {
    auto* label = Label("ABCDEFGHIJ");
    auto* arise = label->GetGameObject()->AddComponent<AnimationScriptTextArise>();
    arise->tmpText = label;
    arise->nextDelay = 0.0625f;
    arise->oneWordDuration = 0.25f;
    // The component needs one frame to collapse its letters; the label was laid out at full size
    // before.
    engine.Tick(kDt);
    // Collapsed from the first frame until it plays.
    EXPECT_EQ(Scale(label, 0), 0);
    Traced(arise, "arise");
    origin = Now();
    Start(arise->Play());
    // Each letter adds one nextDelay and the growth time comes once: 10 x 0.0625 + 0.25 = 0.875 s,
    // or 56 frames. The last letter starts at 0.5625 s and is full at 0.8125 s, one nextDelay
    // before the end.
    EXPECT_FLOAT_EQ(arise->duration, 0.875f);
    Run(0.1875);  // 12 frames: letter 3 starts now, letter 2 is a quarter grown
    EXPECT_EQ(Scale(label, 3), 0);
    // Growth is linear: letter 2 started at 0.125 s, so 0.0625 of its 0.25 s have passed. Letter 0
    // has had 0.1875 of 0.25 s, which gives 0.75.
    EXPECT_NEAR(Scale(label, 2), 0.25f, 1e-4);
    EXPECT_NEAR(Scale(label, 0), 0.75f, 1e-4);
    Run(kDt);
    EXPECT_GT(Scale(label, 3), 0);
    Run(1);
    EXPECT_EQ(trace.back(), "arise end 56");
    EXPECT_FLOAT_EQ(Scale(label, 0), 1);

    // Reset hides the letters at once; a new play grows them again.
    arise->ResetAniToStart();
    EXPECT_EQ(Scale(label, 0), 0);
    // Time alone must not bring the letters back; only the next Play does.
    Run(0.25);
    EXPECT_EQ(Scale(label, 0), 0);
    Start(arise->Play());
    Run(0.125);
    EXPECT_NEAR(Scale(label, 0), 0.5f, 1e-4);

    auto* empty = Label("");
    auto* none = empty->GetGameObject()->AddComponent<AnimationScriptTextArise>();
    none->tmpText = empty;
    // Without letters the delay part is 0 x nextDelay, and the growth time of one letter remains.
    EXPECT_FLOAT_EQ(none->ResetWholeDuration(), none->oneWordDuration);
}

TEST(BendOntoCircleTest, LettersStandOnTheArcAtTheirPlaceAlongIt) {
    auto quad = [](float left, float right) {
        LetterQuad q;
        q.visible = true;
        q.character = U'A';
        // The corners run bottom left, top left, top right, bottom right, with the baseline at y
        // 0. The checks below index them in this order.
        q.vertices = {Vector2{left, 0}, Vector2{left, 10}, Vector2{right, 10}, Vector2{right, 0}};
        q.laidOut = q.vertices;
        return q;
    };
    TextMesh mesh;
    // The letters' centres lie at 0, the middle of the text, and at 50, its right end.
    mesh.characters = {quad(-5, 5), quad(45, 55)};
    mesh.characters.push_back(quad(10, 20));
    // Its quad is still marked visible, so the character alone decides that it is passed over.
    mesh.characters.back().character = U' ';
    mesh.minX = -50;
    mesh.maxX = 50;
    // Distance along the text becomes distance along the arc: 50 / 50 is 1 radian. The circle's
    // centre lies at (0, -50), so the place is x = 50 sin 1 = 42.0735 and y = 50 cos 1 - 50 =
    // -22.9849.
    BendOntoCircle(mesh, 50, true);
    // The middle letter stays upright where it was.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.characters[0].vertices[i].x, mesh.characters[0].laidOut[i].x, 1e-4);
        EXPECT_NEAR(mesh.characters[0].vertices[i].y, mesh.characters[0].laidOut[i].y, 1e-4);
    }
    // The last one sits at (42.0735, -22.9849), turned by -57.3 degrees.
    const auto& b = mesh.characters[1].vertices;
    // Adding 50 to y measures from the circle's centre. The direction there is about 32.7 degrees,
    // and taking off 90 gives the turn of a letter that is upright at the top.
    const double a =
        (std::atan2(-22.9849 + 50, 42.0735) * 180 / 3.14159265358979 - 90) * 3.14159265358979 / 180;
    EXPECT_NEAR(a * 180 / 3.14159265358979, -57.3, 0.01);
    // The corner lies 5 left of the letter's baseline middle, so (-5, 0) is turned by a and added
    // to the new place.
    EXPECT_NEAR(b[0].x, 42.0735 - 5 * std::cos(a), 1e-3);
    EXPECT_NEAR(b[0].y, -22.9849 - 5 * std::sin(a), 1e-3);
    // The opposite corner is (5, 10) from the same point. With both terms in it, a wrong sign of
    // the turn or a wrong pivot would show.
    EXPECT_NEAR(b[2].x, 42.0735 + 5 * std::cos(a) - 10 * std::sin(a), 1e-3);
    EXPECT_NEAR(b[2].y, -22.9849 + 5 * std::sin(a) + 10 * std::cos(a), 1e-3);
    // Spaces are left alone.
    EXPECT_EQ(mesh.characters[2].vertices, mesh.characters[2].laidOut);
}

TEST_F(TextStepTest, ABentLabelTurnsItsOuterLettersOppositeWays) {
    auto* label = Label("");
    auto* bend = label->GetGameObject()->AddComponent<TMPCircleCurve>();
    bend->tmpText = label;
    bend->radius = 60;
    // Sets the label's text and bends it in one call, so the radius must be in place before it.
    bend->SetText("ARC");
    const auto left = label->GetLetterStyle(0), middle = label->GetLetterStyle(1),
               right = label->GetLetterStyle(2);
    EXPECT_GT(left.rotation, 1);
    EXPECT_LT(right.rotation, -1);
    // The letters differ in width, so their centres need not lie exactly symmetrically; the
    // tolerance of one degree allows for that.
    EXPECT_NEAR(left.rotation, -right.rotation, 1);
    EXPECT_NEAR(middle.rotation, 0, 1);
    EXPECT_NEAR(left.scale, 1, 1e-4);
    // Both ends sink below the middle.
    EXPECT_LT(left.offset.y, middle.offset.y);
    EXPECT_LT(right.offset.y, middle.offset.y);

    // A curve step without a duration bends its label once and completes.
    auto* other = Label("ARC");
    auto* step = other->GetGameObject()->AddComponent<AnimationScriptTextCircleCurve>();
    step->tmpText = other;
    step->radius = 60;
    Start(step->Play());
    EXPECT_TRUE(step->IsCompleted);
    // Same text, box and radius as the first label, so the step has to arrive at the angle the
    // component gave.
    EXPECT_NEAR(other->GetLetterStyle(0).rotation, left.rotation, 1e-3);
}

}  // namespace
