/*
 * Pure arithmetic for placing the question screen's parts, with y growing upwards and positions
 * given as centres. Nothing is kept between calls.
 */
#include "home/survey/user_survey_layout.h"

#include <numeric>

namespace Corvane::UserSurvey {

// Heights 4 and 6 with a standard of 20 give a bottom cell of 16 and centres at 8 and -2. No
// heights give an all-zero stack.
CellStack StackSurveyCells(std::vector<float> heights, float standardHeight) {
    CellStack stack;
    if (heights.empty()) return stack;
    const float sum = std::accumulate(heights.begin(), heights.end(), 0.0f);
    if (sum < standardHeight) {
        heights.back() += standardHeight - sum;
        stack.ContentHeight = standardHeight;
    } else {
        stack.ContentHeight = sum;
    }
    stack.BottomHeight = heights.back();
    float y = stack.ContentHeight / 2;
    for (float height : heights) {
        y -= height / 2;
        stack.CentreY.push_back(y);
        y -= height / 2;
    }
    return stack;
}

// Head 2, space 1, bottom 3 and two items of 4 give 2+4+1+4+3 = 14. Without items only the head
// counts.
AnswerStack StackTextAnswers(float headHeight, float space, float bottomPadding,
                             const std::vector<float>& itemHeights) {
    AnswerStack stack;
    stack.Height = headHeight;
    for (std::size_t i = 0; i < itemHeights.size(); ++i)
        stack.Height += itemHeights[i] + (i + 1 == itemHeights.size() ? bottomPadding : space);
    return stack;
}

// From top 0 with space 1, heights 2 and 4 are centred at -1 and -5.
std::vector<float> PlaceFromTop(float firstTop, float space, const std::vector<float>& itemHeights) {
    std::vector<float> centres;
    float y = firstTop;
    for (float height : itemHeights) {
        y -= height / 2;
        centres.push_back(y);
        y -= height / 2 + space;
    }
    return centres;
}

// Three images of width 2 and gap 1 make a row of 8, centred at -3, 0 and 3.
std::vector<float> ImageRowX(std::int32_t count, float width, float space) {
    std::vector<float> xs;
    const float row = width * static_cast<float>(count) + space * static_cast<float>(count - 1);
    for (std::int32_t i = 0; i < count; ++i)
        xs.push_back(width / 2 - row / 2 + (width + space) * static_cast<float>(i));
    return xs;
}

// Question 3 of 6 on a bar of 10 gives 5. `cur` is not clamped.
float ProgressWidth(float barWidth, std::int32_t cur, std::int32_t total) {
    if (total <= 0) return 0;
    return barWidth * static_cast<float>(cur) / static_cast<float>(total);
}

}  // namespace Corvane::UserSurvey
