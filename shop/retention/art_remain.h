#pragma once
// The package "art.remain": the card of the outlet's first step, showing the items a player is
// about to lose, in a one-item and a two-item layout. The view classes are generated from
// Packages/art.remain/Assets/Prefab/ArtContentOnePrefab.view and ArtContentTwoPrefab.view.
#include <optional>
#include <string>
#include <vector>

#include "content/Catalog/Packages/art.remain/Assets/Prefab/art_content_one_prefab_prefab.h"
#include "content/Catalog/Packages/art.remain/Assets/Prefab/art_content_two_prefab_prefab.h"
#include "engine/routine.h"
#include "shop/retention/art_remain_app.h"
#include "shop/retention/remain_types.h"

namespace ArtRemain {

inline constexpr const char* ContentOneAddress = "Packages/art.remain/Assets/Prefab/ArtContentOnePrefab.view";
inline constexpr const char* ContentTwoAddress = "Packages/art.remain/Assets/Prefab/ArtContentTwoPrefab.view";

namespace Art {

// Draws an item's icon, numbers and localised name.
class ArtContentOnePrefab : public Gen::ContentOnePrefab {
public:
    // Called by the card's builder once it has set "item".
    void ShowItem(const ArtRemain::Item& item);
};

// Two items; their names share one line, joined by a comma in item order.
class ArtContentTwoPrefab : public Gen::ContentTwoPrefab {
public:
    // Called by the card's builder once it has set "firstItem" and "secondItem".
    void ShowItems(const ArtRemain::Item& first, const ArtRemain::Item& second);
};

}  // namespace Art

// An open context on a new context of that name (the boot's, else a plain one).
OpenContextPtr NewOpenContext(const std::string& name);

// "{Progress}/{MaxProgress}" for a ViziReruv item, "x{Count}" for a DivoVaruv one, else "".
std::string ExtraInfoText(const std::optional<std::string>& extraInfoType,
                          const ArtCurrency::Def::CurrencyInfoPtr& info);

// Opens the card for `items` (one layout for one item, the other for two or more, of which the
// first two are shown) and calls `cb` once: the view, or the open's error ("none remainResult"
// for no item).
engine::Routine BuildRemainCard(ViewCallback cb, OpenContextPtr ctx, std::vector<Item> items);

void RegisterRemainViewComponents();

}  // namespace ArtRemain
