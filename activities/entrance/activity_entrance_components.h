#pragma once
// Registers the entrance's view components by name, for the home scene asset, and makes the
// running events' tile replacements the source of every new level info.
namespace Corvane::Activity::Entrance::Ui {

void RegisterActivityEntranceComponents();

}  // namespace Corvane::Activity::Entrance::Ui
