#pragma once
// The home top bar's components as view assets name them: the bar, the heart, the counters and
// the coin and star fly-ins.
namespace Corvane::Home::View {

void RegisterHomeTopComponents();

}  // namespace Corvane::Home::View
