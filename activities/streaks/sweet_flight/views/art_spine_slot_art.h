#pragma once
// A step's reward art drawn inside its flower's skeleton: the change view names the art of each
// reward kind, and the slot modify puts a sprite into a slot of the skeleton, as a copy of the
// slot's template attachment in a skin of its own. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine::ui {
class Sprite;
}
namespace engine::fx {
class SkeletonSkin;
}

namespace ArtDivozAdudoz::Art {

struct SlotSpriteChangeInfo {
    std::shared_ptr<const engine::ui::Sprite> sprite;
    std::string slotName;
    std::string slotKey;
};

// Sits on the skeleton's object.
class ArtSpineSpineSlotModify final : public engine::Behaviour {
public:
    // The skin of the skeleton data whose attachments are the templates.
    std::string templateAttachmentsSkin = "default";
    bool ModifyOnStart = false;
    std::vector<SlotSpriteChangeInfo> SlotSpriteChangeInfos;

    // Every entry in order; nothing while the object is not shown.
    void UpdateSlotSpriteInfo();
    // Nothing without a sprite, a slot name and key, a skeleton, or a template attachment there.
    void SetSlotSprite(const SlotSpriteChangeInfo& info);

    // Null until the first sprite is put in.
    const std::shared_ptr<engine::fx::SkeletonSkin>& CustomSkin() const { return customSkin_; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::fx::SkeletonSkin> customSkin_;
};

struct ArtSweetRewardSpriteAsset {
    std::int32_t currencyId = 0;
    std::shared_ptr<const engine::ui::Sprite> Sprite;
};

class ArtSweetSpineChangeView final : public engine::Behaviour {
public:
    std::vector<ArtSweetRewardSpriteAsset> SpriteAssets;

    // The art of the first entry for the id; null when there is none.
    std::shared_ptr<const engine::ui::Sprite> GetCurrencyIdSprite(std::int32_t currencyId) const;
};

// The components by the names the main view asset uses. Once.
void RegisterSpineSlotArt();

}  // namespace ArtDivozAdudoz::Art
