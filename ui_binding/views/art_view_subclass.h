#pragma once
// A hand-written subclass of a generated view that adds targets of its own: its view asset names
// it under a name of its own and carries the base view's definition plus the extra fields, which
// `more` reads after the base view has taken its targets. The base view is looked up when an
// asset is applied, so the two registrations may come in either order.
//
//   RegisterViewSubclass<ArtWaterRaceIcon>("ArtWaterRaceIcon", "ActivityIconUI", readRankFields);
//
// Main thread only.
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "ui_binding/views/art_view.h"

namespace ArtCore {

void RegisterViewSubclass(const std::string& name, const std::string& baseName, ArtViewClasses::Make make,
                          ArtViewClasses::Apply more);

template <class T>
void RegisterViewSubclass(const std::string& name, const std::string& baseName, ArtViewClasses::Apply more) {
    RegisterViewSubclass(
        name, baseName, [](engine::GameObject& object) -> ArtPrefab* { return object.AddComponent<T>(); },
        std::move(more));
}

}  // namespace ArtCore
