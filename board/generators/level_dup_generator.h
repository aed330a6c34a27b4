#pragma once
// Level variants: a template marks most tiles with the placeholders -10 (group A) and -11 (group
// B); a variant gives every placeholder a real normal tile id, chosen by the variant parameter.
// The same template, parameter and configuration always give the same board (apart from the
// purchase protection cut, which depends on the time of the player's last purchase).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/data/level_editor_data.h"
#include "board/data/level_play_data.h"
#include "board/generators/custom_random.h"
#include "board/generators/level_dup_parameter.h"

namespace Corvane::Data::LevelGenerator {

// A template whose placeholders no variant can fill: a group that is not made of whole triples,
// or no tile kind to give it. The message names the file the template came from, else the
// template.
class LevelVariantError : public std::runtime_error {
public:
    LevelVariantError(const std::string& templateId, const std::string& reason)
        : std::runtime_error("level template '" + templateId + "': " + reason),
          templateId_(templateId),
          reason_(reason) {}
    LevelVariantError(const std::string& templateId, const std::filesystem::path& file,
                      const std::string& reason)
        : std::runtime_error("level template file " + file.string() + " makes no variant: " + reason),
          templateId_(templateId),
          reason_(reason),
          file_(file) {}
    const std::string& TemplateId() const { return templateId_; }
    const std::string& Reason() const { return reason_; }
    // Empty when the board came from no file.
    const std::filesystem::path& File() const { return file_; }

private:
    std::string templateId_;
    std::string reason_;
    std::filesystem::path file_;
};

class LevelDupGenerator {
public:
    static constexpr std::int32_t MinTileTypeCount = 1;
    static constexpr std::int32_t SeedOffset = 1411242022;

    // The level number from 1 that picks the level-tile row; the level manager plugs it in.
    using CurrentLevelIndexSource = std::function<std::int32_t()>;
    // The time of the latest in-app purchase, none when there was none; the shop plugs it in.
    using LatestIapPurchaseTimeSource = std::function<std::optional<std::chrono::system_clock::time_point>()>;

    LevelDupGenerator() = default;

    // A clone of the template board with its placeholders replaced; the template is not changed.
    // LevelVariantError when the placeholders cannot be filled.
    std::unique_ptr<LevelPlayData> GetRandomLevelPlayData(const LevelPlayData& templateBoard,
                                                          const LevelDupParameter& parameter);
    std::unique_ptr<LevelEditorData> GetRandomLevelEditorData(const LevelEditorData& editorBoard,
                                                              const LevelDupParameter& parameter);

    static std::int32_t GetSeed(std::int32_t seed) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) +
                                         static_cast<std::uint32_t>(SeedOffset));
    }

    // Without a source the level number is 1 and there was no purchase. Null removes a source.
    static void SetCurrentLevelIndexSource(CurrentLevelIndexSource source);
    static void SetLatestIapPurchaseTimeSource(LatestIapPurchaseTimeSource source);

    // The tile ids prepared for the last variant, in the order they were drawn.
    const std::vector<std::int32_t>& TotalNeedTileTypes() const { return _totalNeedTileTypes; }

private:
    void RandomizeLevelDataTiles(LevelPlayData& board, const LevelDupParameter& parameter);
    void PrepareAllNeedTileIds(const LevelDupParameter& parameter, const Config::BoardModels& models);
    void AddTileIdToTotalNeedTileTypes(const std::string& entry, const Config::BoardModels& models);
    void RandomizeTiles(const TileDataList& tiles, std::int32_t kindCount, std::int32_t seed,
                        const std::string& templateId);
    void PrepareWeightThing(std::int32_t kindCount);
    std::vector<std::int32_t> GetRandomTileTypeList(std::int32_t groups, std::int32_t seed);
    void ShuffleList(std::vector<std::int32_t>& list, std::int32_t seed);
    void Seed(std::int32_t seed);
    static std::int32_t IapProtectCutACount();

    std::vector<std::int32_t> _totalNeedTileTypes;
    std::unordered_map<std::int32_t, std::int32_t> _segmentWeightDict;
    std::vector<std::int32_t> _segmentWeightTypes;
    std::int32_t _segmentTotalWeight = 0;
    CustomRandom _customRandom;
};

}  // namespace Corvane::Data::LevelGenerator
