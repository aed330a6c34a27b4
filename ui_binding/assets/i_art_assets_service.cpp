/*
 * Keeps the global service in a function-local static, null at first; setting it replaces the held
 * pointer, and readers get shared copies.
 */
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCore {
namespace {

std::shared_ptr<IArtAssetsService>& Global() {
    static std::shared_ptr<IArtAssetsService> service;
    return service;
}

}  // namespace

std::shared_ptr<IArtAssetsService> IArtAssetsService::Instance() {
    return Global();
}

void IArtAssetsService::Instance(std::shared_ptr<IArtAssetsService> service) {
    Global() = std::move(service);
}

}  // namespace ArtCore
