#pragma once
// TeamNameView: a player's name with the player's team: the team's logo and name, and the marks
// shown for a VIP player or not, and for a player with a team or without one.
//
//   nameView->SetTeamNameInfo("12", "Ann", "Blue Owls", false);
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/text.h"
#include "home/bubbles/team_logo.h"
#include "ui_kit/views/art_view.h"

namespace ArtTile::Team {

class TeamNameView : public ArtCore::ArtView {
public:
    std::vector<engine::Ref<engine::ui::Text>> NameText;
    std::vector<engine::Ref<engine::GameObject>> VipShowGameObject;
    std::vector<engine::Ref<engine::GameObject>> VipHideGameObject;
    std::vector<engine::Ref<engine::GameObject>> TeamShowGameObject;
    std::vector<engine::Ref<engine::GameObject>> TeamHideGameObject;
    engine::Ref<engine::ui::Text> teamNameTMP;
    engine::Ref<TeamLogoItemView> _teamLogoItemView;

    // A logo id that is not a whole number keeps the logo shown; an empty team name counts as
    // no team.
    void SetTeamNameInfo(const std::string& logoId, const std::string& name, const std::string& teamName,
                         bool isVip);
};

// The view components of the team logos and names, for view assets.
void RegisterTeamViewComponents();

}  // namespace ArtTile::Team
