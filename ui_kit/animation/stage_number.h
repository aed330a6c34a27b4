#pragma once
// Splits the range from start to end into `stage` whole-number increments that add up to the
// range exactly (one per arriving coin or star, say).
//
//   StageNumber coins(0, 10, 3);  // increments 3, 3, 4
#include <vector>

namespace Corvane::AnimationScript::Helper {

class StageNumber {
public:
    StageNumber(int start, int end, int stage);

    // start + the share of the range reached so far (the start with no stages).
    int GetNowStageNum() const;
    // Goes on one stage (no further than the last) and returns its number.
    int GetNextStateNum();
    // The next increment, 0 once they are used up.
    int GetCurStageStep();

    const std::vector<int>& StepArray() const { return _stepArray; }

private:
    void InitStepArray();
    int At(int stage) const;

    int _initNumberCount;
    int _targetNumberCount;
    int _stageNum;
    int _nowStage = 0;
    std::vector<int> _stepArray;
};

}  // namespace Corvane::AnimationScript::Helper
