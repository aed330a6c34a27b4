#pragma once
// The small components of this folder by name, so view assets can carry them.
namespace Infrastructure::Component {

void RegisterPoolComponents();

}  // namespace Infrastructure::Component
