/*
 * Loads a sprite and enters it as the override picture of an asset id in the currency view
 * services. Register starts the LoadSprite routine, whose result callback calls Apply on success.
 * Icons read the override when they are made, so those already shown keep their picture.
 */
#include "home/currency/currency_ab_manager.h"

#include <exception>
#include <utility>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/platform/coroutine_util.h"
#include "home/currency/art_currency_view_service.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCurrency::View {

namespace {

// A boot instance supplies the context when there is one; otherwise a plain one with a new id is
// made.
std::shared_ptr<Logic::Pb::IContext> NamedContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        return std::shared_ptr<Logic::Pb::IContext>(boot->NewContext(name));
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

}  // namespace

void CurrencyAbManager::Register(const std::string& assetId, const std::string& spritePath) {
    QxFramework::CoroutineUtil::StartCoroutine(LoadSprite(assetId, spritePath));
}

void CurrencyAbManager::Apply(const std::string& assetId, std::shared_ptr<engine::ui::Sprite> sprite) {
    if (!sprite) return;
    // The services present now share the one sprite; a service added later does not get it.
    for (auto* service : IArtCurrencyViewService::All()) service->CurrencyDic()[assetId] = sprite;
}

// Both strings are taken by value, because the routine may outlive the references given to
// Register.
engine::Routine CurrencyAbManager::LoadSprite(std::string assetId, std::string spritePath) {
    auto service = ArtCore::IArtAssetsService::Instance();
    if (!service) co_return;
    ArtCore::IArtAssetsService::Result<engine::ui::Sprite> onResult =
        [assetId](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr error) {
            // A missing sprite keeps the default icon.
            if (sprite && !error) Apply(assetId, std::move(sprite));
        };
    auto loading = service->Get<engine::ui::Sprite>(NamedContext(LoadContextName), spritePath,
                                                    std::move(onResult), nullptr);
    co_yield std::move(loading);
}

}  // namespace ArtCurrency::View
