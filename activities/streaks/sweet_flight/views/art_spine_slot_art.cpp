/*
 * Binds sprites to components as their asset fields are read, and swaps them into slots of a
 * skeleton. Reading the fields adds each entry without art and asks for its sprite, which may
 * arrive later and is then only stored in the entry. Drawing is a separate step:
 * UpdateSlotSpriteInfo hands the entries to SetSlotSprite, which skips those still without a
 * sprite and collects the others in one skin.
 */
#include "activities/streaks/sweet_flight/views/art_spine_slot_art.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/view/component_registry.h"

namespace ArtDivozAdudoz::Art {

namespace {

using engine::view::ComponentFields;

// An "atlas/sprite" name binds when its atlas is loaded, which may be later; an empty or unknown
// name leaves the entry without art, so it changes nothing.
template <class Owner, class Set>
void BindSprite(const std::string& name, Owner* owner, Set set) {
    if (name.empty()) return;
    // The callback may run after the owner is gone, so it keeps a Ref and asks it again instead of
    // holding the raw pointer.
    engine::Ref<Owner> live(owner);
    engine::ui::SpriteAtlasManager::RequestSprite(name,
                                                  [live, set](std::shared_ptr<engine::ui::Sprite> sprite) {
                                                      if (Owner* o = live.Get()) set(*o, std::move(sprite));
                                                  });
}

}  // namespace

void ArtSpineSpineSlotModify::Start() {
    if (ModifyOnStart) UpdateSlotSpriteInfo();
}

void ArtSpineSpineSlotModify::UpdateSlotSpriteInfo() {
    if (SlotSpriteChangeInfos.empty() || !GetGameObject()->ActiveInHierarchy()) return;
    for (const auto& info : SlotSpriteChangeInfos) SetSlotSprite(info);
}

void ArtSpineSpineSlotModify::SetSlotSprite(const SlotSpriteChangeInfo& info) {
    if (!info.sprite || info.slotName.empty() || info.slotKey.empty()) return;
    auto* skeleton = GetGameObject()->GetComponent<engine::fx::SkeletonAnimation>();
    const auto& data = skeleton ? skeleton->SkeletonData() : nullptr;
    if (!data) return;
    const auto templates = data->FindSkin(templateAttachmentsSkin);
    const int slot = data->FindSlot(info.slotName);
    // A negative slot means the name was not found, so it is tested before it is used as an index.
    const auto attachment = templates && slot >= 0 ? templates->GetAttachment(slot, info.slotKey) : nullptr;
    if (!attachment) return;
    // One skin is kept across calls, so slots add up: after entries for slots A and B it holds
    // both, and a later sprite for A leaves B in place.
    if (!customSkin_) customSkin_ = std::make_shared<engine::fx::SkeletonSkin>("custom skin");
    // The sprite goes into a copy, which leaves the template as it was for the next change, and
    // under the same slot and key, so a lookup by that key finds the new art.
    customSkin_->SetAttachment(slot, info.slotKey, attachment->RemappedCopy(info.sprite, false));
    // The skin is set first, because the return to the setup pose picks the slots' attachments
    // through it; the update by 0 then applies the pose without moving time on.
    skeleton->SetSkin(customSkin_);
    skeleton->SetSlotsToSetupPose();
    skeleton->UpdateBy(0);
}

std::shared_ptr<const engine::ui::Sprite> ArtSweetSpineChangeView::GetCurrencyIdSprite(
    std::int32_t currencyId) const {
    // The first match ends the search even when its sprite has not arrived, so null can also mean
    // "not loaded yet".
    for (const auto& asset : SpriteAssets)
        if (asset.currencyId == currencyId) return asset.Sprite;
    return nullptr;
}

void RegisterSpineSlotArt() {
    engine::view::ComponentRegistry::Register<ArtSpineSpineSlotModify>(
        "ArtSpineSpineSlotModify", [](engine::Component& c, const ComponentFields& f) {
            auto& modify = static_cast<ArtSpineSpineSlotModify&>(c);
            if (f.Has("templateAttachmentsSkin"))
                modify.templateAttachmentsSkin = f.String("templateAttachmentsSkin");
            modify.ModifyOnStart = f.Bool("ModifyOnStart", modify.ModifyOnStart);
            for (const auto& info : f.Items("SlotSpriteChangeInfos")) {
                // The lambda keeps the position, not a pointer, because later push_backs may move
                // the entries in memory.
                const std::size_t at = modify.SlotSpriteChangeInfos.size();
                modify.SlotSpriteChangeInfos.push_back(
                    {nullptr, info.String("slotName"), info.String("slotKey")});
                BindSprite(info.String("sprite"), &modify, [at](ArtSpineSpineSlotModify& m, auto sprite) {
                    // The list is public and may have shrunk before the sprite arrives.
                    if (at < m.SlotSpriteChangeInfos.size())
                        m.SlotSpriteChangeInfos[at].sprite = std::move(sprite);
                });
            }
        });
    engine::view::ComponentRegistry::Register<ArtSweetSpineChangeView>(
        "ArtSweetSpineChangeView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtSweetSpineChangeView&>(c);
            for (const auto& asset : f.Items("SpriteAssets")) {
                const std::size_t at = view.SpriteAssets.size();
                view.SpriteAssets.push_back({asset.Int("currencyId"), nullptr});
                BindSprite(asset.String("sprite"), &view, [at](ArtSweetSpineChangeView& v, auto sprite) {
                    if (at < v.SpriteAssets.size()) v.SpriteAssets[at].Sprite = std::move(sprite);
                });
            }
        });
}

}  // namespace ArtDivozAdudoz::Art
