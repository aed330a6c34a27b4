/*
 * Keeps one process-wide banner loader in a function-local static, created on first use; while it
 * is empty, loading a banner yields null.
 */
#include "shop/iap_banner.h"

#include <utility>

namespace Corvane::Shop {

namespace {

IAPBannerView::Loader& LoaderSlot() {
    static IAPBannerView::Loader loader;
    return loader;
}

}  // namespace

IAPBannerView* IAPBannerView::LoadIAPBannerView(engine::GameObject* parent) {
    return LoaderSlot() ? LoaderSlot()(parent) : nullptr;
}

void IAPBannerView::SetLoader(Loader loader) {
    LoaderSlot() = std::move(loader);
}

}  // namespace Corvane::Shop
