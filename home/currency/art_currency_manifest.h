#pragma once
// The behaviour on an asset's icon template: which asset id it draws, its icon picture, and the
// objects shown outside or inside a mask. Overrides are drawn at the size of the default icon,
// 2.56 by 2.56 layout units, whatever their own size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace ArtCurrency::View {

class ArtCurrencyManifest : public engine::Behaviour {
public:
    static constexpr float IconUnits = 2.56f;

    std::int32_t id = 0;
    std::string desc;
    engine::Ref<engine::ui::Image> icon;
    std::vector<engine::Ref<engine::GameObject>> normals;
    std::vector<engine::Ref<engine::GameObject>> masks;
    // The count label of the template, filled from the view's "count".
    engine::Ref<engine::ui::Text> countText;

    void SetIconSprite(std::shared_ptr<engine::ui::Sprite> sprite);
    // The first child's uniform scale.
    void SetScale(float scale);
    // Shows every picture below only inside its mask, then SetMaskState.
    void SetMaskAll();
    // Activates the mask objects and deactivates the normal ones.
    void SetMaskState();
    // Themed icon: the theme system swaps the icon's picture under `key`.
    void SetThemeScript(const std::string& key);
};

}  // namespace ArtCurrency::View
