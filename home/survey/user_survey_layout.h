#pragma once
// The geometry of the question screen, in world units of the standard layout: the cells of a
// question stacked from the top, the text answers inside their cell, the row of image answers
// and the progress bar.
#include <cstdint>
#include <vector>

namespace Corvane::UserSurvey {

struct UserSurveyLayout {
    static constexpr float StandardWidth = 11.7f;
    static constexpr float StandardHeight = 25.32f;
};

struct CellStack {
    float ContentHeight = 0;
    float BottomHeight = 0;
    // Centre of each cell, top to bottom, measured from the content's middle.
    std::vector<float> CentreY;
};

// `heights` top to bottom, the last being the bottom cell at its remembered height: a short
// stack grows its bottom cell to fill the standard height, a tall one scrolls.
CellStack StackSurveyCells(std::vector<float> heights,
                           float standardHeight = UserSurveyLayout::StandardHeight);

struct AnswerStack {
    float Height = 0;
    std::vector<float> CentreY;
};

// Text answers under `headHeight` (top padding, or picture plus paddings): each adds its height
// and `space`, the last `bottomPadding` instead; the cell's height.
AnswerStack StackTextAnswers(float headHeight, float space, float bottomPadding,
                             const std::vector<float>& itemHeights);
// Centres of items stacked downwards from the top edge `firstTop`, `space` apart.
std::vector<float> PlaceFromTop(float firstTop, float space, const std::vector<float>& itemHeights);

// x of each of `count` image answers of width `width` and gap `space`, the row centred.
std::vector<float> ImageRowX(std::int32_t count, float width, float space);

// Width of the progress bar's front at question `cur` of `total`.
float ProgressWidth(float barWidth, std::int32_t cur, std::int32_t total);

}  // namespace Corvane::UserSurvey
