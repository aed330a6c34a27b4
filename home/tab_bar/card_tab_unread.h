#pragma once
// The card tab's "!" marks on the home tab bar: shown while the card collection reports
// something new, refreshed whenever the card data changes. Main thread only.
#include <string>

#include "ui_kit/scroll/ui_section_bar.h"

namespace Corvane::Card {

class CardTabUnread : public UI::UiSectionButtonUnread {
public:
    static constexpr const char* CardSectionTag = "card";
    static constexpr const char* UnreadText = "!";

    std::string SectionTag() const override { return CardSectionTag; }
    // May run again when the button is set up again; the observer is added once.
    void Init() override;
    void UpdateUnread();

private:
    bool observing_ = false;
};

}  // namespace Corvane::Card
