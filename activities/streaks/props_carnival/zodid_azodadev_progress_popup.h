#pragma once
// The props carnival's progress popup: the won levels still needed (or that the event is on), the
// rules on request and a play button; opened by the home icon and by the home popup flow. Its
// views are those of art_zodid_azodadev_views.
#include <cstdint>
#include <memory>
#include <string>

#include "activities/streaks/props_carnival/art_zodid_azodadev_views.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"
#include "ui_binding/views/art_open_context.h"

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
    // In the detail view's open context.
    engine::Routine OpenIntroPrefab(std::shared_ptr<ArtCore::ArtOpenContext> ctx);
    void OnClickPlay();

    // The logic, its views and the reward popup's logic for view assets. Once.
    static void Register();

private:
    bool _isUserClick = false;
};

}  // namespace ZurActivityZodidAzodadev
