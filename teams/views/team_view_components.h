#pragma once
// The view asset components of the team screens ("TeamSettingTopBtn"), registered once at
// start-up before a view asset that holds one is instantiated.
namespace Teams {

void RegisterTeamViewComponents();

}  // namespace Teams
