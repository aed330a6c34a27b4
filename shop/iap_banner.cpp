#include "shop/iap_banner.h"

#include <utility>

namespace Corvane::Shop {

namespace {

std::shared_ptr<IAPBannerManager>& ManagerSlot() {
    static std::shared_ptr<IAPBannerManager> manager;
    return manager;
}

IAPBannerView::Loader& LoaderSlot() {
    static IAPBannerView::Loader loader;
    return loader;
}

}  // namespace

IAPBannerManager& IAPBannerManager::Instance() {
    if (!ManagerSlot()) ManagerSlot() = std::make_shared<IAPBannerManagerStandIn>();
    return *ManagerSlot();
}

void IAPBannerManager::SetInstance(std::shared_ptr<IAPBannerManager> manager) {
    ManagerSlot() = std::move(manager);
}

IAPBannerView* IAPBannerView::LoadIAPBannerView(engine::GameObject* parent) {
    return LoaderSlot() ? LoaderSlot()(parent) : nullptr;
}

void IAPBannerView::SetLoader(Loader loader) {
    LoaderSlot() = std::move(loader);
}

}  // namespace Corvane::Shop
