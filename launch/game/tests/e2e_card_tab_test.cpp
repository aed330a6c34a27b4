// The card tab in the whole game, started by the game's own start-up on an empty data folder and
// played with presses through the engine's input: the Cards tab is locked below its start level
// and opens at it, a book opens its page, a card its popup, whose "More cards" leaves for the
// shop's tab; a pack from a reward popup is revealed, skipped and collected, and the tab's mark
// follows the new cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cards/card_unread_controller.h"
#include "cards/views/art_card_views.h"
#include "core/logic/pb/boot.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/home_services.h"
#include "home/tab_bar/tab_manage_script.h"
#include "launch/game/tests/e2e_road.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_manager.h"

namespace {

namespace fs = std::filesystem;
using ArtCardCollection::Art::ArtCardBookListPrefab;
using ArtCardCollection::Art::ArtCardListUIPrefab;
using ArtCardCollection::Art::ArtCardPackViewPrefab;
using ArtCardCollection::Art::ArtOneCardPopupPrefab;
using Corvane::Home::TabBar::TabManageScript;
using e2e::GameRoad;

class HeadlessCardTab : public ::testing::Test {
protected:
    // The first live T in any scene or under the boot's host.
    template <class T>
    T* Find() {
        std::vector<engine::GameObject*> roots;
        const auto& scenes = engine_.Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (std::size_t r = 0; r < scenes.GetSceneAt(i)->RootCount(); ++r)
                roots.push_back(scenes.GetSceneAt(i)->Root(r));
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        for (auto* root : roots)
            if (root)
                for (auto* found : root->GetComponentsInChildren<T>(false))
                    if (!found->GetGameObject()->DestroyPending() &&
                        found->GetGameObject()->ActiveInHierarchy())
                        return found;
        return nullptr;
    }
    Corvane::UI::UiSectionButton* TabButton(const std::string& tag) {
        const auto& scenes = engine_.Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (std::size_t r = 0; r < scenes.GetSceneAt(i)->RootCount(); ++r)
                for (auto* button :
                     scenes.GetSceneAt(i)->Root(r)->GetComponentsInChildren<Corvane::UI::UiSectionButton>(
                         false))
                    if (button->GetSectionTag() == tag) return button;
        return nullptr;
    }
    std::string SelectedTab() {
        auto* tabs = Find<TabManageScript>();
        if (!tabs || !tabs->homeSectionManager || !tabs->homeSectionManager->uiSectionManager) return "";
        const int index = tabs->homeSectionManager->uiSectionManager->CurrentSelectedIndex();
        return index >= 0 && index < static_cast<int>(tabs->Items().size()) ? tabs->Items()[index].first : "";
    }
    void Press(engine::GameObject* object) {
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(object));
        road_.RunFor(0.3);
    }
    void OpenCardsTab() {
        auto* cards = TabButton("card");
        ASSERT_TRUE(cards) << "the home bar has a Cards tab";
        ASSERT_NO_FATAL_FAILURE(Press(cards->GetGameObject()));
        ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardBookListPrefab>() != nullptr; }, 10))
            << "the Cards tab shows its books";
        road_.RunFor(1);
    }

    engine::Engine engine_;
    GameRoad road_{engine_};
};

TEST_F(HeadlessCardTab, FromTheCardsTabToABookACardAndTheShopThenAPackOpensCardByCard) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "card_tab" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());

    ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
    ArtCardBookListPrefab* list = Find<ArtCardBookListPrefab>();
    EXPECT_EQ(SelectedTab(), "card");
    EXPECT_TRUE(list->lockSetActive[0]->ActiveSelf()) << "locked at level 1";
    EXPECT_EQ(list->lockTextSetText[0]->GetText(), "Unlock at Level 5");

    // At the start level, back on the tab: the collection opens.
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(5)}));
    ASSERT_NO_FATAL_FAILURE(Press(TabButton("home")->GetGameObject()));
    ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
    list = Find<ArtCardBookListPrefab>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->lockSetActive[0]->ActiveSelf()) << "open at level 5";
    ASSERT_GE(list->Books().size(), 4u);

    int taps = 0;
    list->onClickCardBook.Add([&taps](const auto&, const auto&) { ++taps; });
    ASSERT_NO_FATAL_FAILURE(Press(list->Books()[0]->GetGameObject()));
    EXPECT_EQ(taps, 1) << "the book's press reached the book list";
    ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardListUIPrefab>() != nullptr; }, 5))
        << "the book's page";
    ArtCardListUIPrefab* page = Find<ArtCardListUIPrefab>();
    ASSERT_FALSE(page->Slots().empty());
    ASSERT_NO_FATAL_FAILURE(Press(page->Slots()[0]->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtOneCardPopupPrefab>() != nullptr; }, 5)) << "the card";
    ASSERT_NO_FATAL_FAILURE(
        Press(Find<ArtOneCardPopupPrefab>()->clickMoreCardsButtonButton->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return SelectedTab() == "shop"; }, 5)) << "the shop's tab";
    road_.RunFor(1);
    EXPECT_EQ(Find<ArtOneCardPopupPrefab>(), nullptr) << "every card popup closed before the shop";
    EXPECT_EQ(Find<ArtCardListUIPrefab>(), nullptr);

    // A reward popup holding a pack: claimed with a press, its pack opens card by card.
    EXPECT_FALSE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread());
    Corvane::ServerData::Durnel::DoAction("gain_reward_and_report",
                                          Logic::List{Logic::Object("1001_1"), Logic::Object("gift")});
    Corvane::Home::AssetPopupData gift;
    gift.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("1001_1");
    bool finished = false;
    Corvane::Home::IHomeServices::Instance().PushAssetsPopup(
        gift, [&finished] { finished = true; }, nullptr);
    ArtCardPackViewPrefab* pack = nullptr;
    for (int taps = 0; taps < 6 && !pack; ++taps) {
        road_.RunFor(1);
        pack = Find<ArtCardPackViewPrefab>();
        if (pack) break;
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        for (auto* button : parent ? parent->GetComponentsInChildren<engine::ui::Button>(false)
                                   : std::vector<engine::ui::Button*>{})
            if (button->GetGameObject()->ActiveInHierarchy()) {
                ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button->GetGameObject()));
                break;
            }
    }
    ASSERT_TRUE(pack) << "the claimed pack shows its opening";
    ASSERT_EQ(pack->CurrentState(), ArtCardPackViewPrefab::State::Revealing);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // skip
    EXPECT_NE(pack->CurrentState(), ArtCardPackViewPrefab::State::Revealing);
    EXPECT_EQ(pack->CardObjects().size(), pack->Cards().size());
    ASSERT_TRUE(
        road_.RunUntil([&] { return pack->CurrentState() == ArtCardPackViewPrefab::State::Ready; }, 3));
    engine::Ref<ArtCardPackViewPrefab> alive(pack);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(pack->screen->GetGameObject()));  // collect
    ASSERT_TRUE(road_.RunUntil([&] { return !alive; }, 5)) << "the opening closes after the cards flew";
    ASSERT_TRUE(road_.RunUntil([&finished] { return finished; }, 10)) << "the reward popup goes on";
    EXPECT_TRUE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread())
        << "the tab marks the new cards";

    ASSERT_NO_FATAL_FAILURE(OpenCardsTab());
    ASSERT_NO_FATAL_FAILURE(Press(Find<ArtCardBookListPrefab>()->Books()[0]->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Find<ArtCardListUIPrefab>() != nullptr; }, 5));
    road_.RunFor(0.5);
    EXPECT_FALSE(Corvane::Cards::ICardUnreadController::Instance().IsTabUnread())
        << "seen on the book's page";
    road_.Quit();
}

}  // namespace
