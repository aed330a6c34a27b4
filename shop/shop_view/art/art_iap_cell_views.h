#pragma once
// The hand-written side of the "art.iap" cell views (their classes are generated from the view
// definitions under Packages/art.iap/Assets/Art): the corner tag, the extra-reward badge and the
// reward item write their record at "item" of their own data; the cells forward a record key to
// the tag and badge views inside them; the pass and weekend-deal cells show their decoration; the
// card-pack cell's info button opens the card bubble. Main thread only.
#include <optional>
#include <string>

#include "content/Catalog/Packages/art.iap/Assets/Art/iapactivity_story_cell_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapbanner_extra_reward_view_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapcard_holder_cell_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapcoin_cell_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapcoin_view_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapduze_vezu_cell_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapnormal_cell_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapreward_view_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iaptag_view_prefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/iapweekend_deal_cell_prefab_prefab.h"
#include "shop/shop_view/art/iap_records.h"

namespace ArtIAPCell::Art {

class ArtIAPTagViewPrefab : public Gen::IAPTagViewPrefab {
public:
    static constexpr const char* SetItemDataContext = "ArtIAPTagViewPrefab.SetItemData";
    void SetItemData(const std::optional<Def::IAPTagData>& tag);
};

class ArtIAPExtraRewardViewPrefab : public Gen::IAPBannerExtraRewardViewPrefab {
public:
    static constexpr const char* SetItemDataContext = "ArtIAPExtraRewardViewPrefab.SetItemData";
    // None (or no look) hides the badge's own object; otherwise shows it and writes the record.
    void SetItemData(const std::optional<Def::IAPExtraRewardData>& badge);
};

class ArtIAPRewardViewPrefab : public Gen::IAPRewardViewPrefab {
public:
    static constexpr const char* SetItemDataContext = "ArtIAPRewardViewPrefab.SetItemData";
    void SetItemData(const Def::IAPRewardData& item);
};

// Forwards the cell's tag and badge records to the tag and badge views under it.
void ForwardTag(engine::GameObject& cell, const Def::IAPTagData& tag);
void ForwardBadge(engine::GameObject& cell, const Def::IAPExtraRewardData& badge);

class ArtIAPNormalCellPrefab : public Gen::IAPNormalCellPrefab {
public:
    void SetItemData(const Def::IAPTagData& tag) override { ForwardTag(*GetGameObject(), tag); }
    void SetItemData(const Def::IAPExtraRewardData& badge) override { ForwardBadge(*GetGameObject(), badge); }
};

class ArtIAPDuzeVezuCellPrefab : public Gen::IAPDuzeVezuCellPrefab {
public:
    static constexpr const char* ShowTypeLeftBox = "LeftBox";
    static constexpr const char* ShowTypeRightBox = "RightBox";
    static constexpr const char* ShowTypeExtraReward = "ExtraReward";

    void SetItemData(const Def::IAPTagData& tag) override { ForwardTag(*GetGameObject(), tag); }
    void SetItemData(const Def::IAPExtraRewardData& badge) override { ForwardBadge(*GetGameObject(), badge); }
    void SetShowType(const std::string& word) override;
};

class ArtIAPWeekendDealCellPrefab : public Gen::IAPWeekendDealCellPrefab {
public:
    static constexpr const char* ShowTypePopcorn = "Popcorn";
    static constexpr const char* ShowTypeExtraReward = "ExtraReward";

    void SetItemData(const Def::IAPTagData& tag) override { ForwardTag(*GetGameObject(), tag); }
    void SetItemData(const Def::IAPExtraRewardData& badge) override { ForwardBadge(*GetGameObject(), badge); }
    void SetShowType(const std::string& word) override;
};

class ArtIAPActivityStoryCellPrefab : public Gen::IAPActivityStoryCellPrefab {
public:
    void SetItemData(const Def::IAPTagData& tag) override { ForwardTag(*GetGameObject(), tag); }
};

class ArtIAPCardHolderCellPrefab : public Gen::IAPCardHolderCellPrefab {
public:
    void InitCardData(const Def::IAPCardHolderData&) {}
    // The info button: the card bubble beside this cell with the record's count and book level.
    void OnClickIntro();

protected:
    void Awake() override;
};

// Registers the package's views: each generated class with its hand-written subclass.
void RegisterArtIAPCellViews();

}  // namespace ArtIAPCell::Art
