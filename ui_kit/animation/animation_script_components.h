#pragma once
// The animation-script components by name, so view assets can place steps, groups and their
// helpers with their settings. Called once at start-up with the other view components.
namespace Corvane::AnimationScript {

void RegisterAnimationScriptComponents();

}  // namespace Corvane::AnimationScript
