#pragma once
// The widgets' components by name, so view assets can carry them.
namespace ArtCore {

void RegisterWidgetComponents();

}  // namespace ArtCore
