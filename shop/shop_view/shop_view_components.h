#pragma once
// Registers the shop's components for view assets: the popup, the list, its cells and the coin
// button. Called once by the common managers' launch step.
namespace Corvane::IAP::Shop {

void RegisterShopViewComponents();

}  // namespace Corvane::IAP::Shop
