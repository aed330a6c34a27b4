#pragma once
// The hand-written side of the "art.props.carnival" views (the detail and intro classes are
// generated from ArtZodidAzodadevDetailPrefab.prefab and ArtZodidAzodadevIntroPrefab.prefab): the
// progress bar and its "{0}/{1}", the intro's continue button held back until its animation has
// ended, and the home icon's count. Main thread only.
#include <cstdint>
#include <string>

#include "activities/streaks/props_carnival/intro_animation_event.h"
#include "content/Catalog/Packages/art.props.carnival/Assets/Art/art_zodid_azodadev_detail_prefab_prefab.h"
#include "content/Catalog/Packages/art.props.carnival/Assets/Art/art_zodid_azodadev_intro_prefab_prefab.h"
#include "home/tile_art/art_activity_icon_parts.h"

namespace ArtZodidAzodadev::Def {

struct ProgressData {
    std::int32_t currentProgress = 0;
    std::int32_t maxProgress = 0;
};

}  // namespace ArtZodidAzodadev::Def

namespace ArtZodidAzodadev::Art {

inline constexpr const char* IntroPath =
    "Packages/art.props.carnival/Assets/Art/ArtZodidAzodadevIntroPrefab.prefab";

// "{0}/{1}" with a fill of current / max of the bar's full width.
std::string ProgressText(std::int32_t current, std::int32_t max);

class ArtZodidAzodadevDetailPrefab final : public Gen::ZodidAzodadevDetailPrefab {
public:
    // The fill's full width; 0 takes the width the asset gives the fill.
    float maxSizeWidth = 0;

    void SetProgressData(const Logic::Object& value) override;
    void SetIntro(const std::string& text);

protected:
    void Awake() override;
};

class ArtZodidAzodadevIntroPrefab final : public Gen::ZodidAzodadevIntroPrefab {
protected:
    void Awake() override;
    void OnEnable() override;
};

// The home icon's progress view: the count rather than a percentage.
class ArtZodidAzodadevIcon final : public ArtTile::ArtActivityIcon::ArtActivityIconProgressView {
public:
    static constexpr const char* ComponentName = "ArtZodidAzodadevIcon";
    void SetProgressText() override;
};

// The package's views and components for view assets. Once.
void RegisterArtZodidAzodadevViews();

}  // namespace ArtZodidAzodadev::Art
