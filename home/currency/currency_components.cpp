/*
 * Turns the fields of view assets into currency components and fills a default icon service from a
 * built-in table. RegisterCurrencyComponents gives the component registry one field reader per
 * type, then hands InstallDefaultCurrencyViewServices to the service interface as a callback and
 * starts that interface. When the callback runs, it resolves a sprite address for each table row
 * and appends a manifest to the new service. A service read from a view asset fills the same
 * _manifests list, but takes its icon addresses as written.
 */
#include "home/currency/currency_components.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/currency/art_currency_manifest.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/art_currency_view_service.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/loading/load_asset_path.h"
#include "state/store/asset_enum.h"

namespace ArtCurrency::View {

namespace {

using Corvane::ServerData::Actions::AssetEnum;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;

// Null references are skipped, so the result can be shorter than the field's list and its indexes
// need not match the asset's.
std::vector<engine::Ref<engine::GameObject>> Objects(const ComponentFields& f, const char* name) {
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (auto* component : f.Refs(name))
        if (component) objects.emplace_back(component->GetGameObject());
    return objects;
}

// The sprite takes three forms, told apart at install time: empty, a bare name that gets the
// common atlas in front, or a name with a slash that is used as it stands. Both texts are plain
// pointers, so they must point at text that lives as long as the table, such as string literals.
struct Icon {
    AssetEnum id;
    const char* desc;
    const char* sprite;  // empty: the asset table's main picture
};

// The assets the game shows; ids without a picture of their own borrow a close one.
const std::vector<Icon>& Icons() {
    // Built on the first call and never deleted, so the returned reference stays valid even while
    // other static objects are destroyed at exit.
    static const auto* icons = new std::vector<Icon>{
        {AssetEnum::coin, "coin", ""},
        {AssetEnum::life, "life", Corvane::Assets::LoadAssetPath::RewardLifeSprite},
        {AssetEnum::free_life, "free life", Corvane::Assets::LoadAssetPath::RewardLifeSprite},
        {AssetEnum::unlimited_life, "unlimited life", ""},
        {AssetEnum::star, "star", Corvane::Assets::LoadAssetPath::CardBlueStarSprite},
        {AssetEnum::undo, "undo", ""},
        {AssetEnum::new_undo, "undo", ""},
        {AssetEnum::magneto, "magnet", ""},
        {AssetEnum::new_magnet, "magnet", ""},
        {AssetEnum::spring, "spring", ""},
        {AssetEnum::propeller, "crane", ""},
        {AssetEnum::new_crane, "crane", ""},
        {AssetEnum::extra_space, "extra space", ""},
        {AssetEnum::unlimited_extra_space, "extra space", ""},
        {AssetEnum::shuffle, "shuffle", ""},
        {AssetEnum::new_shuffle, "shuffle", ""},
        {AssetEnum::props_carvinal, "booster buff", ""},
        {AssetEnum::extra_space_booster, "extra space booster", ""},
        {AssetEnum::unlimited_extra_space_booster, "extra space booster", ""},
        {AssetEnum::magic_hat, "magic hat", ""},
        {AssetEnum::unlimited_magic_hat, "magic hat", ""},
        {AssetEnum::super_magneto, "super magnet", ""},
        {AssetEnum::unlimited_super_magneto, "super magnet", ""},
        {AssetEnum::double_buff, "double buff", ""},
        {AssetEnum::treasure_box, "treasure box", ""},
        {AssetEnum::story_box, "story box", ""},
        {AssetEnum::card_blue_star, "card star", ""},
        {AssetEnum::low_card_pack, "card pack", ""},
        {AssetEnum::mid_card_pack, "card pack", ""},
        {AssetEnum::high_card_pack, "card pack", ""},
        // The lava race's step, shown by its quit-level item.
        {static_cast<AssetEnum>(400012), "lava quest", "lava_quest_currency"},
        // The ball blitz ball, shown by its fly-in and its quit-level item.
        {static_cast<AssetEnum>(400016), "ball blitz", "ball_blitz_currency"},
        // The contest and streak events' items, shown by the quit-level reminders.
        {static_cast<AssetEnum>(400001), "key", "activity_key_currency"},
        {static_cast<AssetEnum>(400003), "flower", "flower_festival_currency"},
        {static_cast<AssetEnum>(400005), "cup", "golden_cup_currency"},
        {static_cast<AssetEnum>(400007), "golden tile", "golden_treasure_currency"},
        {static_cast<AssetEnum>(400013), "golden tile", "golden_treasure_currency"},
        {static_cast<AssetEnum>(400014), "sweet flight", "sweet_flight_currency"},
    };
    return *icons;
}

// The pictures are sprites of the image package's common atlas, which loads on first use.
constexpr const char* kCommonAtlas = "Asset_AddressableResources_SpriteAtlas_Common";

}  // namespace

void InstallDefaultCurrencyViewServices() {
    // The check does not look at the style: one service of any style under the bootstrap object is
    // enough to keep the defaults out.
    if (!Corvane::Assets::Bootstrap::GetComponentsInChildren<ArtCurrencyViewService>(true).empty()) return;
    // The object's name matters, because a service is looked up by it: a view asking for the style
    // "NormalInfo" finds the service on the object of that name.
    auto* object = engine::GameObject::Create(NormalInfoStyle, Corvane::Assets::Bootstrap::RootObject());
    auto* service = object->AddComponent<ArtCurrencyViewService>();
    // One template serves the whole table; the manifests differ only in id, description and
    // sprite.
    const auto make = ArtCore::ObjectTemplate::FromCatalog(CurrencyIconTemplatePath);
    for (const Icon& icon : Icons()) {
        std::string sprite = icon.sprite;
        // The lookup may come back empty too. The manifest is still added then, with an empty
        // sprite.
        if (sprite.empty()) sprite = Corvane::Assets::LoadAssetPath::GetAssetMainSpriteName(icon.id);
        // For example, "lava_quest_currency" becomes
        // "Asset_AddressableResources_SpriteAtlas_Common/lava_quest_currency". An empty name is
        // left alone, since the atlas prefix by itself would name no picture.
        if (!sprite.empty() && sprite.find('/') == std::string::npos)
            sprite = std::string(kCommonAtlas) + "/" + sprite;
        service->_manifests.push_back({static_cast<std::int32_t>(icon.id), icon.desc, sprite, make});
    }
}

void RegisterCurrencyComponents() {
    ComponentRegistry::Register<ArtCurrencyManifest>("ArtCurrencyManifest",
                                                     [](engine::Component& c, const ComponentFields& f) {
                                                         // The cast is unchecked, so each reader must be
                                                         // registered under the same type that it casts to.
                                                         auto& m = static_cast<ArtCurrencyManifest&>(c);
                                                         // The current value is passed as the default, so a
                                                         // field the asset leaves out keeps what the
                                                         // component already has.
                                                         m.id = f.Int("id", m.id);
                                                         m.desc = f.String("desc", m.desc);
                                                         // These references and the two lists below are
                                                         // assigned outright, with no current value to fall
                                                         // back on, unlike the id and description above.
                                                         m.icon = f.RefAs<engine::ui::Image>("icon");
                                                         m.countText = f.RefAs<engine::ui::Text>("countText");
                                                         m.normals = Objects(f, "normals");
                                                         m.masks = Objects(f, "masks");
                                                     });
    ComponentRegistry::Register<ArtCurrencyView>(
        "ArtCurrencyView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = static_cast<ArtCurrencyView&>(c);
            v.currencyType = f.Int("currencyType", v.currencyType);
            v.currencyViewScale = engine::view::Float(f, "currencyViewScale", v.currencyViewScale);
            v.isMask = f.Bool("isMask", v.isMask);
            v.currencyViewType = f.String("currencyViewType", v.currencyViewType);
            // Assigned only when the reference resolves, so an asset without one does not clear a
            // service the view already has.
            if (auto* fixed = f.RefAs<ArtCurrencyViewService>("viewService")) v.viewService = fixed;
        });
    ComponentRegistry::Register<ArtCurrencyViewService>(
        "ArtCurrencyViewService", [](engine::Component& c, const ComponentFields& f) {
            auto& s = static_cast<ArtCurrencyViewService&>(c);
            // Entries are appended, not replaced: reading the same fields twice into one service
            // would list each manifest twice.
            for (const auto& item : f.Items("manifests")) {
                const std::string path = item.String("template", CurrencyIconTemplatePath);
                // The icon is passed on as written, without the main-picture lookup or the atlas
                // prefix that the built-in table gets.
                s._manifests.push_back({item.Int("id"), item.String("desc"), item.String("icon"),
                                        ArtCore::ObjectTemplate::FromCatalog(path)});
            }
        });
    // Set before EnsureStarted, so the callback is in place before anything started there can ask
    // for a service. Only the function's address is passed; no service is created on this line.
    IArtCurrencyViewService::SetDefaultServices(&InstallDefaultCurrencyViewServices);
    IArtCurrencyViewService::EnsureStarted();
}

}  // namespace ArtCurrency::View
