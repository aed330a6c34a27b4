/*
 * Lets view assets create the popup and its cover by name, each with a function that copies the
 * asset's fields into the new component.
 */
#include "ui_kit/views/art_popup_view.h"

#include "engine/ui/graphic.h"
#include "engine/ui/view/component_registry.h"

namespace ArtCore {

void RegisterArtPopupViews() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtPopupView>(
        "ArtPopupView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtPopupView&>(c);
            // The base's own fields are applied first; for the two below, the member's current
            // value is the fallback, so an absent field changes nothing.
            view.ApplyTemplateFields(f);
            view.disabledBeAutoDeactive = f.Bool("disabledBeAutoDeactive", view.disabledBeAutoDeactive);
            view.coverAlpha = static_cast<float>(f.Number("coverAlpha", view.coverAlpha));
        });
    ComponentRegistry::Register<ArtPopupCoverView>(
        "ArtPopupCoverView", [](engine::Component& c, const ComponentFields& f) {
            auto& cover = static_cast<ArtPopupCoverView&>(c);
            // Without a reference the member is left alone; a component that is no Graphic sets it
            // to null.
            if (auto* sprite = f.Ref("spriteRenderer"))
                cover.spriteRenderer = dynamic_cast<engine::ui::Graphic*>(sprite);
            cover.showFadeAlpha = static_cast<float>(f.Number("showFadeAlpha", cover.showFadeAlpha));
        });
}

}  // namespace ArtCore
