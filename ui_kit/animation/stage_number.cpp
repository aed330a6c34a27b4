/*
 * Cuts a range into whole steps by differencing truncated running shares, so rounding never
 * accumulates. The two advancing getters move the same stage counter.
 */
#include "ui_kit/animation/stage_number.h"

#include <algorithm>
#include <cstdint>

namespace Corvane::AnimationScript::Helper {

StageNumber::StageNumber(int start, int end, int stage)
    : _initNumberCount(start), _targetNumberCount(end), _stageNum(stage) {
    InitStepArray();
}

// The share of the range at `stage`, truncated toward zero; 64-bit so large ranges do not wrap.
int StageNumber::At(int stage) const {
    if (_stageNum <= 0) return 0;
    const std::int64_t d = static_cast<std::int64_t>(_targetNumberCount) - _initNumberCount;
    return static_cast<int>(stage * d / _stageNum);
}

void StageNumber::InitStepArray() {
    _stepArray.clear();
    // The differences telescope to the whole range: 0 to 10 in 3 stages has shares 0, 3, 6, 10.
    for (int i = 0; i < _stageNum; ++i) _stepArray.push_back(At(i + 1) - At(i));
}

int StageNumber::GetNowStageNum() const {
    return _initNumberCount + At(_nowStage);
}

int StageNumber::GetNextStateNum() {
    // Advances before reading, unlike GetCurStageStep; with no stages it stays at the start.
    _nowStage = std::min(_nowStage + 1, std::max(_stageNum, 0));
    return _initNumberCount + At(_nowStage);
}

int StageNumber::GetCurStageStep() {
    // Reads the increment first, then moves on.
    const int step = _nowStage >= 0 && _nowStage < static_cast<int>(_stepArray.size())
                         ? _stepArray[static_cast<std::size_t>(_nowStage)]
                         : 0;
    ++_nowStage;
    return step;
}

}  // namespace Corvane::AnimationScript::Helper
