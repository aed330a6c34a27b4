/*
 * Creates the collect view from the catalog and later moves it between parents, acting on the
 * view's own game object, so that active state, parent and local transform change together.
 */
#include "activities/contests/home_collect/home_collect_view.h"

#include "engine/game_object.h"
#include "home/animations/art_activity_collect.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Activities::Contests {

using Home::Animations::ArtActivityCollectNormalPrefab;

ArtActivityCollectNormalPrefab* LoadCollectView(const std::string& address, engine::GameObject* owner,
                                                std::int32_t currencyId) {
    engine::GameObject* made = ArtCore::ObjectTemplate::InstantiateFromCatalog(address, owner);
    auto* view = made ? made->GetComponent<ArtActivityCollectNormalPrefab>() : nullptr;
    if (!view) {
        // The caller gets only null and so has no handle to an object that lacks the component; it
        // is removed here.
        if (made) engine::Object::Destroy(made);
        return nullptr;
    }
    view->SetCurrencyType(currencyId);
    made->SetActive(false);
    return view;
}

void PlaceCollectView(ArtActivityCollectNormalPrefab& view, bool shown, engine::GameObject* parent) {
    engine::GameObject* object = view.GetGameObject();
    object->SetActive(shown);
    object->SetParent(parent);
    auto* transform = object->GetTransform();
    // Set after the re-parenting, so that both values are relative to the new parent.
    transform->localPosition = {0, 0, 0};
    transform->localScale = {1, 1, 1};
}

}  // namespace Corvane::Activities::Contests
