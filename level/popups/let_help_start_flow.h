#pragma once
// The play view's start-flow steps that the level popups fill in: the level tips, the new story
// item and the let-help offer (with its click-protection test), and the view components of
// their popups. Called with the level popups' components.
namespace Corvane::GamePlayer::Popup {

void RegisterStartFlowPopups();

}  // namespace Corvane::GamePlayer::Popup
