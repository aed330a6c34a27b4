#pragma once
// The content format of the models: one JSON file per model kind.
//
//   TileConfigSo/Normal/*.json            {"Models": [normal model, ...]}
//   TileConfigSo/Blocker/*.json           {"Models": [blocker model, ...]}
//   TileConfigSo/Skill/<skill set>/*.json {"Models": [skill model, ...]}
//   DebuffConfig/*.json                   {"PrizeCountsByState": [5 counts], "Models": [debuff model, ...]}
//
// A model is an object whose keys are the model's field names; missing fields keep their
// defaults, enumerations are written by name ("StackLimit": "Up"), sizes as [x, y]. An unknown
// key, a value of the wrong type or an unknown enumeration name is an error naming the file.
//
//   normal:  TileId, Des, Board, Icon, IconType, Size, StackLimit
//   blocker: the normal fields, MoveType, MatchCondition {MatchType, ConditionTiles [{TileId,
//            TileCount}]}, MatchOutput {PrizeTiles [{TileId, TileCount, ToArea}], PrizeAssets
//            [{AssetId, AssetCount}]}, StatusList [{StatusId, Des, Icon}]
//   skill:   the normal fields, NeedBaseCount, TargetTileCount, SkillType
//   debuff:  Id, Des, Icon, Size, DispelType, InitialState, MatchOutput
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/config/debuff_model.h"
#include "board/config/tile_models.h"

namespace Corvane::Config {

// A model file that cannot be used; the message names the file.
class ModelFormatError : public std::runtime_error {
public:
    ModelFormatError(const std::string& file, const std::string& reason);
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

// The per-state prize counts of a removed debuff (states 0 to 4).
using DebuffPrizeCounts = std::array<std::int32_t, 5>;

struct DebuffModelFile {
    std::vector<std::shared_ptr<DebuffModelSo>> Models;
    std::optional<DebuffPrizeCounts> PrizeCountsByState;
};

class ModelReader {
public:
    // `file` only names the source in errors.
    static std::vector<std::shared_ptr<TileModelSoNormal>> ReadNormalModels(std::string_view json,
                                                                            const std::string& file);
    static std::vector<std::shared_ptr<TileModelSoBlocker>> ReadBlockerModels(std::string_view json,
                                                                              const std::string& file);
    static std::vector<std::shared_ptr<TileModelSoSkill>> ReadSkillModels(std::string_view json,
                                                                          const std::string& file);
    static DebuffModelFile ReadDebuffModels(std::string_view json, const std::string& file);
};

}  // namespace Corvane::Config
