#pragma once
// The marks of the quit-level retention popup that tell a hard or super hard level, shown each
// time the popup's view becomes active when "retain_hard_level_popup_style" is 1.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Corvane::TriplePlugin {

class HardLevelPluginQuitLevelRetainPopup : public engine::Behaviour {
public:
    static constexpr const char* RetainHardLevelPopupStyleKey = "retain_hard_level_popup_style";
    static constexpr std::int32_t QuitLevelTextId = 100108;
    static constexpr const char* QuitLevelText = "Quit Level?";

    engine::Ref<engine::GameObject> HardLevelGO;
    engine::Ref<engine::GameObject> SuperHardLevelGO;
    engine::Ref<engine::ui::Text> HardLevelText;
    engine::Ref<engine::ui::Text> SuperHardLevelText;

protected:
    void OnEnable() override;
};

}  // namespace Corvane::TriplePlugin
