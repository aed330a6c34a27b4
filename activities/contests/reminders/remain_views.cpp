/*
 * Shows a reminder item in the second-step views: ShowItem and ShowLeftItem take a boxed Item and
 * hand its type and info to a currency view and, in some, its name's text to a label. The
 * overrides keep no state and go through shared helpers, which leave a widget as it was when it is
 * unset or the value holds no Item. RegisterRemainViews ties each generated base class to its
 * subclass here.
 */
#include "activities/contests/reminders/remain_views.h"

#include <string>

#include "engine/game_object.h"
#include "launch/language/language_manager.h"
#include "shop/retention/remain_types.h"
#include "ui_binding/views/i_art_language_service.h"

namespace {

using ArtRemain::Item;

std::string NameOf(engine::GameObject* object, std::int32_t name) {
    // A service that is found has the last word: when it lacks the id, its answer to the empty
    // default is shown and the language manager is not asked.
    if (auto* language = ArtCore::IArtLanguageService::Get(object)) return language->Get(name, "");
    return Basic::Language::LanguageManager::Instance().GetTextWithId(name, "");
}

void ShowCurrency(const engine::Ref<ArtCurrency::View::ArtCurrencyView>& view, const Logic::Object& value) {
    const auto* item = value.As<Item>();
    if (!view || !item) return;
    view->SetCurrencyType(item->Type);
    view->SetInfo(item->Info);
}

// Checked apart from ShowCurrency, so a missing currency widget does not keep the name from
// showing, nor the reverse. The object serves only to find the language service.
void ShowName(const engine::Ref<engine::ui::Text>& label, engine::GameObject* object,
              const Logic::Object& value) {
    const auto* item = value.As<Item>();
    if (label && item) label->SetText(NameOf(object, item->Name));
}

}  // namespace

namespace ArtActivityGoldenTreasure::Art {
void ArtActivityGoldenTreasureRemainPrefab::ShowItem(const Logic::Object& value) {
    ShowCurrency(itemCurrency, value);
}
void ArtActivityGoldenTreasureRemainPrefab::ShowLeftItem(const Logic::Object& value) {
    ShowCurrency(leftItemCurrency, value);
    ShowName(leftItemName, ViewObject(), value);
}
}  // namespace ArtActivityGoldenTreasure::Art

namespace ArtActivityBountyTreasure::Art {
void ArtActivityBountyTreasureRemainPrefab::ShowItem(const Logic::Object& value) {
    ShowCurrency(itemCurrency, value);
}
void ArtActivityBountyTreasureRemainPrefab::ShowLeftItem(const Logic::Object& value) {
    ShowCurrency(leftItemCurrency, value);
    ShowName(leftItemName, ViewObject(), value);
}
}  // namespace ArtActivityBountyTreasure::Art

namespace ArtActivityBalloonRise::Art {
// This view names its main item; the others put a name only beside their left item.
void ArtActivityBalloonRiseRemainPrefab::ShowItem(const Logic::Object& value) {
    ShowCurrency(itemCurrency, value);
    ShowName(itemName, ViewObject(), value);
}
}  // namespace ArtActivityBalloonRise::Art

namespace ArtActivityDuzeVezu::Art {
void ArtActivityDuzeVezuRemainPrefab::ShowItem(const Logic::Object& value) {
    ShowCurrency(itemCurrency, value);
}
void ArtActivityDuzeVezuRemainPrefab::ShowLeftItem(const Logic::Object& value) {
    ShowCurrency(leftItemCurrency, value);
    ShowName(leftItemName, ViewObject(), value);
}
}  // namespace ArtActivityDuzeVezu::Art

namespace Corvane::Activities::Contests {

// The static's initialiser runs on the first call alone, and C++ makes concurrent first callers
// wait for it, so repeated calls register nothing twice.
void RegisterRemainViews() {
    static const bool once = [] {
        ArtActivityGoldenTreasure::Gen::ActivityGoldenTreasureRemainPrefab::Register<
            ArtActivityGoldenTreasure::Art::ArtActivityGoldenTreasureRemainPrefab>();
        ArtActivityBountyTreasure::Gen::ActivityBountyTreasureRemainPrefab::Register<
            ArtActivityBountyTreasure::Art::ArtActivityBountyTreasureRemainPrefab>();
        ArtActivityBalloonRise::Gen::ActivityBalloonRiseRemainPrefab::Register<
            ArtActivityBalloonRise::Art::ArtActivityBalloonRiseRemainPrefab>();
        ArtActivityDuzeVezu::Gen::ActivityDuzeVezuRemainPrefab::Register<
            ArtActivityDuzeVezu::Art::ArtActivityDuzeVezuRemainPrefab>();
        return true;
    }();
    (void)once;
}

}  // namespace Corvane::Activities::Contests
