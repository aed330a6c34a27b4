#pragma once
// One copy of the audio source table of the "art.audio.source.res" package: its rows (audio id
// to clip path and volume) and its version, read from the game's own content (Local) or from the
// remote content (Remote).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/pb/context.h"
#include "engine/routine.h"

namespace ArtAudio {

inline constexpr const char* AudioSourceAssetsRoot = "Packages/art.audio.source.res/Assets/";
inline constexpr const char* AudioSourceConfigPath = "Packages/art.audio.source.res/Assets/meta/config.csv";
inline constexpr const char* AudioSourceVersionPath = "Packages/art.audio.source.res/Assets/meta/version.txt";

struct ArtAudioSourceMetaItem {
    std::int32_t AudioId = 0;
    // Below AudioSourceAssetsRoot, beginning "local/" or "remote/".
    std::string AudioResource;
    // Percent.
    std::int32_t AudioVolume = 100;
    std::string Des;
};
LOGIC_FIELDS(ArtAudioSourceMetaItem, {"AudioId", &ArtAudioSourceMetaItem::AudioId},
             {"AudioResource", &ArtAudioSourceMetaItem::AudioResource},
             {"AudioVolume", &ArtAudioSourceMetaItem::AudioVolume}, {"Des", &ArtAudioSourceMetaItem::Des});

enum class ConfigType : std::int32_t { Local = 0, Remote = 1 };

class ArtAudioSourceConfig {
public:
    using Result =
        std::function<void(std::shared_ptr<ArtAudioSourceConfig> config, std::exception_ptr error)>;

    ArtAudioSourceConfig(std::vector<ArtAudioSourceMetaItem> items, std::string version)
        : MetaItems(std::move(items)), Version(std::move(version)) {}

    std::vector<ArtAudioSourceMetaItem> MetaItems;
    std::string Version;

    // Reads one copy and answers once, with the copy or the error.
    static engine::Routine Get(std::shared_ptr<Logic::Pb::IContext> ctx, ConfigType configType,
                               Result onResult);
    // The rows of a table text; throws what the table reader throws, or "{location} table is
    // null" for a text without rows.
    static std::vector<ArtAudioSourceMetaItem> Parse(const std::string& text, const std::string& location);
};

}  // namespace ArtAudio
