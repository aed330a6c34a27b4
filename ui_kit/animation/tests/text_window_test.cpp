// Letters bent onto an arc and letters growing in, drawn in a real window under a virtual
// display. A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "ui_kit/animation/animation_script_text.h"

namespace {

using namespace Corvane::AnimationScript::TextMeshPro;
using engine::ui::Color;
using engine::ui::Vector2;

class TextWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        canvas_ = canvasRect->GetGameObject();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        QxFramework::CoroutineUtil::ResetForTests();
    }

    // A white line of text whose rect is centred at (160, y), its origin on the baseline's middle.
    engine::ui::Text* Label(float y, const std::string& text) {
        auto* rt = Box("label", canvas_, {10, y - 30}, {300, 60});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({160, y});
        auto* label = rt->GetGameObject()->AddComponent<engine::ui::Text>();
        label->SetFontSize(36);
        label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        label->SetColor(Color{1, 1, 1, 1});
        label->SetText(text);
        return label;
    }

    // The lowest lit row in the columns [x0, x1) between rows y0 and y1; -1 when none is lit.
    static int Lowest(const Shot& shot, int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((shot.At(x, y) & 0xFF) > 0x80) return y;
        return -1;
    }

    engine::GameObject* canvas_ = nullptr;
};

TEST_F(TextWindowTest, BentLettersSinkTowardsTheEndsAndRisingLettersGrowInOrder) {
    auto* bent = Label(180, "HHHHHHH");
    auto* curve = bent->GetGameObject()->AddComponent<TMPCircleCurve>();
    curve->tmpText = bent;
    curve->radius = 90;
    curve->SetText("HHHHHHH");
    auto* rising = Label(60, "HHHHHHH");
    auto* arise = rising->GetGameObject()->AddComponent<AnimationScriptTextArise>();
    arise->tmpText = rising;
    arise->nextDelay = 0.25f;
    arise->oneWordDuration = 0.25f;
    engine_->RunFrames(2);
    QxFramework::CoroutineUtil::StartCoroutine(arise->Play());
    engine_->RunFrames(45);  // 0.75 s: three letters grown, the fourth starting
    const Shot shot = Screenshot("text_window_arc_and_arise.png");
    ASSERT_GT(shot.width, 0);

    // The arc: the middle letter stands highest, both ends lower.
    const int middle = Lowest(shot, 150, 170, 120, 240);
    const int left = Lowest(shot, 60, 100, 100, 240);
    const int right = Lowest(shot, 220, 260, 100, 240);
    ASSERT_GE(middle, 0);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_LT(left, middle - 4);
    EXPECT_LT(right, middle - 4);

    // The rising line: the left letters are drawn, the right ones not yet.
    EXPECT_GE(Lowest(shot, 10, 100, 20, 100), 0);
    EXPECT_EQ(Lowest(shot, 230, 310, 20, 100), -1);
}

}  // namespace
