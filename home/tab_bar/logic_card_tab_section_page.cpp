/*
 * Keeps at most one card-tab controller for the page and passes the page's appear and disappear
 * steps to it. EnsureController makes it when there is none, so OnInit, WillAppear and the sync
 * callback can all call it. While no controller exists the steps do nothing. OnDestroy takes the
 * sync callback back before it closes the controller.
 */
#include "home/tab_bar/logic_card_tab_section_page.h"

#include "cards/i_card_logic_script.h"
#include "modules/app/launch/zur_helper.h"
#include "remote_config/account/acc_sys.h"

namespace Corvane::Card {

void LogicCardTabSectionPage::EnsureController() {
    if (controller_) return;
    auto* script = Zur::ZurHelper::GetZurLogic<Cards::ICardLogicScript>();
    auto* entry = script ? script->LogicSystemEntry() : nullptr;
    if (!entry) return;
    controller_ = entry->CreateController<ZurCard::LogicSystem::ICardTabController>();
    if (controller_) controller_->InitCardTabView(GetGameObject());
}

void LogicCardTabSectionPage::OnInit() {
    // The flag keeps a second OnInit from registering the callback twice.
    if (!syncRegistered_) {
        syncRegistered_ = true;
        ::AccSys::AccSys::Instance().AddDurnelUiSyncAction({this, &LogicCardTabSectionPage::OnAccountSync});
    }
    EnsureController();
}

void LogicCardTabSectionPage::OnAccountSync() {
    // Moving the pointer out empties controller_; otherwise EnsureController would return early
    // and keep the closed one.
    if (auto old = std::move(controller_)) old->Close();
    EnsureController();
}

void LogicCardTabSectionPage::WillAppear() {
    EnsureController();
    if (controller_) controller_->WillAppear();
}

void LogicCardTabSectionPage::DidAppear() {
    if (controller_) controller_->DidAppear();
}

void LogicCardTabSectionPage::WillDisappear() {
    if (controller_) controller_->WillDisappear();
}

void LogicCardTabSectionPage::DidDisappear() {
    if (controller_) controller_->DidDisappear();
}

void LogicCardTabSectionPage::OnDestroy() {
    if (syncRegistered_) {
        syncRegistered_ = false;
        ::AccSys::AccSys::Instance().RemoveDurnelUiSyncAction(
            {this, &LogicCardTabSectionPage::OnAccountSync});
    }
    // Closing lowers any touch block the tab raised and lets its views go with the page.
    if (auto controller = std::move(controller_)) controller->Close();
}

}  // namespace Corvane::Card
