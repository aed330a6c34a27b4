/*
 * Gives the view registry a name and a field binder for each home component, so that serialized
 * fields can be copied into a component. Two binders are written out here; the other components
 * are registered by the functions of their own modules.
 */
#include "home/tile_art/tile_art_components.h"

#include "engine/ui/view/component_registry.h"
#include "home/tab_bar/tab_manage_script.h"
#include "home/tile_art/art_activity_icon.h"
#include "home/tile_art/art_activity_icon_progress_anim.h"
#include "home/tile_art/art_lead_ui.h"
#include "home/tile_art/art_let_help.h"
#include "home/tile_art/art_tile_placeholder_outlet.h"

namespace ArtTile {

void RegisterTileArtComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    Corvane::Home::TabBar::RegisterHomeTabBarComponents();
    ArtActivityIcon::RegisterActivityIconComponents();
    ComponentRegistry::Register<ArtActivityIcon::ArtActivityIconProgressAnim>(
        "ArtActivityIconProgressAnim", [](engine::Component& c, const ComponentFields& f) {
            // Without a matching reference the component keeps the _progressView it has.
            if (auto* v = f.RefAs<ArtActivityIcon::ArtActivityIconProgressView>("_progressView"))
                dynamic_cast<ArtActivityIcon::ArtActivityIconProgressAnim&>(c)._progressView = v;
        });
    ComponentRegistry::Register<Outlet::ArtTilePlaceholderOutlet>(
        "ArtTilePlaceholderOutlet", [](engine::Component& c, const ComponentFields& f) {
            auto& o = dynamic_cast<Outlet::ArtTilePlaceholderOutlet&>(c);
            o.placeholderType = static_cast<Outlet::ArtTilePlaceholderType>(f.Int("placeholderType"));
            const auto size = f.Numbers("size");
            // Numbers [120, 80] give size {120, 80}; a list of another length leaves the outlet's
            // size as it was.
            if (size.size() == 2) o.size = {static_cast<float>(size[0]), static_cast<float>(size[1])};
        });
    ArtLeadUi::RegisterLeadUiComponents();
    ArtLetHelp::Art::RegisterArtLetHelp();
}

}  // namespace ArtTile
