/*
 * Checks the survey popup's layout arithmetic with plain numbers and no engine objects. Stacked
 * positions are centres measured from the middle of the content, with y pointing up.
 */
#include "home/survey/user_survey_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Corvane::UserSurvey;

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    // Stops this helper on a size mismatch, before the loop could index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
}

// The cells add up to 12.5, so the bottom one takes the missing 12.82 and grows from 2 to 14.82.
TEST(SurveyLayoutTest, AShortQuestionStretchesItsBottomCellToTheStandardHeight) {
    // top, progress, title, answers, bottom
    auto stack = StackSurveyCells({1, 1.5f, 2, 6, 2});
    EXPECT_FLOAT_EQ(stack.ContentHeight, 25.32f);
    EXPECT_NEAR(stack.BottomHeight, 2 + 25.32f - 12.5f, 1e-4f);
    ExpectNear(stack.CentreY, {12.16f, 10.91f, 9.16f, 5.16f, -25.32f / 2 + stack.BottomHeight / 2});
}

// The sum, 30.5, exceeds 25.32, so nothing is stretched.
TEST(SurveyLayoutTest, ATallQuestionScrollsWithItsBottomCellAsItWas) {
    auto stack = StackSurveyCells({1, 1.5f, 2, 24, 2});
    EXPECT_FLOAT_EQ(stack.ContentHeight, 30.5f);
    EXPECT_FLOAT_EQ(stack.BottomHeight, 2);
    EXPECT_NEAR(stack.CentreY.front(), 15.25f - 0.5f, 1e-4f);
    EXPECT_NEAR(stack.CentreY.back(), -15.25f + 1, 1e-4f);
}

TEST(SurveyLayoutTest, TextAnswersAddTheirHeightsSpacesAndPaddings) {
    EXPECT_FLOAT_EQ(StackTextAnswers(1, 0.15f, 1, {2, 3, 2}).Height, 1 + 2 + 0.15f + 3 + 0.15f + 2 + 1);
    // Without answers a single padding remains, not two.
    EXPECT_FLOAT_EQ(StackTextAnswers(1, 0.15f, 1, {}).Height, 1);
    // From top 5: 5 - 1 = 4, then 5 - 2 - 0.5 - 1.5 = 1.
    ExpectNear(PlaceFromTop(5, 0.5f, {2, 3}), {4, 1});
}

TEST(SurveyLayoutTest, ImageAnswersFormACentredRow) {
    auto xs = ImageRowX(4, 2.13f, 0.04f);
    ASSERT_EQ(xs.size(), 4u);
    // Outer edge to outer edge: 4 * 2.13 + 3 * 0.04 = 8.64.
    EXPECT_NEAR((xs.back() + 2.13f / 2) - (xs.front() - 2.13f / 2), 8.64f, 1e-4f);
    EXPECT_NEAR(xs.front() + xs.back(), 0, 1e-4f);
    ExpectNear(ImageRowX(1, 2, 1), {0});
}

TEST(SurveyLayoutTest, ProgressIsTheAnsweredShareOfTheBar) {
    EXPECT_FLOAT_EQ(ProgressWidth(8, 3, 8), 3);
    // A total of zero gives an empty bar instead of a division by zero.
    EXPECT_FLOAT_EQ(ProgressWidth(8, 1, 0), 0);
}

}  // namespace
