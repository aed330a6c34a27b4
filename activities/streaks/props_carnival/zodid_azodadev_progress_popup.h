#pragma once
// The props carnival's progress popup: the won levels still needed (or that the event is on), the
// rules on request and a play button; opened by the home icon. Its views are generated from
// ArtZodidAzodadevDetailPrefab.prefab and ArtZodidAzodadevIntroPrefab.prefab.
#include <cstdint>
#include <memory>
#include <string>

#include "content/Catalog/Packages/art.props.carnival/Assets/Art/art_zodid_azodadev_detail_prefab_prefab.h"
#include "content/Catalog/Packages/art.props.carnival/Assets/Art/art_zodid_azodadev_intro_prefab_prefab.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"

namespace ArtZodidAzodadev::Def {

struct ProgressData {
    std::int32_t currentProgress = 0;
    std::int32_t maxProgress = 0;
};

}  // namespace ArtZodidAzodadev::Def

namespace ArtZodidAzodadev::Art {

inline constexpr const char* IntroPath =
    "Packages/art.props.carnival/Assets/Art/ArtZodidAzodadevIntroPrefab.prefab";

class ArtZodidAzodadevDetailPrefab final : public Gen::ZodidAzodadevDetailPrefab {
public:
    void SetProgress(const Logic::Object& value) override;
};

}  // namespace ArtZodidAzodadev::Art

namespace ZurActivityZodidAzodadev {

class IShowProgressPopupLogicScript : public virtual Zur::IZurLogicScript<> {};

// The intro line: how many won levels are still needed, or that the event is on.
std::string GetIntro(std::int32_t current, std::int32_t target);

class ZodidAzodadevShowProgressPopupLogic final : public engine::Behaviour,
                                                  public IShowProgressPopupLogicScript {
public:
    static constexpr const char* ComponentName = "ZodidAzodadevShowProgressPopupLogic";
    std::string View = "Packages/art.props.carnival/Assets/Art/ArtZodidAzodadevDetailPrefab.prefab";

    // `data`: true when the player tapped the icon.
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    engine::Routine OnOpen();
    engine::Routine OpenIntroPrefab();
    void OnClickPlay();

    // The logic, its views and the reward popup's logic for view assets. Once.
    static void Register();

private:
    bool _isUserClick = false;
};

}  // namespace ZurActivityZodidAzodadev
