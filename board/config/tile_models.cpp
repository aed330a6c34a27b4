/*
 * Supplies the first-condition lookup and builds the two random placeholder models, which differ
 * only in id and icon.
 */
#include "board/config/tile_models.h"

namespace Corvane::Config {

std::optional<ConditionTile> MatchCondition::GetConditionTile() const {
    if (ConditionTiles.empty()) return std::nullopt;
    return ConditionTiles.front();
}

namespace {

std::shared_ptr<TileModelSoNormal> Placeholder(std::int32_t id, const char* icon) {
    auto model = std::make_shared<TileModelSoNormal>();
    model->TileId = id;
    // Both placeholders get type -10, so ids -10 and -11 share a type and only TileId tells them
    // apart.
    model->TileType = TileModelSoNormal::RandomTileType;
    model->Size = {1, 1};
    model->StackLimit = StackLimit::None;
    model->Icon = icon;
    model->Des = "母版随机";
    return model;
}

}  // namespace

std::shared_ptr<TileModelSoNormal> TileModelSoNormal::GenerateRandomTile() {
    return Placeholder(-10, "Random");
}

std::shared_ptr<TileModelSoNormal> TileModelSoNormal::GenerateRandomTile2() {
    return Placeholder(-11, "Random2");
}

}  // namespace Corvane::Config
