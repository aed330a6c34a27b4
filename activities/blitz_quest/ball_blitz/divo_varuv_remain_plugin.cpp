/*
 * Builds one retention item from the scheme's values and the main logic found under the bootstrap
 * object, then hands it over through the callback.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_remain_plugin.h"

#include <utility>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "launch/framework/bootstrap/bootstrap.h"

namespace ZurActivityDivoVaruv {

engine::Routine DivoVaruvRemainPlugin::Calculate(Zur::ZurDoneCallback, std::shared_ptr<Zur::IZurContext>,
                                                 ZurGameCalculateInterface::ContextPtr) {
    co_return;
}

engine::Routine DivoVaruvRemainPlugin::ArtRemainStepFirst(ArtRemain::ItemsCallback cb,
                                                          ArtRemain::OpenContextPtr) {
    if (!cb) co_return;
    const std::int32_t step = ZurActivityDivoVaruvInterface::Scheme().CurPvpRatioIndex.As();
    auto* logic = Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvMainLogic>(false);
    // Each refusal below still answers the callback, with an empty list. The null test on the
    // logic must stand before the joined-race check that uses it. With step 0 nothing is offered;
    // with step 1 the item is built.
    if (step < 1 || !logic || logic->CheckJoinedActivityFinished() ||
        !ZurActivityDivoVaruvInterface::Scheme().HasJoin.As()) {
        cb(nullptr, {});
        co_return;
    }
    ArtRemain::Item item;
    item.Type = DivoVaruvConst::CollectibleAssetId;
    item.Name = DivoVaruvConst::CollectibleNameTextId;
    item.ExtraInfoType = ArtRemain::Item::ExtraInfoTypeDivoVaruv;
    item.Info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    // The count carries the multiplier for this step, not a number of collectibles owned.
    item.Info->Count = RatioAt(step);
    cb(nullptr, std::vector<ArtRemain::Item>{std::move(item)});
}

}  // namespace ZurActivityDivoVaruv
