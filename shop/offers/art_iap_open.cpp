/*
 * Opens three popup views by handing a fixed address, the caller's context and data, and the
 * callback to the shared prefab opener. Each opener is a routine that yields the opening as its
 * single step, so it ends after that step has run. The parameters are taken by value and moved
 * onward: they live in the routine's own frame, where a reference to a caller's local could dangle
 * once the routine is suspended.
 */
#include "shop/offers/art_iap_open.h"

#include <utility>

namespace ArtIAPCell::Art {

engine::Routine Open::IapAutoFlowPopup(std::shared_ptr<ArtCore::IArtOpenContext> context, Logic::Object data,
                                       ArtCore::OpenResult<Def::IIapAutoFlowUIPrefab> callback) {
    co_yield ArtCore::IArtPrefab::Open<Def::IIapAutoFlowUIPrefab>(std::move(context), AutoFlowAddress,
                                                                  std::move(data), std::move(callback));
}

engine::Routine Open::IapNovicePopup(std::shared_ptr<ArtCore::IArtOpenContext> context, Logic::Object data,
                                     ArtCore::OpenResult<Def::IIapNoviceUIPrefab> callback) {
    co_yield ArtCore::IArtPrefab::Open<Def::IIapNoviceUIPrefab>(std::move(context), NoviceAddress,
                                                                std::move(data), std::move(callback));
}

engine::Routine Open::IapOneFreePopup(std::shared_ptr<ArtCore::IArtOpenContext> context, Logic::Object data,
                                      ArtCore::OpenResult<Def::IIapOneFreeUIPrefab> callback) {
    co_yield ArtCore::IArtPrefab::Open<Def::IIapOneFreeUIPrefab>(std::move(context), OneFreeAddress,
                                                                 std::move(data), std::move(callback));
}

}  // namespace ArtIAPCell::Art
