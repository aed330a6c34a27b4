#pragma once
// Brings the home flow's offers into the running game, with the purchase road: the remove-ads
// and novice activities (rows 1 and 7 of the activity table), the remove-ads popup flow and
// view components, and the remove-ads facts the strategy script reads. Once per launch, before
// the activities are built.
namespace Corvane::Shop::Offers {

void InstallOffers();

}  // namespace Corvane::Shop::Offers
