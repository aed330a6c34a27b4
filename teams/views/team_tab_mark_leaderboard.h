#pragma once
// The mark on the tab bar's leaderboard tab; the home screen anchors the weekly contest's rank
// tip to it. Instance() is the mark that initialised last, null when none lives (the team tabs
// that carry it are not built yet).
//
//   if (auto* mark = Teams::TeamTabMarkLeaderboard::Instance()) ShowTipAt(mark->GetTransform());
//
// Main thread only.
#include <string>

#include "ui_kit/scroll/ui_section_bar.h"

namespace Teams {

// The toolkit runs Init once the sibling section button shows the "rank" section.
class TeamTabMarkLeaderboard : public Corvane::UI::UiSectionButtonUnread {
public:
    static TeamTabMarkLeaderboard* Instance();
    std::string SectionTag() const override { return "rank"; }
    void Init() override;
};

}  // namespace Teams
