#pragma once
// The "card" section's page: asks the running card module for a card-tab controller when the page
// is set up, opens the book list inside the page and hands it the page's appear and disappear
// steps. After an account sync the page's book list is built again from the synced data. Without
// the module (not opened yet, or closed) the page stays empty. Main thread only.
#include <memory>

#include "cards/i_card_tab_controller.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::Card {

class LogicCardTabSectionPage : public UI::UiSectionPage {
public:
    void OnInit() override;
    void WillAppear() override;
    void DidAppear() override;
    void WillDisappear() override;
    void DidDisappear() override;

    bool HasController() const { return controller_ != nullptr; }

protected:
    void OnDestroy() override;

private:
    // Made once per page; a page set up again before it had a module tries again.
    void EnsureController();
    void OnAccountSync();

    std::shared_ptr<ZurCard::LogicSystem::ICardTabController> controller_;
    // Taken back when the page goes, so a later sync never reaches a page that is gone.
    bool syncRegistered_ = false;
};

}  // namespace Corvane::Card
