/*
 * Turns a logo id into an atlas address for the image view, and a tap into listener calls followed
 * by a write to the logic data. The bound record links the two: binding stores it and a tap reads
 * its id.
 */
#include "home/bubbles/team_logo.h"

#include <utility>

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtTile::Team {

void TeamLogoItemData::OnClick() {
    // A listener may add or remove listeners while the list runs.
    const auto listeners = OnItemClick;
    for (const auto& listener : listeners)
        if (listener) listener(*this);
}

// Id 12 gives an address ending in "TeamImage.spriteatlas#team_logo_gq12".
std::string TeamUtils::GetTeamLogoAddressablePath(int logoId) {
    std::string path = "Packages/art.team/Assets/UI/Addressable/SpriteAtlas/TeamImage.spriteatlas#";
    path += TeamLogoItemData::LogoNamePrefix;
    path += std::to_string(logoId);
    return path;
}

void TeamLogoItemView::Awake() {
    ImageView();
}

// Caches the component once found; a failed lookup is not remembered, so the next call searches
// again.
ArtCore::ArtImageView* TeamLogoItemView::ImageView() {
    if (!_artImageView)
        _artImageView = engine::Ref<ArtCore::ArtImageView>(GetComponent<ArtCore::ArtImageView>());
    return _artImageView.Get();
}

void TeamLogoItemView::LogoId(int id) {
    if (id == 0) return;
    std::string name = TeamLogoItemData::LogoNamePrefix;
    name += std::to_string(id);
    BindItemData(std::make_shared<TeamLogoItemData>(id, std::move(name)));
}

void TeamLogoItemView::BindItemData(std::shared_ptr<TeamLogoItemData> itemData) {
    if (!itemData) return;
    _itemData = std::move(itemData);
    if (auto* image = ImageView()) image->SetSrc(TeamUtils::GetTeamLogoAddressablePath(_itemData->id));
}

void TeamLogoItemView::OnClick() {
    // This copy keeps the record alive if a listener binds another one.
    auto data = _itemData;
    if (!data) return;
    // A listener may destroy this view, so the reference is tested before any member is read
    // again.
    engine::Ref<TeamLogoItemView> self(this);
    data->OnClick();
    if (!self || _itemData != data) return;
    if (auto tree = Logic::Ui::UiLogic::GetData(GetGameObject()))
        tree->SetAndChange(ArtCore::ArtListBinding::NewContext(OnClickContext),
                           Logic::Data::KeyPath{ChooseLogoIdKey}, Logic::Object(data->id));
}

}  // namespace ArtTile::Team
