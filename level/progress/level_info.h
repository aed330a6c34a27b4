#pragma once
// One level as the board and the level session see it: its type, its parts (the boards played one
// after another, each with its variant index), coins, stars and the event tile replacements in
// force when it was made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/progress/level_raw_meta.h"
#include "level/progress/level_type.h"
#include "level/progress/replace_tiles.h"

namespace Corvane::Home::Level {

class LevelPartInfo {
public:
    LevelPartInfo() = default;
    LevelPartInfo(std::shared_ptr<const IConfigLevelRawMeta> partRawMeta, std::int32_t dupIndex)
        : partRawMeta_(std::move(partRawMeta)), dupIndex_(dupIndex) {}

    const std::shared_ptr<const IConfigLevelRawMeta>& PartRawMeta() const { return partRawMeta_; }
    void SetPartRawMeta(std::shared_ptr<const IConfigLevelRawMeta> meta) { partRawMeta_ = std::move(meta); }
    // The variant index, 0 to 9 (see IConfigLevelRawMeta::GetDupPara).
    std::int32_t DupIndex() const { return dupIndex_; }
    void SetDupIndex(std::int32_t index) { dupIndex_ = index; }

private:
    std::shared_ptr<const IConfigLevelRawMeta> partRawMeta_;
    std::int32_t dupIndex_ = 0;
};

using ReplaceTilesList = std::vector<std::shared_ptr<IReplaceTiles>>;

class LevelInfo {
public:
    // Where the current replacements come from: the activity framework plugs its lookup in at
    // start-up; without one a level has none.
    using ReplaceTilesSource = std::function<ReplaceTilesList()>;

    LevelInfo() = default;
    // Stores the values, takes the stars of the level type and asks for the current replacements.
    LevelInfo(Level::LevelType levelType, std::vector<LevelPartInfo> partInfos, std::int32_t ddaLevelId,
              std::string ddaLevelStatus, std::int32_t levelCoin, std::int32_t levelMultiple);

    Level::LevelType LevelType() const { return levelType_; }
    void SetLevelType(Level::LevelType type) { levelType_ = type; }
    const std::vector<LevelPartInfo>& PartInfos() const { return partInfos_; }
    std::vector<LevelPartInfo>& PartInfos() { return partInfos_; }
    std::int32_t DDALevelId() const { return ddaLevelId_; }
    void SetDDALevelId(std::int32_t id) { ddaLevelId_ = id; }
    const std::string& DDALevelStatus() const { return ddaLevelStatus_; }
    void SetDDALevelStatus(std::string status) { ddaLevelStatus_ = std::move(status); }
    std::int32_t LevelCoin() const { return levelCoin_; }
    void SetLevelCoin(std::int32_t coin) { levelCoin_ = coin; }
    std::int32_t LevelMultiple() const { return levelMultiple_; }
    void SetLevelMultiple(std::int32_t multiple) { levelMultiple_ = multiple; }
    const ReplaceTilesList& ReplaceTiles() const { return replaceTiles_; }
    void SetReplaceTiles(ReplaceTilesList tiles) { replaceTiles_ = std::move(tiles); }
    std::int32_t LevelStar() const { return levelStar_; }
    void SetLevelStar(std::int32_t star) { levelStar_ = star; }

    // The stars a level of this type gives, from the server value "story_star_level_get_count".
    static std::int32_t GetLevelStarByLevelType(Level::LevelType levelType);

    static void SetReplaceTilesSource(ReplaceTilesSource source);

private:
    Level::LevelType levelType_ = Level::LevelType::Normal;
    std::vector<LevelPartInfo> partInfos_;
    std::int32_t ddaLevelId_ = 0;
    std::string ddaLevelStatus_;
    std::int32_t levelCoin_ = 0;
    std::int32_t levelMultiple_ = 0;
    ReplaceTilesList replaceTiles_;
    std::int32_t levelStar_ = 0;
};

}  // namespace Corvane::Home::Level
