#pragma once
// The tuning of every pull-the-pin level: one asset, "PullPinsGameParams", in the packaged
// content (PullPins/PullPinsGameParams.json), read each time a level's controller is made.
#include <string_view>

#include "engine/ui/tween/ease.h"

namespace ArtPullPins::Raw {

struct PullPinsGameParams {
    float generateTime = 0.4f;
    float woodBoardMoveTime = 2.0f;
    engine::tween::Ease woodBoardMoveEase = engine::tween::Ease::OutQuad;
    float woodBoardFloatAmplitude = 0.05f;
    float woodBoardFloatTime = 0.8f;
    float pinMoveTime = 0.3f;
    float pinMoveLength = 2.0f;
    engine::tween::Ease pinMoveEase = engine::tween::Ease::OutQuad;
    float pinShakeLength = 0.3f;
    float pinShakeTime = 0.05f;
    float highlightGuideTime = 0.3f;
    float highlightGuidePlayCount = 2.0f;
    float arrowGuideDelay = 3.0f;

    static constexpr const char* AssetName = "PullPinsGameParams";
    // Fields by name; an absent field keeps its default. std::invalid_argument for a text that
    // is not an object, a field of the wrong kind or an unknown ease.
    static PullPinsGameParams Parse(std::string_view json);
    // The packaged asset; the defaults, with an error in the log, when it is missing or broken.
    static PullPinsGameParams Load();
};

}  // namespace ArtPullPins::Raw
