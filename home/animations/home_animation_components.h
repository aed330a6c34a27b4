#pragma once
// The home collect, fly and icon animations' components as view assets name them.
namespace Corvane::Home::Animations {

void RegisterHomeAnimationComponents();

}  // namespace Corvane::Home::Animations
