#pragma once
// The home page's components that the home scene asset names: "HomeView_HomeShow",
// "BottomViewType2_HomeShow", "PlayButtonViewType2_SmallTown", "StoryButtonView_HomeShow" and
// the level-entry controller "TileCorePlayController" (attached by name from the product
// settings). Again: the same registrations once more.
namespace Corvane::Home::View {

void RegisterHomeViewComponents();

}  // namespace Corvane::Home::View
