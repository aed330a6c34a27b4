#pragma once
// The model of one debuff id: footprint, removal rule, initial state and prizes. The packaged
// models are JSON files under content/DebuffConfig (see model_reader.h).
#include <cstdint>
#include <string>

#include "board/config/config_enums.h"
#include "board/config/tile_models.h"
#include "board/config/vector2_int.h"

namespace Corvane::Config {

struct DebuffModelSo {
    std::int32_t Id = 0;
    std::string Des;
    std::string Icon;
    Vector2Int Size{1, 1};
    Config::DispelType DispelType = Config::DispelType::Auto;
    std::int32_t InitialState = 0;  // for StateChange: the taps it lasts
    Config::MatchOutput MatchOutput;

    // A tap on a tile carrying this debuff is allowed.
    bool IsClickable() const {
        return DispelType == Config::DispelType::ToBag || DispelType == Config::DispelType::StateChange;
    }
};

}  // namespace Corvane::Config
