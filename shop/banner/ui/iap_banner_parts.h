#pragma once
// The parts of a classic banner cell: the red discount badge, the chance bonus the host adds on
// purchase (lives, a booster, the extra slot) and the product's coins and items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Corvane::Shop {
class PurchaseProduct;
}
namespace Corvane::GamePlayer::Popup {
class BagSpringMoveIcon;
}
namespace ArtCurrency::View {
class ArtCurrencyView;
}

namespace Corvane::IAP::IAPBanner::SubComponents {

class RedCircleTag : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> numText;
    engine::Ref<engine::ui::Text> offText;
    // "10% OFF" shows 10 and OFF; a text without "%" is all number.
    void UpdateUi(const std::string& tagText);
};

class IAPBannerBonusLife : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lifeIcon;
    engine::Ref<engine::ui::Text> lifeNumText;
    void UpdateLife();
};

class IAPBannerBonusProp : public engine::Behaviour {
public:
    static constexpr std::int32_t ExtraSpaceType = 508;
    engine::Ref<engine::ui::Image> commonIcon;
    engine::Ref<engine::GameObject> extraSpaceIcon;
    engine::Ref<engine::ui::Text> propNumText;
    void UpdateDetails(std::int32_t type, std::int32_t num);
    static bool IsExtraSpace(std::int32_t type) { return type == ExtraSpaceType; }
    static std::string GetShopSprite(std::int32_t type);
};

class IAPBannerBonus : public engine::Behaviour {
public:
    engine::Ref<IAPBannerBonusLife> bonusLife;
    engine::Ref<IAPBannerBonusProp> bonusProp;
    engine::Ref<GamePlayer::Popup::BagSpringMoveIcon> bonusBagSpring;
    void SetBonus(std::int32_t type, std::int32_t num);
};

class IAPBannerProductAssets : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinNumText;
    std::vector<engine::Ref<ArtCurrency::View::ArtCurrencyView>> itemViews;
    void SetProductAssets(const Corvane::Shop::PurchaseProduct& product);
};

}  // namespace Corvane::IAP::IAPBanner::SubComponents
