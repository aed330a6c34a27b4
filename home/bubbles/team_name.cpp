/*
 * Fills a player's name view and connects the logo and name components to the fields of their view
 * assets. Each registered callback receives a new component with its asset fields and stores the
 * references it finds. SetTeamNameInfo skips references that are empty, so an asset may leave
 * parts out. A tap on the asset's button ends in the logo view's OnClick.
 */
#include "home/bubbles/team_name.h"

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/view/component_registry.h"

namespace ArtTile::Team {

namespace {

// Empty references in the list are passed over.
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (auto* go = object.Get()) go->SetActive(active);
}

// Collects the owning object of each component listed under the name. Null entries are dropped, so
// the result can be shorter than the asset's list.
std::vector<engine::Ref<engine::GameObject>> Objects(const engine::view::ComponentFields& f,
                                                     const char* name) {
    std::vector<engine::Ref<engine::GameObject>> list;
    for (auto* c : f.Refs(name))
        if (c) list.emplace_back(c->GetGameObject());
    return list;
}

}  // namespace

void TeamNameView::SetTeamNameInfo(const std::string& logoId, const std::string& name,
                                   const std::string& teamName, bool isVip) {
    // "12" binds logo 12. "0" also leaves the current logo in place, because LogoId ignores that
    // id.
    if (auto id = Logic::detail::ParseInt32(logoId))
        if (auto* logo = _teamLogoItemView.Get()) logo->LogoId(*id);
    if (teamNameTMP) teamNameTMP->SetText(teamName);
    for (const auto& label : NameText)
        if (auto* text = label.Get()) text->SetText(name);
    // Order matters for an object in several lists, since the last call wins: hide lists override
    // show lists, and the team lists override the VIP lists.
    SetAll(VipShowGameObject, isVip);
    SetAll(VipHideGameObject, !isVip);
    SetAll(TeamShowGameObject, !teamName.empty());
    SetAll(TeamHideGameObject, teamName.empty());
}

void RegisterTeamViewComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<TeamLogoItemView>(
        "TeamLogoItemView", [](engine::Component& c, const ComponentFields& f) {
            // A component of another class makes this cast throw std::bad_cast.
            auto& v = dynamic_cast<TeamLogoItemView&>(c);
            if (auto* i = f.RefAs<engine::ui::Image>("SpriteRenderer"))
                v.SpriteRenderer = engine::Ref<engine::ui::Image>(i);
            if (auto* i = f.RefAs<ArtCore::ArtImageView>("artImageView"))
                v._artImageView = engine::Ref<ArtCore::ArtImageView>(i);
            // The handler captures a reference that can be tested, so a click after the view is
            // gone does nothing.
            if (auto* button = f.RefAs<engine::ui::Button>("clickButton"))
                button->onClick.Add([self = engine::Ref<TeamLogoItemView>(&v)] {
                    if (self) self->OnClick();
                });
        });
    ComponentRegistry::Register<TeamNameView>("TeamNameView",
                                              [](engine::Component& c, const ComponentFields& f) {
                                                  auto& v = dynamic_cast<TeamNameView&>(c);
                                                  // Entries that are not text components are skipped.
                                                  for (auto* t : f.Refs("NameText"))
                                                      if (auto* text = dynamic_cast<engine::ui::Text*>(t))
                                                          v.NameText.emplace_back(text);
                                                  v.VipShowGameObject = Objects(f, "VipShowGameObject");
                                                  v.VipHideGameObject = Objects(f, "VipHideGameObject");
                                                  v.TeamShowGameObject = Objects(f, "TeamShowGameObject");
                                                  v.TeamHideGameObject = Objects(f, "TeamHideGameObject");
                                                  if (auto* t = f.RefAs<engine::ui::Text>("teamNameTMP"))
                                                      v.teamNameTMP = engine::Ref<engine::ui::Text>(t);
                                                  if (auto* l = f.RefAs<TeamLogoItemView>("teamLogoItemView"))
                                                      v._teamLogoItemView = engine::Ref<TeamLogoItemView>(l);
                                              });
}

}  // namespace ArtTile::Team
