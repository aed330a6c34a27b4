#include "teams/views/team_rank_scripts.h"

namespace Teams {

std::function<void()> TeamRankSwitchScript::OnUiRankPageDidAppear;

void TeamRankScript::OnChangeTab(const std::string& tab) {
    if (_selectedTab == tab) return;
    _selectedTab = tab;
    ++_tabChanges;
}

void TeamRankSwitchScript::DidAppear() {
    isCurrent = true;
    // The action may replace itself while it runs.
    if (auto action = OnUiRankPageDidAppear) action();
}

}  // namespace Teams
