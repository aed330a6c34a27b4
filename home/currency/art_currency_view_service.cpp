/*
 * Finds the icon services on the bootstrap object and builds icon objects from their templates.
 * Get and All go through IsReady, which registers the time converter, looks for services and runs
 * the installer when there are none. GetCurrencyView then instantiates the matching template, or
 * makes a bare named object, and settles which picture the icon gets. The installer and the
 * started flag are shared by the whole process; the override sprites belong to each service.
 */
#include "home/currency/art_currency_view_service.h"

#include <exception>
#include <functional>
#include <utility>

#include "core/logic/value.h"
#include "engine/log.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/waits.h"
#include "home/currency/art_currency_manifest.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/data/data_format.h"

namespace ArtCurrency::View {

namespace {

struct Shared {
    bool started = false;
    std::function<void()> installer;
};

// Leaked on purpose: views may ask during exit.
Shared& TheShared() {
    static auto* shared = new Shared();
    return *shared;
}

// Searched anew on each call and not cached, so a service list from an earlier bootstrap object is
// not handed out.
std::vector<ArtCurrencyViewService*> Services() {
    return Corvane::Assets::Bootstrap::GetComponentsInChildren<ArtCurrencyViewService>(true);
}

}  // namespace

// Minutes left over after whole hours are written only when there are some: 59 gives "59min", 60
// gives "1h" and 135 gives "2h15m".
std::string FormatCurrencyTime(std::int64_t minutes) {
    if (minutes >= -59 && minutes <= 59) return std::to_string(minutes) + "min";
    const std::int64_t h = minutes / 60;
    const std::int64_t r = minutes % 60;
    std::string text = std::to_string(h);
    text += "h";
    if (r == 0) return text;
    text += std::to_string(r);
    text += "m";
    return text;
}

void IArtCurrencyViewService::EnsureStarted() {
    Shared& shared = TheShared();
    if (shared.started) return;
    shared.started = true;
    // A converter already registered under this name is kept.
    if (!Logic::Data::DataFormat::HasConverter(TimeConverterName))
        Logic::Data::DataFormat::AddConverter(
            TimeConverterName,
            [](const Logic::Object& value, const std::vector<std::string>&) -> Logic::Object {
                return FormatCurrencyTime(Logic::Value::LongValue(value));
            });
}

void IArtCurrencyViewService::SetDefaultServices(std::function<void()> installer) {
    TheShared().installer = std::move(installer);
}

bool IArtCurrencyViewService::IsReady() {
    EnsureStarted();
    // The bootstrap object is made again with each engine, so readiness is what it holds now.
    if (!Services().empty()) return true;
    // Runs on each check that finds no service, so an installer that adds none is called again by
    // the next check, which in WaitForReady means each frame.
    if (auto& installer = TheShared().installer) installer();
    return !Services().empty();
}

engine::Routine IArtCurrencyViewService::WaitForReady() {
    while (!IsReady()) co_yield engine::WaitForEndOfFrame();
}

std::vector<IArtCurrencyViewService*> IArtCurrencyViewService::All() {
    // Called for its side effect: the default services must be installed before the list is built.
    IsReady();
    std::vector<IArtCurrencyViewService*> all;
    for (auto* service : Services()) all.push_back(service);
    return all;
}

IArtCurrencyViewService* IArtCurrencyViewService::Get(const std::string& style) {
    const auto all = All();
    for (auto* service : all)
        if (service->GetCurrencyViewType() == style) return service;
    return all.empty() ? nullptr : all.front();
}

void IArtCurrencyViewService::ResetForTests() {
    TheShared().installer = nullptr;
}

std::string ArtCurrencyViewService::GetCurrencyViewType() const {
    auto* object = GetGameObject();
    return object ? object->Name() : std::string();
}

engine::GameObject* ArtCurrencyViewService::GetCurrencyView(std::int32_t currencyType,
                                                            engine::GameObject* parent) {
    const ArtCurrencyIconTemplate* found = nullptr;
    // The first entry with the id wins; later duplicates are not reached.
    for (const auto& entry : _manifests)
        if (entry.id == currencyType) {
            found = &entry;
            break;
        }
    engine::GameObject* object = nullptr;
    if (found) {
        try {
            object = found->make.Instantiate(parent);
        } catch (const std::exception& error) {
            // A broken template shows as an unknown asset.
            std::string message = "ArtCurrencyViewService: icon ";
            message += std::to_string(currencyType);
            message += ": ";
            message += error.what();
            engine::Debug::LogError(message);
        }
    }
    if (!object) {
        std::string name = "CurrencyType(";
        name += std::to_string(currencyType);
        name += ")";
        // An unknown id still gets an object, and this one carries no manifest, so ArtCurrencyView
        // skips scale and mask for it.
        return engine::GameObject::Create(std::move(name), parent);
    }
    object->GetTransform()->localPosition = {};
    object->SetActive(true);
    auto* manifest = object->GetComponentInChildren<ArtCurrencyManifest>(true);
    if (!manifest) return object;
    // The pointer found is set here, since an object can only come from a found template.
    manifest->id = found->id;
    if (manifest->desc.empty()) manifest->desc = found->desc;
    // Id 100 is looked up as "100"; an entry holding a null sprite counts as no override.
    const auto it = currencyDic_.find(std::to_string(manifest->id));
    const bool overridden = it != currencyDic_.end() && it->second;
    // An "atlas/sprite" picture arrives once its atlas has loaded (at once when it has); an
    // override's picture wins.
    if (!found->icon.empty() && manifest->icon && !overridden) {
        // The callback holds its own Ref and tests it, as the icon may be gone when the atlas
        // arrives.
        engine::Ref<engine::ui::Image> image = manifest->icon;
        engine::ui::SpriteAtlasManager::RequestSprite(found->icon,
                                                      [image](std::shared_ptr<engine::ui::Sprite> sprite) {
                                                          if (image && sprite)
                                                              image->SetSprite(std::move(sprite));
                                                      });
    }
    if (overridden) manifest->SetIconSprite(it->second);
    return object;
}

}  // namespace ArtCurrency::View
