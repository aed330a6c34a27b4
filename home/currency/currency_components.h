#pragma once
// The currency views' component types for view assets, and the game's default currency view
// service: icon templates for coins, lives, stars, boosters, boxes and card packs in the style
// "NormalInfo", put on the bootstrap object when a view first asks for one.
#include <string>

namespace ArtCurrency::View {

// The shipped icon template.
inline const std::string CurrencyIconTemplatePath = "Packages/art.currency/Assets/Prefab/CurrencyIcon.view";
inline const std::string NormalInfoStyle = "NormalInfo";

void RegisterCurrencyComponents();
// Adds the default service under the bootstrap object when it holds none.
void InstallDefaultCurrencyViewServices();

}  // namespace ArtCurrency::View
