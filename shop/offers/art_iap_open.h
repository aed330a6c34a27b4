#pragma once
// The openers of the three offer popups of "art.iap": each opens its view asset in the given
// context with the click mask on, under no parent, and answers the callback once, with the view
// or the error. Main thread only.
#include <memory>

#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_auto_flow_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_novice_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_one_free_uiprefab_prefab.h"
#include "core/logic/object.h"
#include "engine/routine.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtIAPCell::Art {

class Open {
public:
    static constexpr const char* AutoFlowAddress = "Packages/art.iap/Assets/Art/ArtIapAutoFlowUIPrefab.view";
    static constexpr const char* NoviceAddress = "Packages/art.iap/Assets/Art/ArtIapNoviceUIPrefab.view";
    static constexpr const char* OneFreeAddress = "Packages/art.iap/Assets/Art/ArtIapOneFreeUIPrefab.view";

    static engine::Routine IapAutoFlowPopup(std::shared_ptr<ArtCore::IArtOpenContext> context,
                                            Logic::Object data,
                                            ArtCore::OpenResult<Def::IIapAutoFlowUIPrefab> callback);
    static engine::Routine IapNovicePopup(std::shared_ptr<ArtCore::IArtOpenContext> context,
                                          Logic::Object data,
                                          ArtCore::OpenResult<Def::IIapNoviceUIPrefab> callback);
    static engine::Routine IapOneFreePopup(std::shared_ptr<ArtCore::IArtOpenContext> context,
                                           Logic::Object data,
                                           ArtCore::OpenResult<Def::IIapOneFreeUIPrefab> callback);
};

}  // namespace ArtIAPCell::Art
