// Curved titles and their letter pop-in.
#include "ui_kit/views/vertex_scaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"

namespace {

using ArtCore::VertexScaler;
using engine::ui::Text;

// Gives each test a ten-letter label without a scaler, so that a test can look at the straight
// text first and then add the component with the curve it wants.
class VertexScalerTest : public ::testing::Test {
protected:
    VertexScalerTest() {
        auto* rect = engine::ui::RectTransform::Create("title");
        rect->SetSizeDelta({600, 100});
        label = rect->GetGameObject()->AddComponent<Text>();
        label->SetFontSize(40);
        label->SetText("ABCDEFGHIJ");
    }
    // Runs before the engine member is destroyed, so no tween is left to act on letters that are
    // gone.
    ~VertexScalerTest() override { engine::tween::Tweens::Clear(); }

    // Lists the corners in drawing order, four for each quad, so the first letter's corners are
    // entries 0 to 3.
    std::vector<engine::ui::Vector2> Drawn() const {
        engine::ui::DrawData data;
        label->PopulateDrawData(data);
        std::vector<engine::ui::Vector2> corners;
        for (const auto& batch : data.batches)
            for (const auto& quad : batch.quads)
                for (const auto& v : quad.vertices) corners.push_back(v.position);
        return corners;
    }
    // The object is switched off while the component is added, which holds back Awake and its
    // first bend until the curve has been replaced.
    VertexScaler* AddScaler(bool flat = false) {
        auto* object = label->GetGameObject();
        object->SetActive(false);
        auto* scaler = object->AddComponent<VertexScaler>();
        if (flat) scaler->vertexCurve = engine::anim::AnimationCurve({{0, 0}, {1, 0}});
        object->SetActive(true);
        return scaler;
    }

    engine::Engine engine;
    Text* label = nullptr;
};

TEST_F(VertexScalerTest, AFlatCurveLeavesTheTextAndTheHumpRaisesTheMiddleAndTiltsTheSides) {
    const auto straight = Drawn();
    // Ten letters with four corners each.
    ASSERT_EQ(straight.size(), 40u);
    AddScaler(true);
    const auto flat = Drawn();
    ASSERT_EQ(flat.size(), straight.size());
    for (std::size_t i = 0; i < flat.size(); ++i) {
        EXPECT_NEAR(flat[i].x, straight[i].x, 1e-3) << i;
        EXPECT_NEAR(flat[i].y, straight[i].y, 1e-3) << i;
    }

    // A temporary scaler supplies the default curve, so the test does not repeat its keys.
    label->GetGameObject()->GetComponent<VertexScaler>()->vertexCurve = VertexScaler().vertexCurve;
    // The per-frame check compares text, place and scale but not the curve, so a new curve needs
    // this explicit call.
    label->GetGameObject()->GetComponent<VertexScaler>()->ResetTextMeshVertex();
    float highest = 0;
    for (int i = 0; i < label->LetterCount(); ++i)
        highest = std::max(highest, label->GetLetterStyle(i).offset.y);
    EXPECT_GT(highest, 20);
    // The offset is the curve's value times curveScale; the extra 0.001 allows for float rounding.
    EXPECT_LE(highest, 25.001f);
    EXPECT_LT(label->GetLetterStyle(0).offset.y, label->GetLetterStyle(4).offset.y);
    // A rising slope is stored as an angle between 0 and 90 degrees, a falling one as 360 minus
    // that angle, hence the two ranges.
    const float first = label->GetLetterStyle(0).rotation, last = label->GetLetterStyle(9).rotation;
    EXPECT_GT(first, 0) << "rising on the left";
    EXPECT_LT(first, 90);
    EXPECT_GT(last, 270) << "falling on the right";
    EXPECT_LT(last, 360);
    // The drawn first letter turns: its left edge is no longer vertical.
    const auto bent = Drawn();
    EXPECT_GT(std::abs(bent[0].x - bent[1].x), 0.5f);
}

TEST_F(VertexScalerTest, TheTextIsBentAgainOnlyWhenItsTextPlaceOrScaleChanges) {
    auto* scaler = AddScaler();
    engine.RunFrames(1);
    const float raised = label->GetLetterStyle(5).offset.y;
    ASSERT_GT(raised, 0);

    // A mark on one letter shows whether a bend ran.
    auto mark = [&] {
        auto style = label->GetLetterStyle(5);
        // A bend overwrites the offset with the raised value, so -1 survives only if none ran.
        style.offset.y = -1;
        label->SetLetterStyle(5, style);
    };
    mark();
    label->SetText("ABCDEFGHIJ");  // the same text, place and scale
    engine.RunFrames(2);
    EXPECT_EQ(label->GetLetterStyle(5).offset.y, -1);

    label->GetRectTransform()->SetAnchoredPosition({50, 0});
    engine.RunFrames(1);
    EXPECT_EQ(label->GetLetterStyle(5).offset.y, raised);

    mark();
    label->GetTransform()->localScale = {2, 2, 1};
    engine.RunFrames(1);
    EXPECT_EQ(label->GetLetterStyle(5).offset.y, raised);

    // An empty label is left alone.
    label->SetText("");
    engine.RunFrames(1);
    // An empty layout returns before anything is written, so the ten entries of the former text
    // are still there.
    EXPECT_TRUE(scaler->IndexOffsetAndRotation().size() == 10u);
}

TEST_F(VertexScalerTest, ThePopInStartsTheLettersSpreadOverTheOffsetTimeAndKeepsThemOnTheCurve) {
    auto* scaler = AddScaler();
    // Letter 1 of 10 has a ninth of the way behind it, and so waits a ninth of the 0.2 s spread.
    EXPECT_NEAR(scaler->LetterDelay(1, 10), 0.2f / 9, 1e-6);
    EXPECT_FLOAT_EQ(scaler->LetterDelay(9, 10), 0.2f);
    EXPECT_EQ(scaler->LetterDelay(0, 1), 0) << "a single letter starts at once";

    const float raised = label->GetLetterStyle(5).offset.y;
    scaler->PlayAnim();
    EXPECT_EQ(label->GetLetterStyle(9).tint.a, 0);
    // The last letter starts at 0.2 s and its own swell and settle take another 0.4 s.
    EXPECT_NEAR(scaler->Sequence()->Duration(), 0.6f, 1e-4);
    engine.RunFrames(5, 0.02);  // 0.1 s: the first letters have swollen, the last waits
    EXPECT_GT(label->GetLetterStyle(0).scale, 1.5f);
    EXPECT_EQ(label->GetLetterStyle(9).scale, 1);
    EXPECT_EQ(label->GetLetterStyle(5).offset.y, raised);
    // Another 0.6 s brings the total to 0.7 s, past the sequence's end at 0.6 s.
    engine.RunFrames(30, 0.02);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(label->GetLetterStyle(i).scale, 1) << i;
        EXPECT_FLOAT_EQ(label->GetLetterStyle(i).tint.a, 1) << i;
    }
    EXPECT_EQ(label->GetLetterStyle(5).offset.y, raised);
}

}  // namespace
