/*
 * Stores a copy of a reward record in the view's data and switches the box and prop pictures on or
 * off by whether their paths are empty.
 */
#include "home/bubbles/reward_view.h"

#include "core/logic/object.h"
#include "engine/game_object.h"
#include "ui_kit/views/art_list_binding.h"

namespace ArtTile::ArtRewardView {

namespace Art {

namespace {

// A set path only activates the object, as the sprite is not assigned here. An empty path also
// clears the old sprite, so it is gone if the object is activated again.
void ShowPicture(const engine::Ref<engine::ui::Image>& picture, const std::string& path) {
    auto* image = picture.Get();
    if (!image) return;
    if (path.empty()) image->SetSprite(nullptr);
    image->GetGameObject()->SetActive(!path.empty());
}

}  // namespace

void ArtRewardViewPrefab::SetRewardData(const Def::RewardData* rewardData) {
    if (!rewardData) return;
    // Without data the record is not stored, yet the pictures below still switch.
    if (auto data = Data())
        Scheme().rewardData.Set(ArtCore::ArtListBinding::NewContext(SetRewardDataContext), *data,
                                Logic::Object::Make<Def::RewardData>(*rewardData));
    ShowPicture(boxSprite, rewardData->BoxPath);
    ShowPicture(propSprite, rewardData->PropPath);
}

}  // namespace Art

void RegisterRewardViewComponents() {
    Gen::RewardViewPrefab::Register<Art::ArtRewardViewPrefab>();
}

}  // namespace ArtTile::ArtRewardView

namespace ArtTile::ArtRewardView::Def {
LOGIC_REGISTER(RewardData);
}  // namespace ArtTile::ArtRewardView::Def
