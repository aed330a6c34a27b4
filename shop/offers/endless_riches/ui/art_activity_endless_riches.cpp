/*
 * Passes a tap on a card in the offer list to the click action bound in the popup's data, with the
 * card as its argument.
 */
#include "shop/offers/endless_riches/ui/art_activity_endless_riches.h"

namespace ArtActivityEndlessRiches {

void Art::ArtEndlessRichesUIPrefab::Awake() {
    Gen::EndlessRichesUIPrefab::Awake();
    if (listView)
        listView->onItemClick =
            [self = engine::Ref<ArtEndlessRichesUIPrefab>(this)](const Def::ItemDataPtr& item) {
                // The list's handler may run after the prefab is gone, hence the checked
                // reference.
                if (self) self->ClickItem(item);
            };
}

void Art::ArtEndlessRichesUIPrefab::ClickItem(const Def::ItemDataPtr& item) {
    auto data = IsDestroyed() ? nullptr : Data();
    // Without bound data or a card the tap is dropped.
    if (!data || !item) return;
    actionOnItemClick.Set(ContextOr("actionOnItemClick"), *data, Logic::Object::Make<Def::ItemDataPtr>(item));
}

void RegisterArtActivityEndlessRiches() {
    Gen::EndlessRichesUIPrefab::Register<Art::ArtEndlessRichesUIPrefab>();
    View::RegisterEndlessRichesViewComponents();
}

}  // namespace ArtActivityEndlessRiches
