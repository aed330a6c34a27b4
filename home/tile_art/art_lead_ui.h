#pragma once
// ArtLeadUi: the lead character on the level-pass celebration. The opener writes "isFirstWin"
// and "isShowTapToContinue", then "spineAppear" true (the character comes in and idles); writing
// "spineAppear" false sends it out, and once it is gone the view raises OnFlyCardItemEnd. The
// view classes are generated from Packages/art.lead.ui/Assets/Art/CelebrateByLeadItemPrefab.view.
#include "content/Catalog/Packages/art.lead.ui/Assets/Art/celebrate_by_lead_item_prefab_prefab.h"
#include "engine/ui/graphic.h"
#include "home/tile_art/art_lead_ui_parts.h"

namespace ArtLeadUi {

class ArtCelebrateByLeadItemPrefab : public Gen::CelebrateByLeadItemPrefab {
public:
    engine::ui::Color alphaColor{1, 1, 1, 0};

    // The scale that fits a layout height of `layoutY` for the standard 11.7: below it the view
    // shrinks by layoutY / 11.7, otherwise it stays at 1.
    static float ScaleFor(float layoutY);
    void AutoLayout();

protected:
    void Awake() override;
    void Start() override;
};

// The lead character's component types, by the names its view asset uses.
void RegisterLeadUiComponents();

}  // namespace ArtLeadUi
