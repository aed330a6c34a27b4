#pragma once
// The view package "art.activity.endless.riches": the endless riches popup (its countdown, its
// row of cards and the claim animation, filled from the keys "endTimeStamp", "Items",
// "standbyRichesItem" and "claimRichItem"; its close button and a tap on a card reported as
// "actionOnCloseBtnClick" and "actionOnItemClick" with the card's ItemData) and the entrance icon
// ArtEndlessRichesIcon, the home's common activity icon. Main thread only.
#include "content/Catalog/Packages/art.activity.endless.riches/Assets/Art/art_endless_riches_uiprefab_prefab.h"
#include "shop/offers/endless_riches/ui/art_endless_riches_views.h"

namespace ArtActivityEndlessRiches {

inline constexpr const char* PackageName = "art.activity.endless.riches";
inline constexpr const char* PopupAddress =
    "Packages/art.activity.endless.riches/Assets/Art/ArtEndlessRichesUIPrefab.view";
inline constexpr const char* IconAddress =
    "Packages/art.activity.endless.riches/Assets/Art/ArtEndlessRichesIcon.view";

namespace Art {

class ArtEndlessRichesUIPrefab final : public Gen::EndlessRichesUIPrefab {
public:
    // Writes the tapped card's item at "actionOnItemClick".
    void ClickItem(const Def::ItemDataPtr& item);

protected:
    void Awake() override;
};

}  // namespace Art

// The popup's classes and behaviours for the view assets. Once.
void RegisterArtActivityEndlessRiches();

}  // namespace ArtActivityEndlessRiches
