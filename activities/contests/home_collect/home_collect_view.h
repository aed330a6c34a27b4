#pragma once
// The home screen's shared collect view as an event's collect plug-in holds it: made hidden under
// the plug-in's object, moved onto the event's icon while its items fly, and back again after.
// Main thread only.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}
namespace Corvane::Home::Animations {
class ArtActivityCollectNormalPrefab;
}

namespace Corvane::Activities::Contests {

// Makes the view at `address` under `owner`, hidden and showing `currencyId`. Null, with nothing
// left behind, when the asset holds no collect view; what the catalog throws is passed on.
Home::Animations::ArtActivityCollectNormalPrefab* LoadCollectView(const std::string& address,
                                                                  engine::GameObject* owner,
                                                                  std::int32_t currencyId);

// Shows or hides the view and puts it under `parent` at its origin, unscaled.
void PlaceCollectView(Home::Animations::ArtActivityCollectNormalPrefab& view, bool shown,
                      engine::GameObject* parent);

}  // namespace Corvane::Activities::Contests
