#pragma once
// The toolkit's components by name, so view assets can carry them.
namespace Infrastructure::Component {

void RegisterUiKitComponents();

}  // namespace Infrastructure::Component
