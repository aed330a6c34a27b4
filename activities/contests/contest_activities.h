#pragma once
// The cup, contest and treasure events in the running game: their rows of the activity
// manager's table, the golden tile ids the board and the play screen read, and the play
// screen's top-bar and tray answers. The launch calls Install once, before the activity launch step.
namespace Corvane::Activities::Contests {

// Fills the manager's rows of these events (replacing what they held).
void RegisterContestActivities();
// RegisterContestActivities, then the golden tile source, the top-bar and tray answers, the star chests'
// module row and the won-level feed of the star chests.
void Install();

}  // namespace Corvane::Activities::Contests
