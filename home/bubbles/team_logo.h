#pragma once
// ArtTile.Team logos: the record of one logo of the logo chooser, a chooser row of four, the
// view that draws a logo from the team sprite atlas and reports taps on it, and the atlas
// address of a logo id.
//
//   logoView->LogoId(12);   // draws "team_logo_gq12"
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "ui_kit/views/art_image_view.h"

namespace ArtTile::Team {

class TeamLogoItemData {
public:
    static constexpr const char* LogoNamePrefix = "team_logo_gq";

    TeamLogoItemData(int id, std::string logoName) : id(id), logoName(std::move(logoName)) {}

    int id = 0;
    std::string logoName;
    std::vector<core::Delegate<void(TeamLogoItemData&)>> OnItemClick;

    // Raises OnItemClick with this record.
    void OnClick();
};

// One row of four logos of the chooser grid.
struct ChooseTeamLogoItemData {
    ChooseTeamLogoItemData(std::shared_ptr<TeamLogoItemData> first, std::shared_ptr<TeamLogoItemData> second,
                           std::shared_ptr<TeamLogoItemData> third, std::shared_ptr<TeamLogoItemData> fourth)
        : First(std::move(first)),
          Second(std::move(second)),
          Third(std::move(third)),
          Fourth(std::move(fourth)) {}

    std::shared_ptr<TeamLogoItemData> First;
    std::shared_ptr<TeamLogoItemData> Second;
    std::shared_ptr<TeamLogoItemData> Third;
    std::shared_ptr<TeamLogoItemData> Fourth;
};

class TeamUtils {
public:
    // The logo's sprite inside the team sprite atlas.
    static std::string GetTeamLogoAddressablePath(int logoId);
};

class TeamLogoItemView : public engine::Behaviour {
public:
    // The logic data key the chooser watches.
    static constexpr const char* ChooseLogoIdKey = "chooseLogoId";
    static constexpr const char* OnClickContext = "TeamLogoItemView.OnClick";

    engine::Ref<engine::ui::Image> SpriteRenderer;
    // Found on this object when the view asset names none.
    engine::Ref<ArtCore::ArtImageView> _artImageView;

    // The bound record's id, or 0 without one.
    int LogoId() const { return _itemData ? _itemData->id : 0; }
    // 0 changes nothing; another id binds a new record for it.
    void LogoId(int id);
    void BindItemData(std::shared_ptr<TeamLogoItemData> itemData);
    const std::shared_ptr<TeamLogoItemData>& ItemData() const { return _itemData; }
    // Raises the record's OnItemClick, then, if the record is still bound, writes its id at
    // "chooseLogoId" of the nearest logic's data.
    void OnClick();

protected:
    void Awake() override;

private:
    ArtCore::ArtImageView* ImageView();

    std::shared_ptr<TeamLogoItemData> _itemData;
};

}  // namespace ArtTile::Team
