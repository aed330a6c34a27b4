// The services of a view package: a view's app may carry its own asset and language services,
// which its views use in place of the global ones.
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

namespace {

std::shared_ptr<IArtApp> AppOf(engine::GameObject* gameObject) {
    IArtPrefab* view = gameObject ? IArtPrefab::Get(gameObject) : nullptr;
    return view ? view->App() : nullptr;
}

}  // namespace

std::shared_ptr<IArtAssetsService> IArtAssetsService::Get(const std::shared_ptr<IArtApp>& app) {
    if (app)
        if (auto service = app->GetService<IArtAssetsService>()) return service;
    return Instance();
}

std::shared_ptr<IArtAssetsService> IArtAssetsService::Get(engine::GameObject* gameObject) {
    return Get(AppOf(gameObject));
}

IArtLanguageService* IArtLanguageService::Get(const std::shared_ptr<IArtApp>& app) {
    if (app)
        if (auto service = app->GetService<IArtLanguageService>()) return service.get();
    return Instance();
}

IArtLanguageService* IArtLanguageService::Get(engine::GameObject* gameObject) {
    return Get(AppOf(gameObject));
}

}  // namespace ArtCore
