#pragma once
// Files the in-level guides' components for view assets: the guide bubble, the two guide popups
// and the collected-item flight; the tray's warning glow with the tray's components.
namespace Corvane::GamePlayer::Guide {

void RegisterGuideComponents();
void RegisterWarningTipsComponent();

}  // namespace Corvane::GamePlayer::Guide
