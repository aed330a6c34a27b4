#pragma once
// The leaderboard page of the team screen, as far as its tabs reach: the page's tab selector
// (TeamRankScript) and the leaderboard section page (TeamRankSwitchScript), which runs its one
// page-appeared action each time it has appeared. The team screens that draw them are not built;
// the weekly contest's tab hosts itself on these.
//
//   TeamRankSwitchScript::OnUiRankPageDidAppear = [] { ... };
//   page->DidAppear();            // the action runs, the page is current
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace Teams {

class TeamRankScript : public engine::Behaviour {
public:
    // Selects the page's tab by name when it is not selected already.
    void OnChangeTab(const std::string& tab);
    const std::string& SelectedTab() const { return _selectedTab; }
    int TabChanges() const { return _tabChanges; }

private:
    std::string _selectedTab;
    int _tabChanges = 0;
};

class TeamRankSwitchScript : public engine::Behaviour {
public:
    // Run each time a leaderboard page has appeared.
    static std::function<void()> OnUiRankPageDidAppear;

    void DidAppear();
    void DidDisappear() { isCurrent = false; }

    bool isCurrent = false;
};

}  // namespace Teams
