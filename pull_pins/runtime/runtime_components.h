#pragma once
// The level runtime's behaviours by their class names, so levels are composed in view assets.
// Fields are named as the members; references are {"ref": id}; enumerations take their value
// names; templates are catalog paths. Called at start-up, after any reset of the registry.
namespace ArtPullPins::Raw {

void RegisterPullPinsRuntimeComponents();

}  // namespace ArtPullPins::Raw
