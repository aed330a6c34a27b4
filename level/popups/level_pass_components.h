#pragma once
// The view asset components of the level pass popup with its celebration, the level star
// notice, the rate prompt and the hard-level marks of the quit popup; the level star notice
// also joins the play view's start flow.
namespace Corvane::GamePlayer::Popup {

void RegisterLevelPassComponents();

}  // namespace Corvane::GamePlayer::Popup
