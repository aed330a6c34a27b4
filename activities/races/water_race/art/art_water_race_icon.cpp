/*
 * Fills the rank badge of the home entrance icon and registers the icon's class. Registration
 * binds the two badge nodes from the view asset, and UpdateUIRank writes to them, skipping one
 * that is missing.
 */
#include "activities/races/water_race/art/art_water_race_icon.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui_binding/views/art_view_subclass.h"

namespace ArtActivityWaterRace::Art {

void ArtWaterRaceIcon::UpdateUIRank(bool needShow, std::int32_t rank) {
    if (rankNode) rankNode->SetActive(needShow);
    if (rankText) rankText->SetText(needShow ? std::to_string(rank) : std::string());
}

void RegisterWaterRaceIcon() {
    // Registered as a subclass of the generic icon's view name, so just the two extra fields are
    // bound here. The dynamic_cast to a reference throws if the created view is of another class.
    ArtCore::RegisterViewSubclass<ArtWaterRaceIcon>(
        ArtWaterRaceIcon::ViewName, ArtTile::ArtActivityIcon::Gen::ActivityIconUIPrefab::ViewName,
        [](ArtCore::ArtPrefab& view, const engine::view::ComponentFields& fields) {
            auto& icon = dynamic_cast<ArtWaterRaceIcon&>(view);
            icon.rankNode = engine::Ref<engine::GameObject>(fields.RefObject("rankNode"));
            icon.rankText = fields.RefAs<engine::ui::Text>("rankText");
        });
}

}  // namespace ArtActivityWaterRace::Art
