/*
 * Looks up, in one table, the function that makes a cell of a given type.
 */
#include "shop/shop_view/iap_cell_makers.h"

#include <map>
#include <utility>

namespace Corvane::IAP::Shop::Cell {

namespace {

std::map<int, IAPCellMakers::Maker>& Makers() {
    // Built on the first call, so makers can register during static initialisation.
    static std::map<int, IAPCellMakers::Maker> makers;
    return makers;
}

}  // namespace

void IAPCellMakers::Register(int cellType, Maker maker) {
    Makers()[cellType] = std::move(maker);
}

IAPBaseCell* IAPCellMakers::Make(int cellType, engine::GameObject& cellObject) {
    const auto found = Makers().find(cellType);
    // An empty std::function would throw when called, so it counts as no maker.
    return found == Makers().end() || !found->second ? nullptr : found->second(cellObject);
}

void IAPCellMakers::ResetForTests() {
    Makers().clear();
}

}  // namespace Corvane::IAP::Shop::Cell
