/*
 * Teaches the component registry to fill a TeamSettingTopBtn from a view asset's fields and to
 * join its label's click to it.
 */
#include "teams/views/team_view_components.h"

#include "engine/ui/view/component_registry.h"
#include "teams/views/team_setting_top_btn.h"

namespace Teams {

void RegisterTeamViewComponents() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<TeamSettingTopBtn>(
        "TeamSettingTopBtn", [](engine::Component& c, const ComponentFields& f) {
            auto& button = static_cast<TeamSettingTopBtn&>(c);
            // The number is not checked here; KeyOf sends one outside 0 to 2 to the asset's key.
            button.btnType = static_cast<BtnType>(f.Int("btnType"));
            button.SpriteOnIndex = f.Int("SpriteOnIndex");
            button.SpriteOffIndex = f.Int("SpriteOffIndex");
            button.key = f.String("key");
            button.text = f.RefAs<ArtCore::ArtCommonButton>("text");
            if (!button.text) return;
            // The handler is kept by the common button, so it holds a Ref and tests it in case
            // this component is destroyed first.
            engine::Ref<TeamSettingTopBtn> self = &button;
            button.text->ClickEvent.Add([self] {
                if (self) self->OnBtnClick();
            });
        });
}

}  // namespace Teams
